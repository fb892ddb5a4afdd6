// expr_cursor.h - scanning expression texts: the cursor, operand kinds, operators and argument lists.
//
// An expression is scanned left to right into operands, each followed by a binary operator or a
// separator. The cursor is a small value record passed and returned by value; tokens are spans of
// the prepared text, which the cursor does not own.
#pragma once

#include "kernel/text_ref.h"

// The two characters that open and close a quoted literal.
constexpr bool IsQuote(unsigned char c) { return c == '\'' || c == '"'; }

// What an operand is, from the characters of its token. Bit 1 is the text bit.
namespace kind {
inline constexpr uint16_t kNumber = 0;       // numeric literal or named constant ".name"
inline constexpr uint16_t kText = 1;         // quoted literal; as a bit: the value is a text
inline constexpr uint16_t kIntVar = 2;       // plain name: 16-bit integer variable
inline constexpr uint16_t kVariableBit = 2;  // set for every variable kind
inline constexpr uint16_t kTextVar = 3;      // name holding "$"
inline constexpr uint16_t kLongVar = 6;      // name holding "#"
inline constexpr uint16_t kField = 8;        // field reference "{": numeric field
inline constexpr uint16_t kTextField = 9;    // field reference whose type letter is a text letter
inline constexpr uint16_t kCall = 0x10;      // followed by "(" and not a built-in: array or host function
inline constexpr uint16_t kBuiltin = 0x20;   // followed by "(" and names a built-in function
inline constexpr uint16_t kGroup = 0x40;     // empty token before "(": a parenthesised group
inline constexpr uint16_t kBaseMask = 0x0F;  // the kind without the call flags
}  // namespace kind

// Operator numbers: 1-based positions in the operator list; 0 ends a statement.
namespace op {
inline constexpr uint16_t kNone = 0;
inline constexpr uint16_t kMultiply = 1;
inline constexpr uint16_t kDivide = 2;
inline constexpr uint16_t kRound = 3;
inline constexpr uint16_t kPercent = 4;
inline constexpr uint16_t kLessPercent = 5;
inline constexpr uint16_t kPlus = 6;
inline constexpr uint16_t kMinus = 7;
inline constexpr uint16_t kAssign = 8;
inline constexpr uint16_t kGreater = 9;
inline constexpr uint16_t kLess = 10;
inline constexpr uint16_t kEqual = 11;
inline constexpr uint16_t kGreaterEqual = 12;
inline constexpr uint16_t kLessEqual = 13;
inline constexpr uint16_t kNotEqual = 14;
inline constexpr uint16_t kBitAnd = 15;
inline constexpr uint16_t kBitOr = 16;
inline constexpr uint16_t kBitOrAt = 17;
inline constexpr uint16_t kAnd = 18;
inline constexpr uint16_t kOr = 19;
inline constexpr uint16_t kExclusive = 20;
inline constexpr uint16_t kCount = 20;
}  // namespace op

struct ExprCursor {
  const char* text = nullptr;  // the prepared expression (not owned)
  uint16_t length = 0;
  uint16_t operatorIndex = 0;  // the operator after the current operand (op::), 0 at a separator
  uint16_t kind = 0;           // the current operand's kind (kind::)
  uint16_t start = 0;          // position of the operand's token
  uint16_t tokenLength = 0;    // the token: the text before the operator (for a call, the name)
  uint16_t next = 0;           // where the next operand begins
  uint16_t argLength = 0;      // for a call or group: the text between "(" and its ")"
  uint16_t precedence = 0;     // of the following operator; 0 when there is none
  uint16_t function = 0;       // number of the built-in function the token names, 0 if none
  uint16_t code = 0;           // 0, or a result code; 123 marks an empty operand

  TextRef token() const { return TextRef(text + start, tokenLength); }
  // The text inside the parentheses of a call or group.
  TextRef arguments() const { return TextRef(text + start + tokenLength + 1, argLength); }
};

// A cursor at position 0 of `text`.
ExprCursor ExprCursorOver(TextRef text);

// The operator characters; the second character of a two-character operator is one of "=><&@|".
bool ExprIsOperatorChar(unsigned char c);

// Precedence of operator n (0 for 0 or an unknown number).
uint16_t ExprPrecedence(uint16_t operatorIndex);
// The characters of operator n (the empty text for 0 or an unknown number); a static view.
TextRef ExprOperatorText(uint16_t operatorIndex);

// Position of the ")" that closes the "(" at `open`, counting nesting outside quotes; 0xFFFF when
// there is none.
uint16_t ExprMatchingParen(TextRef text, uint16_t open);

// Moves the cursor to the operand that begins at cursor.next: its token, its kind (kind::, or a
// code of 128 and above in `code` for a token that cannot be an operand), the operator after it,
// and where the next one begins.
void ExprScan(ExprCursor& cursor);

// Prepares an expression text: checks it (parentheses balanced: else 129 with the expression as
// error detail; every blank outside quotes next to an operator: else 147 with the text from the
// blank on as detail), removes the blanks outside quotes and expands the _ACCEPT#( and _ACCEPT$(
// macros. The prepared text is left as the newest accumulator (exactly one); the cursor stands at
// 0 over it, its code the first failure.
ExprCursor ExprPrepare(TextRef text);

// Moves the cursor over one argument of an argument list (operands joined by operators up to the
// next separator) and answers its span in the cursor's text, without the separator. Call while
// cursor.next < cursor.length; the cursor's code is set when a token fails to scan.
TextSpan ExprNextArgument(ExprCursor& cursor);

// The arguments of a list: one TextSpan (16-bit start, 16-bit length) per argument, left as the
// newest accumulator (exactly one), with their count and the first scanning failure.
struct ExprArgList {
  uint16_t count = 0;
  ResultCode code = 0;
};
ExprArgList ExprArgSpans(ExprCursor list);

// View of argument n (1-based) of an argument-list text; the empty text beyond the last one.
TextRef ExprArgument(TextRef list, uint16_t n);
