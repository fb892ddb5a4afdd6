// dict_data_files.cpp - the names of a dictionary file's data files, by data-file kind.
#include "definitions/dict_state.h"
#include "expr/sys_vars.h"
#include "files/paths.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

constexpr uint16_t kKindName = 1;
constexpr uint16_t kKindDirectory = 3;
constexpr uint16_t kKindIndex = 4;
constexpr uint16_t kKindTemporary = 7;
constexpr uint16_t kKindNumber = 0x7F;  // the kind without its lower-case bit
constexpr uint16_t kShortNames = 8;     // _COMPAT: names cut to eight characters
constexpr uint16_t kIndexForDirectory = 2;  // _COMPAT: the directory kind reads as the index kind
constexpr uint16_t kShortNameLength = 8;
constexpr uint16_t kWorkStack = 31;

}  // namespace

// Kind 1 gives the dictionary name bare and kind 7 a temporary path; other kinds join folder, name
// and extension. A file number outside 1 to DictFileCount() answers kFileOutBound.
TextRef DataFileName(uint16_t file, uint16_t dataKind) {
  if (file == 0 || file > DictFileCount()) return TextRef::Fail(rc::kFileOutBound);
  uint16_t mark = AcumMark();
  TextRef name = DictFileNameOf(file);
  if (dataKind == kKindName) return AcumKeep(mark, name);
  if (dataKind == kKindTemporary) {
    TextRef temporary = TempPath(""_t);
    if (temporary.ok()) {
      // The path is also pushed on the work stack; if that fails, the push's code is answered in
      // place of the path.
      if (ResultCode code = EnvPush(kWorkStack, temporary)) return AcumKeep(mark, TextRef::Fail(code));
    }
    return AcumKeep(mark, temporary);
  }
  // Kinds 1 and 7 have returned by now, so their names are not cut. Cutting before the extension
  // is added leaves the extension whole.
  if (IntVarTest(sysvar::kCompat, kShortNames)) name = StrMid(name, 0, kShortNameLength);
  uint16_t kind = dataKind;
  if ((kind & kKindNumber) == kKindDirectory && IntVarTest(sysvar::kCompat, kIndexForDirectory)) {
    // Only the low seven bits change, so the lower-case bit survives: 0x83 becomes 0x84.
    kind = static_cast<uint16_t>((kind & ~kKindNumber) | kKindIndex);
  }
  TextRef withExtension = PathAddExt(name, DataFileExt(kind));
  return AcumKeep(mark, PathJoin(DictFileFolder(file), withExtension));
}

// Joins the names in file order with commas. The first failure is answered in place of the whole
// list; with no files the list is empty.
TextRef DictFileNames(uint16_t dataKind) {
  uint16_t mark = AcumMark();
  TextRef names = ""_t;
  for (uint16_t n = 1; n <= DictFileCount(); ++n) {
    TextRef name = DataFileName(n, dataKind);
    if (name.failed()) return AcumKeep(mark, name);
    names = n == 1 ? name : StrConcat(StrConcat(names, ","_t), name);
  }
  return AcumKeep(mark, names);
}
