// screen_layout.cpp - reading a screen's layout lines into field descriptors, and writing them.
#include "definitions/screen_layout.h"

#include "definitions/definition_lines.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "kernel/text.h"

namespace {

// 1 + 5 * 2 + 1 characters. ParseField indexes up to content[11], so a shorter content must be
// refused before anything is read.
constexpr uint16_t kFieldContentLength = 12;  // the kind, five two-character numbers, the type
// Where a text item keeps its row, column and text (from its kind digit on).
constexpr uint16_t kTextRowAt = 1, kTextColumnAt = 3, kTextAt = 5;
constexpr char kHeaderEnd = '<';
constexpr uint16_t kLargestTwoDigits = 99;

// A two-character number at `at`: blanks then digits (two blanks read as 0). False when garbled.
bool TwoDigits(TextRef content, uint16_t at, uint16_t& value) {
  // Does not check the length: the caller must make sure that `at` and `at + 1` lie within the
  // content.
  value = 0;
  bool digitSeen = false;
  for (uint16_t i = at; i < at + 2; ++i) {
    const unsigned char c = content[i];
    if (c >= '0' && c <= '9') {
      value = static_cast<uint16_t>(value * 10 + (c - '0'));
      digitSeen = true;
    } else if (c != ' ' || digitSeen) {
      // A blank after a digit is refused like any other stray character: " 7" reads as 7, but "7 "
      // is garbled.
      return false;
    }
  }
  return true;
}

// Columns of the content: 0 kind, 1-2 row, 3-4 column, 5-6 file, 7-8 field, 9-10 width, 11 type.
ResultCode ParseField(TextRef content, ScreenFieldDesc& field) {
  // For example "1 510 1 312N" gives row 5, column 10, file 1, field 3, width 12 and type N.
  if (content.len < kFieldContentLength) return rc::kSyntaxError;
  uint16_t row, column, file, fieldNo, width;
  if (!TwoDigits(content, 1, row) || !TwoDigits(content, 3, column) || !TwoDigits(content, 5, file) ||
      !TwoDigits(content, 7, fieldNo) || !TwoDigits(content, 9, width)) {
    return rc::kSyntaxError;
  }
  // Two blanks read as 0, so a row or column left blank ends here with 168, not as a garbled line.
  if (row == 0 || column == 0) return rc::kDataOutBound;
  // Written only once every check has passed, so a refused line leaves the descriptor as it was.
  field = ScreenFieldDesc{};
  field.row = row;
  field.column = column;
  field.file = static_cast<uint8_t>(file);
  field.fieldNo = fieldNo;
  FieldWidthsSet(field, static_cast<char>(content[11]), width);
  return rc::kOk;
}

bool FitsTwo(uint16_t value) { return value <= kLargestTwoDigits; }

// Reads the `read` layout lines queued from `first` on (consumed) as ScreenLayoutRead describes.
uint16_t LayoutReadQueued(TextRef file, uint16_t screen, uint16_t first, uint16_t read, uint16_t flags,
                          ScreenFieldDesc* fields, uint16_t capacity, const LayoutTextHandler& handler) {
  // kNone stands for an unreadable file and a failed queue as well as for no matching line; the
  // flag turns all of them into 0 fields.
  if (read == kNone) {
    if (flags & layoutflag::kEmptyIsNoScreen) return 0;
    ErrorNote(note::kFirst, ErrorModule::Screens, rc::kFileNotFound, 0);
    return static_cast<uint16_t>(ErrorDetailPath(rc::kFileNotFound, file));
  }
  uint16_t count = 0;
  ResultCode result = rc::kOk;
  // Runs through all the lines even after an error, so that none of this read stays on the shared
  // queue.
  for (uint16_t item = 1; item <= read; ++item) {
    const uint16_t mark = AcumMark();
    // Fetched before its entry is deleted. The index stays at `first` because each deletion moves
    // the next line there.
    TextRef content = AcumPush(EnvGet(env::kLineQueue, first));
    (void)EnvDelete(env::kLineQueue, first);
    if (!result) {
      if (content.failed()) {
        result = content.code();
      } else if (content.len && content[0] != '1' && handler) {
        // Comes before the capacity test, so texts still reach the handler when every descriptor
        // is filled. An empty content is never handed over; it is treated as a field.
        result = handler(content);
      } else if (count >= capacity) {
        result = rc::kDataOutBound;
      } else {
        result = ParseField(content, fields[count]);
        if (!result) ++count;
      }
      // Reached only for the first failure, since later lines are skipped. `item` counts the
      // screen's own lines, not those of the file.
      if (result) {
        PoolScope place;
        result = DefinitionPlaceError(result, ErrorModule::Screens, file,
                                      StrFormat(32, "screen %u, line %u", unsigned{screen}, unsigned{item}), content);
      }
    }
    AcumRelease(mark);
  }
  // On a failure the descriptors filled so far keep their values, but their count is not answered.
  return result ? result : count;
}

}  // namespace

