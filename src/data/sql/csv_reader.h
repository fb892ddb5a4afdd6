// csv_reader.h - CSV rows read one at a time from a byte source, so that an import's memory does
// not grow with the file: fields divided by commas, a field in double quotes may hold commas,
// quotes (doubled) and line ends; rows end with LF, CR LF or CR.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Fills `buffer` with up to `size` bytes and answers how many; 0 at the end, -1 when the source
// cannot be read.
using CsvSource = std::function<long(char* buffer, size_t size)>;

// The longest row taken: a longer one (a file with no line ends, a quote never closed) is refused
// rather than held whole.
inline constexpr size_t kCsvMaxRowBytes = 1 << 20;

// The UTF-8 byte-order mark spreadsheets write in front of a CSV.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

enum class CsvRow {
  kRow,        // `fields` holds the row
  kEnd,        // nothing more
  kQuoteOpen,  // the source ended inside a quoted field
  kTooLong,    // the row is longer than kCsvMaxRowBytes
  kReadFailed, // the source could not be read
};

class CsvReader {
 public:
  explicit CsvReader(CsvSource source) : source_(std::move(source)) {}
  // A reader of bytes held in memory (a view kept: the bytes must outlive the reader).
  static CsvReader OfBytes(std::string_view bytes);

  // True when the source starts with a UTF-8 byte-order mark; the mark is then skipped. Asked
  // before the first row.
  bool SkipByteOrderMark();
  // The next row; `line` is the line it starts on.
  CsvRow Next(std::vector<std::string>& fields, size_t& line);
  // Bytes taken from the source so far.
  size_t position() const { return taken_; }

 private:
  // The next byte, or -1 at the end.
  int Get();
  int Peek();

  CsvSource source_;
  std::string buffer_;
  size_t at_ = 0;
  size_t taken_ = 0;
  size_t line_ = 1;
  bool failed_ = false;
};
