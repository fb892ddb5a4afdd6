// fn_text.cpp - the built-in functions on texts and comma lists: lengths, items, changes, masks.
#include "expr/builtins.h"
#include "format/mask.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/scaled.h"
#include "kernel/text.h"

namespace {

constexpr char kComma = ',';

// Compares the whole text, case included, so "ucase" or "UCASE " doesn't count as the word UCASE.
bool IsWord(TextRef text, TextRef word) { return text.view() == word.view(); }

}  // namespace

// Answers the byte count that the TextRef carries, so trailing blanks count too.
ResultCode FnTextLength(FunctionArgs& args) {
  TextRef text;
  if (ResultCode failed = ArgText(args, 1, ""_t, text)) return failed;
  return GiveInt(text.len);
}

// The argument count and the type of the third argument choose the answer: one argument counts the
// items, two give the key's position, a text third argument is a parallel list to pick from, and a
// numeric one switches to a range search.
ResultCode FnListPosition(FunctionArgs& args) {
  TextRef list, key;
  if (ResultCode failed = ArgText(args, 1, ""_t, list)) return failed;
  if (args.count == 1) return GiveInt(StrItemCount(list, kComma));
  if (ResultCode failed = ArgAsText(args, 2, ""_t, key)) return failed;
  const uint16_t position = StrItemIndex(list, key, kComma);
  if (args.count == 2) return GiveInt(position);
  if (ArgIsText(args, 3)) {
    TextRef values;
    if (ResultCode failed = ArgText(args, 3, ""_t, values)) return failed;
    // The position found in the first list picks the item of the second: with "A,B,C", key "B" and
    // values "10,20,30", position 2 picks "20", which is answered as a number.
    return NumTextToValue(StrItem(values, kComma, position)).code();
  }
  // A numeric third argument: the list holds ranges "low-high" and the key is a number.
  int64_t number = 0;
  // The key was read as text above, but ranges need an integer: a text key is parsed, a numeric
  // one is read again as a wide integer.
  if (ArgIsText(args, 2)) {
    number = StrToInt64(key);
  } else if (ResultCode failed = ArgWide(args, 2, 0, number)) {
    return failed;
  }
  return GiveInt(StrRangeIndex(list, number));
}

// The second argument is either a command word or the text to replace, and the words are tested
// first, so a plain "CLEAN" is never searched for. The third argument is read before that choice,
// so a failure in it ends even a UCASE call, which doesn't use it.
ResultCode FnTextChange(FunctionArgs& args) {
  TextRef text, what, with;
  if (ResultCode failed = ArgText(args, 1, ""_t, text)) return failed;
  if (ResultCode failed = ArgText(args, 2, ""_t, what)) return failed;
  if (ResultCode failed = ArgText(args, 3, ""_t, with)) return failed;
  if (IsWord(what, "UCASE"_t)) return GiveText(StrCase(text, lettercase::kUpper));
  if (IsWord(what, "LCASE"_t)) return GiveText(StrCase(text, lettercase::kLower));
  if (IsWord(what, "CLEAN"_t)) return GiveText(StrSqueeze(text, ' ', true));
  if (IsWord(what, "FILTER"_t)) {
    // The count decides, not the content: a fourth argument given as an empty text still selects
    // the translation.
    if (args.count < 4) return GiveText(StrFilter(text, with));
    TextRef into;
    if (ResultCode failed = ArgText(args, 4, ""_t, into)) return failed;
    return GiveText(StrTranslate(text, with, into));
  }
  // Read only after the words are ruled out, because the fourth argument is a text for FILTER but
  // a number here.
  int16_t plainOption = 0;
  if (ResultCode failed = ArgInt(args, 4, 0, plainOption)) return failed;
  // A lone quote character can only be meant literally.
  const bool quoteChar = what.len == 1 && (what[0] == '\'' || what[0] == '"');
  return GiveText(StrReplace(text, what, with, plainOption != 0 || quoteChar));
}

ResultCode FnCharacters(FunctionArgs& args) {
  ArgValue value;
  int16_t count = 1;
  if (ResultCode failed = ArgAny(args, 1, ""_t, argkind::kText, value)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 1, count)) return failed;
  TextRef text = value.value;
  // A number becomes the one character of its low byte: 65 gives "A", and so does 321, since 321 &
  // 0xFF is 65.
  if (!value.isText()) text = StrOneChar(static_cast<char>(NumScaleDown(NumFromValue(value.value), NumPrecision()) & 0xFF));
  // A count of zero or less becomes 0; cast directly, -1 would ask for 65535 copies.
  return GiveText(StrRepeat(text, count > 0 ? static_cast<uint16_t>(count) : 0));
}

ResultCode FnMask(FunctionArgs& args) {
  TextRef mask, value;
  int16_t mode = kMaskAutoMode;
  if (ResultCode failed = ArgText(args, 1, ""_t, mask)) return failed;
  if (ResultCode failed = ArgAsText(args, 2, ""_t, value)) return failed;
  if (ResultCode failed = ArgInt(args, 3, kMaskAutoMode, mode)) return failed;
  return GiveText(MaskApply(mask, value, mode));
}

ResultCode FnMid(FunctionArgs& args) {
  TextRef text;
  int16_t start = 1, length = -1;
  if (ResultCode failed = ArgText(args, 1, ""_t, text)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 1, start)) return failed;
  if (ResultCode failed = ArgInt(args, 3, -1, length)) return failed;
  // Starts count from 1; a negative one counts from the end.
  const int position = start > 0 ? start - 1 : start;
  return GiveText(StrMid(text, position, length < 0 ? kNone : static_cast<uint16_t>(length)));
}

ResultCode FnListItem(FunctionArgs& args) {
  TextRef list;
  int16_t n = 0, separator = kComma;
  if (ResultCode failed = ArgText(args, 1, ""_t, list)) return failed;
  if (ResultCode failed = ArgInt(args, 2, 0, n)) return failed;
  if (ResultCode failed = ArgInt(args, 3, kComma, separator)) return failed;
  // The separator arrives as a character code, so 59 splits at semicolons. A negative n becomes 0
  // instead of wrapping to a high item number.
  return GiveText(StrItem(list, static_cast<char>(separator), n > 0 ? static_cast<uint16_t>(n) : 0));
}

// The mode must be one of four exact words; another word is a syntax error, not a default trim.
ResultCode FnTrim(FunctionArgs& args) {
  TextRef value, mode;
  if (ResultCode failed = ArgAsText(args, 1, ""_t, value)) return failed;
  if (ResultCode failed = ArgText(args, 2, "BOTHTRIM"_t, mode)) return failed;
  if (IsWord(mode, "LEFTTRIM"_t)) return GiveText(StrTrim(value, trim::kLeft));
  if (IsWord(mode, "RIGHTRIM"_t)) return GiveText(StrTrim(value, trim::kRight));
  if (IsWord(mode, "BOTHTRIM"_t)) return GiveText(StrTrim(value, trim::kBoth));
  if (IsWord(mode, "FIT"_t)) return GiveText(StrNormalize(value));
  return rc::kSyntaxError;
}

ResultCode FnEnvelop(FunctionArgs& args) {
  TextRef text;
  // The enclosing character is passed as its code, 39 for the default apostrophe.
  int16_t opener = '\'';
  if (ResultCode failed = ArgText(args, 1, ""_t, text)) return failed;
  if (ResultCode failed = ArgInt(args, 2, '\'', opener)) return failed;
  return GiveText(StrEnclose(text, static_cast<char>(opener)));
}