// For example "0 512Total" gives row 5, column 12 and the text "Total"; a content of exactly five
// characters gives an empty text.
ResultCode LayoutTextParse(TextRef content, LayoutText& item) {
  if (content.len < kTextAt) return rc::kSyntaxError;
  const auto number = [&](uint16_t at) {
    PoolScope scope;
    return static_cast<uint16_t>(StrToInt(StrTrim(StrMid(content, at, 2), trim::kBoth)));
  };
  item.row = number(kTextRowAt);
  item.column = number(kTextColumnAt);
  item.text = TextRef(content.ptr + kTextAt, static_cast<uint16_t>(content.len - kTextAt));
  return item.row == 0 || item.column == 0 ? rc::kDataOutBound : rc::kOk;
}

bool LayoutTextIsHeader(const LayoutText& item) {
  return item.row == 1 && item.column == 1 && item.text.len && item.text[0] == kHeaderEnd;
}

uint16_t ScreenLayoutRead(TextRef set, uint16_t screen, uint16_t flags, ScreenFieldDesc* fields, uint16_t capacity,
                          const LayoutTextHandler& handler) {
  PoolScope scope;
  TextRef file = ScreenFile(set, filetype::kScreenLayout);
  if (file.failed()) return file.code();
  // Must be taken before KeyedRead appends its lines, hence a statement of its own; entries queued
  // earlier lie below it and are left alone.
  const uint16_t first = EnvCount(env::kLineQueue);
  return LayoutReadQueued(file, screen, first, KeyedRead(file, filetype::kScreenLayout, screen), flags, fields, capacity, handler);
}

uint16_t ScreenLayoutReadFrom(TextRef file, uint16_t screen, const std::vector<std::string_view>& contents, uint16_t flags,
                              ScreenFieldDesc* fields, uint16_t capacity, const LayoutTextHandler& handler) {
  PoolScope scope;
  const uint16_t first = EnvCount(env::kLineQueue);
  return LayoutReadQueued(file, screen, first, KeyedQueue(contents), flags, fields, capacity, handler);
}

// Screen 3, row 5, column 12 and "Total" give `" 30 512Total"`.
TextRef LayoutTextLine(uint16_t screen, uint16_t row, uint16_t column, TextRef text) {
  if (text.failed()) return text;
  // %2u pads but does not cut: a value of 100 would take three characters and shift everything
  // after it.
  if (!FitsTwo(screen) || !FitsTwo(row) || !FitsTwo(column)) return TextRef::Fail(rc::kDataOutBound);
  uint16_t mark = AcumMark();
  TextRef head = StrFormat(16, "\"%2u0%2u%2u", unsigned{screen}, unsigned{row}, unsigned{column});
  return AcumKeep(mark, StrConcat(StrConcat(head, StrTrim(text, trim::kBoth)), "\""_t));
}

// The counterpart of ParseField: screen 3, row 5, column 10, file 1, field 3, width 12 and type N
// give `" 31 510 1 312N"`.
TextRef LayoutFieldLine(uint16_t screen, uint16_t row, uint16_t column, uint16_t file, uint16_t field,
                        uint16_t width, char type) {
  for (uint16_t value : {screen, row, column, file, field, width}) {
    if (!FitsTwo(value)) return TextRef::Fail(rc::kDataOutBound);
  }
  return StrFormat(24, "\"%2u1%2u%2u%2u%2u%2u%c\"", unsigned{screen}, unsigned{row}, unsigned{column}, unsigned{file},
                   unsigned{field}, unsigned{width}, type);
}
