// data_values.cpp - field values between held texts and database columns.
#include "data/sql/data_values.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "format/field_value.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/codepage.h"

namespace {

// Converts field values between a record's fixed-width Windows-1252 texts and UTF-8 database
// columns, and checks what a field can hold. On the way in, RecordColumns cuts a record into
// column values through ColumnFromHeld, and ColumnBind gives each to a statement. On the way out,
// ColumnRead brings a column back to text, and HeldFromColumnFits pads it to the field's length.
// Both directions must agree on the decimals a field's type implies, or scaled integers come back
// wrong by a power of ten. FieldValueFits stands apart and changes nothing in the value.
bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A plain decimal number: an optional "-", digits with at most one ".", at least one digit.
bool IsDecimalNumber(std::string_view text) {
  // Without a digit there is no number: "", "-" and "." are refused, while "5." and ".5" pass. A
  // "+" or an exponent is refused too.
  size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
  bool digit = false, point = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// The type's decimals: the digit of "1"-"9"; -1 (as written) for "N" and "0".
int TypeDecimals(char type) { return type >= '1' && type <= '9' ? type - '0' : -1; }

// A number text from the database with the type's decimals.
std::string NumberWithDecimals(std::string_view text, int decimals) {
  const size_t point = text.find('.');
  const bool plain = text.find_first_of("eE") == std::string_view::npos;
  const size_t written = point == std::string_view::npos ? 0 : text.size() - point - 1;
  if (decimals < 0) {
    // As written, but a whole number the database gave as "12.0" loses its ".0".
    if (plain && written == 1 && text.back() == '0') return std::string(text.substr(0, point));
    if (plain) return std::string(text);
  } else if (plain && written <= static_cast<size_t>(decimals)) {
    // With 2 decimals, "12.5" becomes "12.50" and "12" becomes "12.00".
    std::string out(text);
    if (decimals > 0 && point == std::string_view::npos) out += '.';
    return out.append(decimals - written, '0');
  }
  // Exponents and surplus decimals come here and are rounded: "12.347" with 2 gives "12.35".
  char buffer[128];
  const long double value = std::strtold(std::string(text).c_str(), nullptr);
  std::snprintf(buffer, sizeof buffer, "%.*Lf", decimals < 0 ? 0 : decimals, value);
  return buffer;
}

// Decimals a scaled integer of the field is held with: the type's digit, 0 for "N".
int ScaledDecimals(char type) { return std::max(TypeDecimals(type), 0); }

// The decimal text as an integer scaled by `decimals`: false when it has more fraction digits or
// more than 18 digits in all (so that every such integer fits 64 bits).
bool ScaledFromDecimal(std::string_view text, int decimals, int64_t& scaled) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  const size_t point = text.find('.');
  // For "-12.5" with 2 decimals, digits "12" and fraction "5" join as "125", are filled to "1250"
  // and give -1250. "12.505" is refused, but "12.500" passes, since its closing zeros are dropped
  // first.
  std::string digits(text.substr(0, point));
  std::string fraction(point == std::string_view::npos ? std::string_view() : text.substr(point + 1));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  if (fraction.size() > static_cast<size_t>(decimals)) return false;
  digits += fraction;
  digits.append(static_cast<size_t>(decimals) - fraction.size(), '0');
  // Leading zeros must not count toward the 18 digits; a zero value loses all its digits here and
  // is caught as empty below.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.size() > 18) return false;
  scaled = digits.empty() ? 0 : std::stoll(digits);
  if (negative) scaled = -scaled;
  return true;
}

// The decimal text of an integer scaled by `decimals` ("-1250", 2 gives "-12.50").
std::string DecimalFromScaled(std::string_view scaled, int decimals) {
  const bool negative = !scaled.empty() && scaled[0] == '-';
  if (negative) scaled.remove_prefix(1);
  std::string digits(scaled);
  // Zeros in front leave at least one digit before the point: "5" with 2 decimals becomes "005",
  // then "0.05".
  if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<size_t>(decimals), 1, '.');
  return negative ? "-" + digits : digits;
}

