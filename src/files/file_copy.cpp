// file_copy.cpp - block copy of one file over another through a replacement file; backup copies.
#include "files/file_copy.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include "files/folders.h"
#include "files/paths.h"
#include "kernel/channels.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/file_replace.h"
#include "os/os_files.h"

namespace {

// unique_ptr calls this on every way out of FileCopy, and not at all when the open gave null.
struct StreamCloser {
  void operator()(FILE* stream) const { std::fclose(stream); }
};

ResultCode Failed(ResultCode code) { return static_cast<ResultCode>(ErrorNote(note::kFirst, ErrorModule::Streams, code, code)); }

// A failure of the copy being written, naming it.
ResultCode CopyFailed(TextRef destination) {
  ErrorDetailPath(rc::kFileIo, destination);
  return Failed(rc::kFileIo);
}

}  // namespace

ResultCode FileCopy(TextRef source, TextRef destination) {
  if (source.failed()) return source.code();
  if (destination.failed()) return destination.code();
  std::unique_ptr<FILE, StreamCloser> input(OsOpenStream(source.view(), "rb"));
  // errno holds the reason of the failed open only until another library call changes it, so it is
  // passed on at once.
  if (!input) return ChanOpenFailureNote(source, errno);  // names the source and what it is
  // Every early return leaves the copy uncommitted, which abandons it.
  OsReplacement output = OsReplaceBegin(destination.view());
  if (!output.stream()) return CopyFailed(destination);
  char block[kFileCopyBlock];
  size_t got = 0;
  // A file of 30000 bytes moves as 12288, 12288 and 5424 bytes; the next read gives 0 and ends the
  // loop.
  while ((got = std::fread(block, 1, sizeof block, input.get())) > 0) {
    if (std::fwrite(block, 1, got, output.stream()) != got) return CopyFailed(destination);
  }
  // fread gives 0 at the end and on an error alike. Without this test a source that broke off
  // halfway would be committed as a complete copy.
  if (std::ferror(input.get())) return Failed(rc::kFileIo);
  return OsReplaceCommit(output) ? rc::kOk : CopyFailed(destination);
}

ResultCode FileBackUp(TextRef file, TextRef token, TextRef folder) {
  PoolScope scope;
  if (file.failed()) return file.code();
  // Comes before FolderCreate, so a save with nothing to back up makes no folder.
  if (FileStat(file, nullptr) != rc::kOk) return rc::kOk;
  if (ResultCode code = FolderCreate(folder)) return code;
  const TextRef name = PathSplit(file, pathpart::kName);
  const TextRef extension = PathSplit(file, pathpart::kExtension);
  // ORDERS.PPN with token 17 becomes ORDERS.17.PPN.
  const TextRef backupName =
      StrFormat(400, "%.*s.%.*s.%.*s", name.len, name.ptr, token.len, token.ptr, extension.len, extension.ptr);
  if (backupName.failed()) return backupName.code();
  const TextRef backup = PathJoin(folder, backupName);
  return FileCopy(file, backup);
}
