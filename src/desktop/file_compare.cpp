// file_compare.cpp - diff of two files into a temporary file, shown in the text viewer.
#include "desktop/file_compare.h"

#include "desktop/viewers.h"
#include "files/process_run.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/whole_files.h"

TextRef FileCompareToFile(TextRef first, TextRef second) {
  const uint16_t mark = AcumMark();
  if (first.failed()) return first;
  if (second.failed()) return second;
  ProcessCommand command;
  // "--" ends diff's options: a file name that begins with "-" stays a file name.
  command.Word("diff"_t).Word("--"_t).Path(first).Path(second);
  TextRef output = ProcessRunToFile(command);
  if (output.failed() || FileSize(output) != 0) return AcumKeep(mark, output);
  TextRef line = StrConcat(StrConcat(StrConcat(StrConcat("Comparing "_t, first), " and "_t), second),
                           ": no differences encountered\r\n"_t);
  if (FileWrite(output, kFileReplace, line) != 0) return AcumKeep(mark, TextRef::Fail(rc::kFileIo));
  return AcumKeep(mark, output);
}

ResultCode FileCompare(TextRef first, TextRef second) {
  PoolScope scope;
  TextRef output = FileCompareToFile(first, second);
  if (output.failed()) return output.code();
  return ViewerOpen(1, output);
}
