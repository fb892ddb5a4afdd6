// paths.cpp - splitting, joining and resolving runtime paths.
#include "files/paths.h"

#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// The position of the last `c` outside quotes; kNone when there is none.
uint16_t LastOutsideQuotes(TextRef text, char c) { return StrFindLast(text, TextRef(&c, 1), false, 1); }

}  // namespace

// With "C:\data\a.txt" and kNoExtension the colon is at 1, the backslash at 7 and the dot at 9.
// The drive gives "C:", the directory adds "\data", and the name adds a backslash and "a", so the
// result is "C:\data\a".
TextRef PathSplit(TextRef path, uint16_t parts) {
  if (path.failed()) return TextRef::Fail(path.code());
  const uint16_t mark = AcumMark();
  const uint16_t colon = StrFindChar(path, 0, ':', false);
  const uint16_t backslash = LastOutsideQuotes(path, '\\');
  uint16_t dot = LastOutsideQuotes(path, '.');
  if (dot != kNone && backslash != kNone && dot < backslash) dot = kNone;

  TextRef result = StrMid(path, 0, 0);
  if ((parts & pathpart::kDrive) && colon != kNone) result = StrMid(path, 0, colon + 1);
  const uint16_t afterColon = colon == kNone ? 0 : colon + 1;
  if ((parts & pathpart::kDirectory) && backslash != kNone && backslash >= afterColon)
    result = StrConcat(result, StrMid(path, afterColon, backslash - afterColon));
  if (parts & pathpart::kName) {
    if (result.len && result[result.len - 1] != ':') result = StrConcat(result, "\\"_t);
    const uint16_t nameStart = backslash != kNone ? backslash + 1 : afterColon;
    const uint16_t nameEnd = dot != kNone && dot >= nameStart ? dot : path.len;
    // A path ending in a backslash has nameStart equal to its length; the comparison then gives an
    // empty name.
    result = StrConcat(result, StrMid(path, nameStart, nameEnd > nameStart ? nameEnd - nameStart : 0));
  }
  if ((parts & pathpart::kExtension) && dot != kNone) result = PathAddExt(result, StrMid(path, dot + 1, kNone));
  return AcumKeep(mark, result);
}

TextRef PathJoin(TextRef folder, TextRef name) {
  const uint16_t mark = AcumMark();
  const TextRef a = PathSlashes(folder);
  const TextRef b = PathSlashes(name);
  // When both sides carry a code, the folder's is the one passed on.
  if (a.failed() || b.failed()) return AcumKeep(mark, a.failed() ? a : b);
  const bool needsSeparator = a.len && a[a.len - 1] != '\\' && b.len && b[0] != '\\';
  return AcumKeep(mark, needsSeparator ? StrJoin(a, "\\"_t, b) : StrConcat(a, b));
}

TextRef PathAddExt(TextRef name, TextRef extension) { return StrJoin(name, "."_t, extension); }

// Base "C:\a\b" with "..\c.txt" counts one step up, cuts the base to "C:\a" and joins "c.txt",
// giving "C:\a\c.txt". A base that carries a code needs no test here: PathSplit and PathJoin hand
// it through, and the clean-up loop stops on it.
TextRef PathResolve(TextRef base, TextRef relative) {
  if (relative.failed()) return TextRef::Fail(relative.code());
  const uint16_t mark = AcumMark();
  uint16_t ups = 0;
  while (StrItem(relative, '\\', ups + 1).view() == "..") ++ups;
  TextRef folder = base;
  for (uint16_t i = 0; i < ups; ++i) folder = PathSplit(folder, pathpart::kFolder);
  // Each counted step takes three characters of the relative path, the two dots and their
  // backslash.
  TextRef resolved = PathJoin(folder, StrMid(relative, 3 * ups, kNone));
  // Each pass removes at least one "\.": runs such as "\.\.\" need more than one.
  while (resolved.ok() && StrFind(resolved, "\\.\\"_t, true) != kNone) resolved = StrReplace(resolved, "\\.\\"_t, "\\"_t, true);
  return AcumKeep(mark, resolved);
}

TextRef PathSlashes(TextRef text) { return StrTranslate(text, "/"_t, "\\"_t); }

// Items count from 1, and the empty first item is the kind without an extension. Kind 0x85 selects
// item 5, "TMP", and its high bit turns that into "tmp".
TextRef DataFileExt(uint16_t kind) {
  const uint16_t mark = AcumMark();
  const TextRef extension = StrItem(",FD,DIR,NDX,TMP,TXT"_t, ',', kind & 0x7F);
  return AcumKeep(mark, (kind & 0x80) ? StrCase(extension, lettercase::kLower) : extension);
}