bool IsDigits(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// YYYYMMDD naming a day of the calendar.
bool IsDay(std::string_view text) {
  // Length and digits come first, since std::stoi throws on a text that is no number.
  if (text.size() != 8 || !IsDigits(text)) return false;
  const int year = std::stoi(std::string(text.substr(0, 4))), month = std::stoi(std::string(text.substr(4, 2))),
            day = std::stoi(std::string(text.substr(6, 2)));
  if (month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // So 29 February is a day in 2000 and 2024 but not in 1900.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

}  // namespace

bool FieldValueFits(const SqlField& field, std::string_view value, std::string& why) {
  const std::string_view trimmed = TrimBlanks(value);
  const std::string shown(trimmed);
  if (FieldIsNumber(field.type)) {
    if (trimmed.empty()) return true;
    if (!IsDecimalNumber(trimmed)) {
      why = ": " + shown + " is no number";
      return false;
    }
    const int decimals = TypeDecimals(field.type);
    const size_t point = trimmed.find('.');
    std::string_view whole = trimmed.substr(0, point), fraction;
    if (point != std::string_view::npos) fraction = trimmed.substr(point + 1);
    while (!fraction.empty() && fraction.back() == '0' && decimals >= 0) fraction.remove_suffix(1);
    if (decimals >= 0 && fraction.size() > static_cast<size_t>(decimals)) {
      why = ": " + shown + " has more than " + std::to_string(decimals) + " decimals";
      return false;
    }
    // The width counts the number as it will be held, with all the type's decimals: "1234.5" of
    // type '2' needs 4 + 3 = 7 characters, as 1234.50. A minus sign counts in whole. For types
    // without fixed decimals the fraction counts as written, plus its point.
    const size_t width = whole.size() + (decimals > 0 ? decimals + 1 : decimals < 0 && !fraction.empty() ? fraction.size() + 1 : 0);
    if (width > field.length) {
      why = ": " + shown + " is wider than its " + std::to_string(field.length) + " characters";
      return false;
    }
    return true;
  }
  switch (field.type) {
    case 'D': case 'F':
      // A field of six characters also takes six digits, with no check against the calendar.
      if (trimmed.empty() || IsDay(trimmed) || (field.length == 6 && trimmed.size() == 6 && IsDigits(trimmed))) return true;
      why = ": " + shown + " is no date (YYYYMMDD)";
      return false;
    case 'L':
      if (trimmed.empty() || trimmed == "0" || trimmed == "1") return true;
      why = ": " + shown + " is no logical (0 or 1)";
      return false;
    default: {
      const size_t used = value.find_last_not_of(' ') == std::string_view::npos ? 0 : value.find_last_not_of(' ') + 1;
      if (used <= field.length) return true;
      why = " holds " + std::to_string(used) + " characters, at most " + std::to_string(field.length);
      return false;
    }
  }
}

ResultCode ColumnBind(SqlStatement& statement, int index, const SqlField& field, const SqlValue& value, SqlNumberForm form) {
  int64_t scaled = 0;
  if (!value) return statement.BindNull(index);
  // A number the scaled integer cannot hold exactly is bound as text, for example "12.5" in an "N"
  // field, whose scale is 0.
  if (form == SqlNumberForm::ScaledInteger && FieldIsNumber(field.type) && ScaledFromDecimal(*value, ScaledDecimals(field.type), scaled))
    return statement.BindInteger(index, scaled);
  return statement.BindText(index, *value);
}

SqlValue ColumnRead(SqlStatement& statement, int column, const SqlField& field) {
  if (statement.ColumnIsNull(column)) return std::nullopt;
  // A number column may hold both forms, so each value is asked whether it is an integer; 1250 of
  // type '2' reads as "12.50".
  if (FieldIsNumber(field.type) && statement.ColumnIsInteger(column)) return DecimalFromScaled(statement.ColumnText(column), ScaledDecimals(field.type));
  return std::string(statement.ColumnText(column));
}

std::string SqlIdentifier(std::string_view utf8) {
  // 54 kept bytes, "_" and 8 hex digits make exactly 63. Changing these numbers or the hash gives
  // long names a new form, so tables and columns already created under them would no longer be
  // found.
  constexpr size_t kMaxBytes = 63, kKeptBytes = 54;
  if (utf8.size() <= kMaxBytes) return std::string(utf8);
  uint32_t hash = 2166136261u;  // FNV-1a
  for (char c : utf8) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  // If byte 54 falls within a character, the cut moves back to its first byte, so the name stays
  // valid UTF-8; utf8[kept] exists, as the text is longer than 63 bytes.
  size_t kept = kKeptBytes;
  while (kept > 0 && (static_cast<unsigned char>(utf8[kept]) & 0xC0) == 0x80) --kept;  // not inside a character
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, "_%08x", hash);
  return std::string(utf8.substr(0, kept)) + suffix;
}

std::string SqlName(std::string_view name1252) { return SqlIdentifier(Utf8FromText(name1252)); }

std::string Utf8FromText(std::string_view text1252) {
  // ASCII bytes are the same in both encodings and need no conversion.
  if (IsAscii(text1252)) return std::string(text1252);
  return Utf16ToUtf8(WindowText(text1252));
}

std::string TextFromUtf8(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return NarrowText(Utf8ToUtf16(utf8));
}

ResultCode ColumnFromHeld(const SqlField& field, std::string_view held, SqlValue& value) {
  if (!FieldIsNumber(field.type)) {
    const size_t end = held.find_last_not_of(' ');
    // An all-blank text becomes an empty string, not NULL; only numbers use NULL.
    value = Utf8FromText(held.substr(0, end == std::string_view::npos ? 0 : end + 1));
    return 0;
  }
  const std::string_view number = TrimBlanks(held);
  if (number.empty()) {
    value.reset();
    return 0;
  }
  if (!IsDecimalNumber(number)) return rc::kDataError;
  value = std::string(number);
  return 0;
}

std::string HeldFromColumn(const SqlField& field, const SqlValue& value) {
  std::string held;
  (void)HeldFromColumnFits(field, value, held);  // a number too wide reads as "*" signs
  return held;
}

bool HeldFromColumnFits(const SqlField& field, const SqlValue& value, std::string& held) {
  if (!value) {
    held.assign(field.length, ' ');
    return true;
  }
  if (!FieldIsNumber(field.type)) {
    held = TextFromUtf8(*value);
    // A text longer than the field is cut here and the answer is still true; false is kept for
    // numbers.
    held.resize(field.length, ' ');
    return true;
  }
  const std::string number = NumberWithDecimals(*value, TypeDecimals(field.type));
  if (number.size() <= field.length) {
    held = std::string(field.length - number.size(), ' ') + number;
    return true;
  }
  // Too long for the field: fitted as the runtime fits numbers (decimals rounded away).
  PoolScope scope;
  const TextRef fitted = FieldFit(field.type, TextRef(number.data(), static_cast<uint16_t>(std::min<size_t>(number.size(), kMaxTextLength))), field.length);
  held = fitted.failed() ? std::string(field.length, '*') : std::string(fitted.view());
  return false;
}

ResultCode RecordColumns(const SqlFileLayout& layout, std::string_view record, std::vector<SqlValue>& values) {
  values.resize(layout.fields.size());
  for (size_t f = 0; f < layout.fields.size(); ++f) {
    const SqlField& field = layout.fields[f];
    // A record that ends before the field gives an empty text, which becomes an empty column, or
    // NULL for a number.
    const std::string_view held = field.offset < record.size() ? record.substr(field.offset, field.length) : std::string_view();
    if (ColumnFromHeld(field, held, values[f]) != 0) {
      const std::string detail = "Field:" + field.name + " (" + std::string(TrimBlanks(held)) + ")";
      ErrorNote(note::kFirst, ErrorModule::BufferFld, rc::kDataError, 0);
      return static_cast<ResultCode>(ErrorDetail(rc::kDataError, TextRef(detail.data(), static_cast<uint16_t>(std::min<size_t>(detail.size(), 1024))), false));
    }
  }
  return 0;
}

void RecordFieldSet(const SqlField& field, std::string_view held, std::string& record) {
  // A record too short is lengthened first, so the positions used below exist.
  if (record.size() < size_t{field.offset} + field.length) record.resize(size_t{field.offset} + field.length, ' ');
  const size_t taken = std::min<size_t>(held.size(), field.length);
  // As many characters go out as come in, so the fields behind keep their places.
  record.replace(field.offset, taken, held.substr(0, taken));
  // Clears what a longer earlier value left: "ab" over "12345" gives "ab" and three blanks.
  std::fill(record.begin() + field.offset + taken, record.begin() + field.offset + field.length, ' ');
}
