// temp_names.cpp - unique temporary file names.
//
// A name is "K", the process number and a running count, in hexadecimal: unique among the live
// processes, and checked against the folder so that a name left over by an earlier run is skipped
// rather than overwritten.
#include <unistd.h>

#include "files/folders.h"
#include "files/path_expand.h"
#include "files/paths.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "os/folder_scan.h"

namespace {

uint32_t gTempCount = 0;
constexpr int kTempTries = 1000;

// A name with the extension of which no entry exists in `folder` (empty: the working folder).
TextRef UniqueName(TextRef folder, TextRef extension) {
  const uint16_t mark = AcumMark();
  for (int attempt = 0; attempt < kTempTries; ++attempt) {
    AcumRelease(mark);
    const TextRef token = StrFormat(32, "K%X%X", static_cast<unsigned>(::getpid()), ++gTempCount);
    const TextRef name = PathAddExt(token, extension);
    if (name.failed()) return AcumKeep(mark, name);
    const TextRef candidate = PathJoin(folder, name);
    if (candidate.failed()) return AcumKeep(mark, candidate);
    if (FolderScan(candidate.view(), [](std::string_view) { return false; }) == 0) return AcumKeep(mark, name);
  }
  AcumRelease(mark);
  return TextRef::Fail(rc::kFileExists);
}

}  // namespace

TextRef TempName(TextRef extension) { return UniqueName(""_t, extension); }

TextRef TempPath(TextRef extension) {
  const uint16_t mark = AcumMark();
  const TextRef temp = EnvVarGet("TEMP"_t);
  return AcumKeep(mark, PathJoin(temp, UniqueName(temp, extension)));
}
