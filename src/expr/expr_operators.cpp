// expr_operators.cpp - what each binary operator does to two numbers or two texts.
#include "expr/expr_operators.h"

#include <cstring>
#include <utility>

#include "expr/expr.h"
#include "expr/expr_cursor.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"
#include "kernel/value_arrays.h"

namespace {

// Bit of _AUXSTAT (integer variable 0) that turns the wildcard rule of "==" off.
constexpr uint16_t kAuxStatVar = 0;
constexpr uint16_t kNoWildcard = 0x80;

// A plain integer, not scaled by 10^P; the callers pass the scale to NumMulDiv separately as
// `one`.
constexpr int64_t kPercent = 100;

// a - a% of b, as "%" rounds the percentage.
NumResult LessPercent(int64_t a, int64_t b, int64_t one) {
  // A failed share is returned with its own code and the subtraction is skipped.
  const NumResult share = NumMulDiv(a, b, kPercent, one);
  return share.ok() ? NumSubtract(a, share.value) : share;
}

// Folds only a to z; bytes outside ASCII keep their value, so accented letters match only in the
// same case.
unsigned char Upper(unsigned char c) { return c >= 'a' && c <= 'z' ? static_cast<unsigned char>(c - 32) : c; }

bool SameUpper(const char* a, const char* b, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (Upper(static_cast<unsigned char>(a[i])) != Upper(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// An empty needle is found in every text, even an empty one, so the pattern "*" alone matches
// anything.
bool ContainsUpper(TextRef text, TextRef needle) {
  if (needle.len > text.len) return false;
  for (size_t i = 0; i + needle.len <= text.len; ++i)
    if (SameUpper(text.ptr + i, needle.ptr, needle.len)) return true;
  return false;
}

}  // namespace

NumResult ExprNumericOp(ScaledNumber a, ScaledNumber b, uint16_t operatorIndex) {
  const int precision = NumPrecision();
  // The number 1 as a ScaledNumber, 10^P. With P = 2, 1.5 * 2 is 150 * 200 / 100 = 300, which is
  // 3; a division multiplies by `one` first to keep its decimals.
  const int64_t one = NumScaleUp(1, precision).value;
  auto truth = [one](bool holds) { return NumResult{holds ? one : 0, 0}; };
  // The integer parts, truncated, for the bit operators only: a division each is not free.
  auto integerParts = [a, b, one] { return std::pair<int64_t, int64_t>{a / one, b / one}; };
  switch (operatorIndex) {
    case op::kMultiply: return NumMulDiv(a, b, one);
    case op::kDivide: return NumMulDiv(one, a, b);
    case op::kRound: {
      // Rounding to n decimals; n at or above P leaves the number as it is.
      const int64_t n = b / one;
      if (n >= precision) return NumResult{a, 0};
      // The lower clamp comes before the cast, so a huge negative count cannot wrap when narrowed
      // to int.
      return NumRescale(a, precision, n < -kMaxPrecision ? -kMaxPrecision : static_cast<int>(n));
    }
    case op::kPercent: return NumMulDiv(a, b, kPercent, one);
    case op::kLessPercent: return LessPercent(a, b, one);
    case op::kPlus: return NumAdd(a, b);
    case op::kMinus: return NumSubtract(a, b);
    case op::kGreater: return truth(a > b);
    case op::kLess: return truth(a < b);
    case op::kEqual: return truth(a == b);
    case op::kGreaterEqual: return truth(a >= b);
    case op::kLessEqual: return truth(a <= b);
    case op::kNotEqual: return truth(a != b);
    case op::kBitAnd: {
      const auto [x, y] = integerParts();
      return NumMulDiv(x & y, one, 1);
    }
    case op::kBitOr:
    case op::kBitOrAt: {
      const auto [x, y] = integerParts();
      // Operands that share a bit give 0, not their union: 5 and 2 give 7, but 5 and 4 give 0.
      return (x & y) == 0 ? NumMulDiv(x | y, one, 1) : NumResult{0, 0};
    }
    // Tests the whole value, fraction included: 0.5 counts as true here, while the bit operators
    // truncate it to 0.
    case op::kAnd: return truth(a != 0 && b != 0);
    case op::kOr: return truth(a != 0 || b != 0);
    case op::kExclusive: {
      const auto [x, y] = integerParts();
      // True when at least one integer part is non-zero and they share no bit: 1 and 2 give 1, 1
      // and 3 give 0.
      return truth((x | y) != 0 && (x & y) == 0);
    }
    default: return NumResult{0, rc::kSyntaxError};
  }
}

ResultCode ExprNumericOpFailed(ResultCode code, ScaledNumber a, ScaledNumber b, uint16_t operatorIndex) {
  // Releases the texts built for the detail once the error is noted.
  PoolScope scope;
  auto shown = [](ScaledNumber v) {
    const TextRef text = NumText(v);
    // NumText gives the empty text for 0, which would leave a gap in the detail.
    return text.ok() && text.len == 0 ? "0"_t : text;
  };
  return ExprNoteError(code, StrConcat(StrConcat(shown(a), ExprOperatorText(operatorIndex)), shown(b)));
}

bool ExprWildcardEqual(TextRef text, TextRef pattern) {
  const void* star = std::memchr(pattern.ptr, '*', pattern.len);
  if (!star) return false;
  const size_t at = static_cast<size_t>(static_cast<const char*>(star) - pattern.ptr);
  if (at > 0) return text.len >= at && SameUpper(text.ptr, pattern.ptr, at);
  // The star is at position 0 here, so the pattern has at least one character and the length
  // cannot go below zero. For "*bc*d" the next star is at 3 and the needle is "bc".
  const void* nextStar = std::memchr(pattern.ptr + 1, '*', pattern.len - 1);
  const size_t end = nextStar ? static_cast<size_t>(static_cast<const char*>(nextStar) - pattern.ptr) : pattern.len;
  return ContainsUpper(text, TextRef(pattern.ptr + 1, static_cast<uint16_t>(end - 1)));
}

TextRef ExprTextOp(TextRef a, TextRef b, uint16_t operatorIndex, bool& resultIsText) {
  resultIsText = operatorIndex == op::kPlus;
  if (operatorIndex == op::kPlus) return AcumConcat(a, b);
  const uint16_t compared = StrCompare(a, b);
  // StrCompare answers 1 for greater and kNone for less; any other answer is taken as equal.
  const int order = compared == 1 ? 1 : (compared == kNone ? -1 : 0);
  bool holds = false;
  switch (operatorIndex) {
    case op::kGreater: holds = order > 0; break;
    case op::kLess: holds = order < 0; break;
    case op::kEqual:
      // Only the right operand acts as a pattern: "abc" equals "a*", but "a*" does not equal
      // "abc". The other comparisons go by order alone.
      holds = order == 0 || (!IntVarTest(kAuxStatVar, kNoWildcard) && ExprWildcardEqual(a, b));
      break;
    case op::kGreaterEqual: holds = order >= 0; break;
    case op::kLessEqual: holds = order <= 0; break;
    case op::kNotEqual: holds = order != 0; break;
    default: return TextRef::Fail(rc::kSyntaxError);
  }
  return NumAsText(holds ? NumScaleUp(1, NumPrecision()).value : 0);
}
