// procedure_file.cpp - procedure files read whole and replaced whole.
#include "definitions/procedure_file.h"

#include "files/folders.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/whole_files.h"

namespace {

// Records the code under Streams before attaching the path, and passes on ErrorDetailPath's answer
// so a caller can note and return in one expression.
ResultCode Noted(ResultCode code, TextRef file) {
  ErrorNote(note::kFirst, ErrorModule::Streams, code, code);
  return static_cast<ResultCode>(ErrorDetailPath(code, file));
}

}  // namespace

TextRef ProcedureLoad(TextRef file) {
  const uint16_t mark = AcumMark();
  if (file.failed()) return file;
  // Checking for the file first lets a missing one answer 164; the read below turns every failure
  // but lack of memory into 130.
  if (FileStat(file, nullptr) != rc::kOk) return AcumKeep(mark, TextRef::Fail(Noted(rc::kFileNotFound, file)));
  const TextRef text = FileReadText(file, 0, kFileToEnd);
  if (text.ok()) return AcumKeep(mark, text);
  const ResultCode code = text.code() == rc::kOutOfMemory ? rc::kOutOfMemory : rc::kDiskIo;
  return AcumKeep(mark, TextRef::Fail(Noted(code, file)));
}

ResultCode ProcedureSave(TextRef file, TextRef text) {
  if (file.failed()) return file.code();
  if (text.failed()) return text.code();
  // An empty edit area is never a reason to lose the file.
  if (text.len == 0) return Noted(rc::kFileIo, file);
  // A count short of the text's length is a failure, so a partial write answers 131 too.
  return FileWriteAll(file, kFileReplace, text) == text.len ? rc::kOk : Noted(rc::kFileIo, file);
}
