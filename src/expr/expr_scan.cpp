// expr_scan.cpp - one operand at a time: token, kind, the operator after it and the next position.
#include <array>
#include <cstring>

#include "expr/expr_cursor.h"
#include "expr/field_access.h"
#include "expr/functions.h"
#include "kernel/result_codes.h"

namespace {

// "*/!%÷+-(;,:)=><&@|": the characters that end a token (÷ is the byte 0xF7).
constexpr char kOperatorChars[] = "*/!%\xF7+-(;,:)=><&@|";
// The characters that may follow an operator character to form a two-character operator.
constexpr char kSecondChars[] = "=><&@|";

// What a character is to the scanner: one pass over a token finds where it ends and notes the
// markers that decide its kind.
namespace mark {
constexpr uint8_t kOperator = 1;
constexpr uint8_t kQuote = 2;
constexpr uint8_t kDollar = 4;
constexpr uint8_t kHash = 8;
constexpr uint8_t kBrace = 16;
}  // namespace mark

struct CharTable {
  std::array<uint8_t, 256> marks{};
  std::array<bool, 256> second{};
  constexpr CharTable() {
    for (const char* p = kOperatorChars; *p; ++p) marks[static_cast<unsigned char>(*p)] = mark::kOperator;
    for (const char* p = kSecondChars; *p; ++p) second[static_cast<unsigned char>(*p)] = true;
    marks['\''] = marks['"'] = mark::kQuote;
    marks['$'] = mark::kDollar;
    marks['#'] = mark::kHash;
    marks['{'] = mark::kBrace;
  }
};
constexpr CharTable kChars;

// The operator list "*,/,!,%,÷,+,-,=,>,<,==,>=,<=,<>,&,|,@,&&,||,@@" with its precedences.
struct OperatorEntry {
  char text[3];
  uint16_t precedence;
};
constexpr OperatorEntry kOperators[op::kCount] = {
    {"*", 4},  {"/", 4},  {"!", 4},  {"%", 4},  {"\xF7", 4}, {"+", 3},  {"-", 3},
    {"=", 0},  {">", 2},  {"<", 2},  {"==", 2}, {">=", 2},   {"<=", 2}, {"<>", 2},
    {"&", 1},  {"|", 5},  {"@", 1},  {"&&", 1}, {"||", 1},   {"@@", 1},
};

uint16_t OperatorLookup(const char* text, uint16_t length) {
  for (uint16_t i = 0; i < op::kCount; ++i) {
    const char* entry = kOperators[i].text;
    if (entry[0] == text[0] && ((length == 1 && entry[1] == 0) || (length == 2 && entry[1] == text[1] && entry[2] == 0)))
      return static_cast<uint16_t>(i + 1);
  }
  return op::kNone;
}

// First operator character at or after `from` outside quotes; 0xFFFF when none (an unclosed quote
// hides the rest of the text). `marks` gathers the marks of the characters passed (mark::), the
// characters inside quotes aside.
uint16_t FindOperatorChar(const char* text, uint16_t length, uint16_t from, uint8_t& marks) {
  for (uint32_t i = from; i < length; ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const uint8_t m = kChars.marks[c];
    if (m == mark::kQuote) {
      marks |= m;
      const void* close = std::memchr(text + i + 1, c, length - i - 1);
      if (!close) return kNone;
      i = static_cast<uint32_t>(static_cast<const char*>(close) - text);
    } else if (m == mark::kOperator) {
      return static_cast<uint16_t>(i);
    } else {
      marks |= m;
    }
  }
  return kNone;
}

// The kind of a token from its marks (kind::), or a code of 128 and above for a token that cannot
// be an operand. `atParen` tells that the token is followed by "(". A quote makes a text whatever
// else the token holds, then "$", "#" and "{" rank in that order.
uint16_t Classify(TextRef token, uint8_t marks, bool atParen) {
  if (token.len == 0) return atParen ? kind::kGroup : kind::kNumber;
  if (marks & mark::kQuote) return kind::kText;
  if (marks & mark::kDollar) return kind::kTextVar;
  if (marks & mark::kHash) return kind::kLongVar;
  if (marks & mark::kBrace) return FieldKind(token);
  return token[0] < 'A' ? kind::kNumber : kind::kIntVar;
}

}  // namespace

