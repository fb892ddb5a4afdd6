// file_copy.cpp - block copy of one file over another through a replacement file.
#include "designers/file_copy.h"

#include <cstdio>
#include <memory>

#include "kernel/last_error.h"
#include "kernel/result_codes.h"
#include "platform/os/file_replace.h"
#include "platform/os/os_files.h"

namespace {

// Copies a file block by block into a replacement that takes the destination's place only at the
// final commit. FileCopy passes on the code of a failed name before it opens anything, while later
// failures go through Failed, which also notes them. The source is opened first, so a missing one
// never starts a replacement.
struct StreamCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};

ResultCode Failed(ResultCode code) { return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::Streams, code, code)); }

}  // namespace

ResultCode FileCopy(TextRef source, TextRef destination) {
  if (source.failed()) return source.code();
  if (destination.failed()) return destination.code();
  std::unique_ptr<FILE, StreamCloser> input(OsOpenStream(source.view(), "rb"));
  if (!input) return Failed(rc::kFileNotFound);
  // Every early return leaves the copy uncommitted, which abandons it.
  OsReplacement output = OsReplaceBegin(destination.view());
  if (!output.stream()) return Failed(rc::kFileIo);
  char block[kFileCopyBlock];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, input.get())) > 0) {
    if (std::fwrite(block, 1, got, output.stream()) != got) return Failed(rc::kFileIo);
  }
  // A count of 0 ends the loop on a read error as well as at the end of the file; without this
  // test a shortened copy would be committed.
  if (std::ferror(input.get())) return Failed(rc::kFileIo);
  return OsReplaceCommit(output) ? rc::kOk : Failed(rc::kFileIo);
}
