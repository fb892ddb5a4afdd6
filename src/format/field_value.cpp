// field_value.cpp - display, store and fit of field values, and the default masks of the types.
#include "format/field_value.h"

#include <cstring>

#include "format/date.h"
#include "format/mask.h"
#include "format/mask_params.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// Letters with a default mask, and the placeholder each one repeats.
constexpr TextRef kMaskLetters = "ABDLNN123456789"_t;
constexpr TextRef kMaskPlaceholders = "\\\\\\\\###########0"_t;
constexpr TextRef kCodeCharacters = "0123456789 "_t;
constexpr TextRef kDigits = "0123456789"_t;
constexpr uint16_t kDateHeldLength = 8;  // YYYYMMDD

bool IsDecimalsLetter(char letter) { return letter >= '1' && letter <= '9'; }
bool IsNumericLetter(char letter) { return letter == 'N' || IsDecimalsLetter(letter); }

// The rule a letter follows for display and store: letters below "A" are numeric.
char DisplayKind(char letter) { return static_cast<unsigned char>(letter) < 'A' ? 'N' : letter; }

TextRef Blanks(uint16_t width) { return width == kNoFieldWidth ? AcumPush(""_t) : StrRepeat(" "_t, width); }

// `placeholder` width times, with the point at width - pointFromEnd when 0 < pointFromEnd < width.
TextRef RepeatMask(char placeholder, uint16_t width, int pointFromEnd, char point) {
  char* out = AcumNew(width);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  std::memset(out, placeholder, width);
  if (pointFromEnd > 0 && pointFromEnd < width) out[width - pointFromEnd] = point;
  return TextRef(out, width);
}

// "#" per position with `decimals` places after a "." point (no point for none).
TextRef NumericMask(int decimals, uint16_t width) { return RepeatMask('#', width, decimals > 0 ? decimals + 1 : 0, '.'); }

// A numeric letter's mask width: the field's, or the number's own when there is no width.
uint16_t NumericWidth(uint16_t width, TextRef number) { return width == kNoFieldWidth ? number.len : width; }

// Left-aligned in the width: cut, or padded with blanks.
TextRef FitLeft(TextRef value, uint16_t width) {
  char* out = AcumNew(width);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  const uint16_t kept = value.len < width ? value.len : width;
  std::memcpy(out, value.ptr, kept);
  std::memset(out + kept, ' ', width - kept);
  return TextRef(out, width);
}

// Right-aligned in the width; the caller checked that it is not longer.
TextRef FitRight(TextRef value, uint16_t width) {
  char* out = AcumNew(width);
  if (!out) return TextRef::Fail(rc::kOutOfMemory);
  std::memset(out, ' ', width - value.len);
  std::memcpy(out + width - value.len, value.ptr, value.len);
  return TextRef(out, width);
}

// A number longer than its width keeps what fits by giving up decimals; its integer part must fit.
TextRef FitNumber(TextRef value, uint16_t width) {
  const TextRef number = StrTrim(value, trim::kBoth);
  if (width >= number.len) return FitRight(number, width);
  const uint16_t point = StrFindChar(number, 0, '.', false);
  if (point == kNone || point > width)
    return ErrorNoteText(note::kFirst, ErrorModule::FormatStrings, rc::kDataOutBound, TextRef());
  const uint16_t mark = AcumMark();
  const int decimals = point == width ? 0 : width - point - 1;
  return AcumKeep(mark, MaskNumber(NumericMask(decimals, width), number, kMaskParamsDefault));
}

// The logical word of a held logical character: blank, "0" and "1" pick their word, anything else
// the word for "0".
TextRef LogicalWord(TextRef held) {
  const char c = held.len ? static_cast<char>(held[0]) : ' ';
  const void* at = std::memchr(kHeldLogical.ptr, c, kHeldLogical.len);
  const uint16_t item = at ? static_cast<uint16_t>(static_cast<const char*>(at) - kHeldLogical.ptr + 1) : 2;
  return StrItem(MaskParamsRead(MaskParamsCurrent()).logicalWords, ',', item);
}

// The held logical character of a typed text: its first letter (upper-cased) among the typed
// logical characters, a blank when it is not there.
char HeldLogical(TextRef typed) {
  if (typed.len == 0) return ' ';
  char c = static_cast<char>(typed[0]);
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  const TextRef typedChars = MaskParamsRead(MaskParamsCurrent()).typedLogical;
  const void* at = std::memchr(typedChars.ptr, c, typedChars.len);
  if (!at) return ' ';
  const size_t position = static_cast<size_t>(static_cast<const char*>(at) - typedChars.ptr);
  return position < kHeldLogical.len ? static_cast<char>(kHeldLogical[position]) : ' ';
}