ExprCursor ExprCursorOver(TextRef text) {
  ExprCursor cursor;
  cursor.text = text.ok() ? text.ptr : "";
  cursor.length = text.ok() ? text.len : 0;
  cursor.code = text.failed() && text.len ? text.len : 0;
  return cursor;
}

bool ExprIsOperatorChar(unsigned char c) { return kChars.marks[c] == mark::kOperator; }

uint16_t ExprPrecedence(uint16_t operatorIndex) {
  return operatorIndex >= 1 && operatorIndex <= op::kCount ? kOperators[operatorIndex - 1].precedence : 0;
}

TextRef ExprOperatorText(uint16_t operatorIndex) {
  if (operatorIndex < 1 || operatorIndex > op::kCount) return ""_t;
  const char* text = kOperators[operatorIndex - 1].text;
  return TextRef(text, static_cast<uint16_t>(text[1] ? 2 : 1));
}

uint16_t ExprMatchingParen(TextRef text, uint16_t open) {
  uint32_t depth = 0;
  for (uint32_t i = open; i < text.len; ++i) {
    const unsigned char c = text[i];
    if (IsQuote(c)) {
      const void* close = std::memchr(text.ptr + i + 1, c, text.len - i - 1);
      if (!close) return kNone;
      i = static_cast<uint32_t>(static_cast<const char*>(close) - text.ptr);
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return static_cast<uint16_t>(i);
    }
  }
  return kNone;
}

void ExprScan(ExprCursor& c) {
  const uint16_t s = c.next;
  c.start = s;
  c.operatorIndex = op::kNone;
  c.precedence = 0;
  c.function = 0;
  c.argLength = 0;
  c.code = 0;
  uint16_t callFlag = 0;
  uint8_t marks = 0;
  uint16_t pos = s < c.length ? FindOperatorChar(c.text, c.length, s, marks) : kNone;
  c.tokenLength = static_cast<uint16_t>((pos == kNone ? c.length : pos) - s);
  const bool atParen = pos != kNone && c.text[pos] == '(';
  if (atParen) {
    c.function = c.tokenLength ? FunctionLookup(c.token()) : 0;
    callFlag = c.function ? kind::kBuiltin : kind::kCall;
    const uint16_t close = ExprMatchingParen(TextRef(c.text, c.length), pos);
    if (close == kNone) {
      c.argLength = static_cast<uint16_t>(c.length - pos - 1);
      pos = kNone;
    } else {
      c.argLength = static_cast<uint16_t>(close - pos - 1);
      uint8_t afterCall = 0;  // what follows the ")" does not make the call's kind
      pos = FindOperatorChar(c.text, c.length, static_cast<uint16_t>(close + 1), afterCall);
    }
  }
  if (pos == kNone) {
    c.next = c.length;
  } else if (c.text[pos] == ';' || c.text[pos] == ',') {
    c.next = static_cast<uint16_t>(pos + 1);
  } else {
    const uint16_t opLength = pos + 1 < c.length && kChars.second[static_cast<unsigned char>(c.text[pos + 1])] ? 2 : 1;
    c.next = static_cast<uint16_t>(pos + opLength);
    c.operatorIndex = OperatorLookup(c.text + pos, opLength);
    c.precedence = ExprPrecedence(c.operatorIndex);
  }
  const uint16_t k = Classify(c.token(), marks, atParen);
  if (k < rc::kFirstError) {
    c.kind = static_cast<uint16_t>(k | callFlag);
  } else {
    c.kind = 0;
    c.code = k;
  }
}