TextRef DisplayNumber(char letter, TextRef value, uint16_t width) {
  const TextRef number = StrTrim(value, trim::kBoth);
  const TextRef shown = MaskApply(FieldMask(letter, NumericWidth(width, number), true), number, kMaskAutoMode);
  return width == kNoFieldWidth ? StrTrim(shown, trim::kLeft) : shown;
}

TextRef StoreNumber(char letter, TextRef typed, uint16_t width) {
  const TextRef number = NumberFromText(typed);
  if (number.failed()) return number;
  const TextRef held = MaskNumber(FieldMask(letter, NumericWidth(width, number), true), number, kMaskParamsDefault);
  return width == kNoFieldWidth ? StrTrim(held, trim::kLeft) : held;
}

}  // namespace

bool FieldLetterNumeric(char letter) { return DisplayKind(letter) == 'N'; }

TextRef FieldMask(char letter, uint16_t width, bool plainPoint) {
  const void* at = std::memchr(kMaskLetters.ptr, letter, kMaskLetters.len);
  if (!at || letter == '\0') return AcumPush(""_t);
  const char placeholder = static_cast<char>(kMaskPlaceholders[static_cast<const char*>(at) - kMaskLetters.ptr]);
  const int pointFromEnd = IsDecimalsLetter(letter) ? letter - '0' + 1 : 0;
  const char point = plainPoint ? '.' : MaskParamsRead(MaskParamsCurrent()).decimal;
  return RepeatMask(placeholder, width, pointFromEnd, point);
}

TextRef FieldFit(char letter, TextRef value, uint16_t width) {
  if (value.failed()) return value;
  if (width == kNoFieldWidth) return AcumPush(value);
  switch (letter) {
    case 'A': case 'B': case 'C': case 'P':
      return FitLeft(value, width);
    case 'D': case 'F':
      if (width == 6 && value.len == 8) return AcumPush(StrMid(value, 2, 6));
      return FitLeft(value, width);
    case 'L':
      return FitNumber(value, width);
    default:
      return IsNumericLetter(letter) ? FitNumber(value, width) : Blanks(width);
  }
}

TextRef FieldDisplay(char letter, TextRef value, uint16_t width) {
  if (value.failed()) return value;
  const uint16_t mark = AcumMark();
  TextRef shown;
  switch (DisplayKind(letter)) {
    case 'D': case 'F': {
      const int form = width == 8 ? kDateShort : width == 10 ? kDateLong : -1;
      const bool showDate = form >= 0 && (letter == 'D' || value.len > 0);
      shown = showDate ? DateDisplay(value, form) : Blanks(width);
      break;
    }
    case 'L':
      shown = FieldFit('A', LogicalWord(value), width);
      break;
    case 'N':
      shown = DisplayNumber(letter, value, width);
      break;
    default:
      shown = width != kNoFieldWidth && width != value.len ? FieldFit(letter, value, width) : value;
      break;
  }
  return AcumKeep(mark, shown);
}

bool FieldTypedValid(char letter, TextRef typed) {
  if (letter != 'D' && letter != 'F') return true;
  PoolScope scope;
  const TextRef text = StrTrim(typed, trim::kBoth);
  if (text.failed() || text.empty()) return true;
  const TextRef held = DateParse(text);
  return held.len == kDateHeldLength && StrAllIn(held, kDigits) && DateValid(DatePart(held, kDatePartNumber));
}

TextRef FieldStore(char letter, TextRef typed, uint16_t width) {
  if (typed.failed()) return typed;
  const uint16_t mark = AcumMark();
  TextRef held;
  switch (DisplayKind(letter)) {
    case 'B': case 'C':
      held = FieldFit(letter, StrFilter(typed, kCodeCharacters), width);
      if (letter == 'C' && held.ok() && StrTrim(held, trim::kLeft).len > 0) held = StrTranslate(held, " "_t, "0"_t);
      break;
    case 'D': case 'F':
      held = DateParse(typed);
      break;
    case 'L':
      held = StrOneChar(HeldLogical(typed));
      break;
    case 'N':
      held = StoreNumber(letter, typed, width);
      break;
    default:
      held = typed;
      break;
  }
  return AcumKeep(mark, FieldFit(letter, held, width));
}
