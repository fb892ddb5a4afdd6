// csv_reader.cpp - CSV rows parsed from a buffered byte source.
#include "data/sql/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Bytes asked of the source at a time.
constexpr size_t kReadBlock = 1 << 16;

}  // namespace

// What is left of the bytes sits behind a shared pointer, so copies of the source function go on
// from the same place. With nothing left it answers 0, the end.
CsvReader CsvReader::OfBytes(std::string_view bytes) {
  auto left = std::make_shared<std::string_view>(bytes);
  return CsvReader([left](char* buffer, size_t size) {
    const size_t n = std::min(size, left->size());
    std::memcpy(buffer, left->data(), n);
    left->remove_prefix(n);
    return static_cast<long>(n);
  });
}

// Answers -1 for the end and for a failure alike; failed_ tells them apart and, once set, keeps
// the source from being asked again here.
int CsvReader::Peek() {
  if (at_ == buffer_.size()) {
    buffer_.resize(kReadBlock);
    const long got = failed_ || !source_ ? 0 : source_(buffer_.data(), kReadBlock);
    failed_ = failed_ || got < 0;
    buffer_.resize(got > 0 ? static_cast<size_t>(got) : 0);
    at_ = 0;
    if (buffer_.empty()) return -1;
  }
  // Unsigned, so that byte 0xFF gives 255 and not the -1 of the end.
  return static_cast<unsigned char>(buffer_[at_]);
}

int CsvReader::Get() {
  const int c = Peek();
  if (c >= 0) ++at_, ++taken_;
  return c;
}

bool CsvReader::SkipByteOrderMark() {
  if (Peek() < 0) return false;
  // A source may hand out fewer bytes than the mark has (a pipe gives what it holds): gather them.
  while (buffer_.size() - at_ < kUtf8ByteOrderMark.size() && !failed_) {
    char more[8];
    const long got = source_(more, kUtf8ByteOrderMark.size() - (buffer_.size() - at_));
    failed_ = got < 0;
    if (got <= 0) break;
    buffer_.append(more, static_cast<size_t>(got));
  }
  // Without a whole mark nothing is skipped: the gathered bytes stay in the buffer and are parsed
  // as part of the first row.
  if (buffer_.size() - at_ < kUtf8ByteOrderMark.size() ||
      buffer_.compare(at_, kUtf8ByteOrderMark.size(), kUtf8ByteOrderMark) != 0)
    return false;
  at_ += kUtf8ByteOrderMark.size();
  taken_ += kUtf8ByteOrderMark.size();
  return true;
}

CsvRow CsvReader::Next(std::vector<std::string>& fields, size_t& line) {
  fields.clear();
  if (Peek() < 0) return failed_ ? CsvRow::kReadFailed : CsvRow::kEnd;
  line = line_;
  std::string field;
  size_t rowBytes = 0;
  bool quoted = false, wasQuoted = false;
  for (int c; (c = Get()) >= 0;) {
    // The reader stops inside the row, so a further call would go on with its remainder.
    if (++rowBytes > kCsvMaxRowBytes) return CsvRow::kTooLong;
    if (quoted) {
      if (c == '"' && Peek() == '"') {
        field += '"';
        Get();
      } else if (c == '"') {
        quoted = false;
      } else {
        if (c == '\n') ++line_;
        field += static_cast<char>(c);
      }
    } else if (c == '"' && field.empty() && !wasQuoted) {
      // Reached only at the start of a field; the quote in ab"c is plain text.
      quoted = wasQuoted = true;
    } else if (c == ',') {
      fields.push_back(std::move(field));
      field.clear();
      wasQuoted = false;
    } else if (c == '\n' || c == '\r') {
      // Peek refills the buffer when needed, so a CR LF split between two blocks still ends one
      // row.
      if (c == '\r' && Peek() == '\n') Get();
      ++line_;
      fields.push_back(std::move(field));
      return CsvRow::kRow;
    } else {
      field += static_cast<char>(c);
    }
  }
  fields.push_back(std::move(field));
  // A failed read is answered first: the quote may be open only because the rest never arrived.
  return failed_ ? CsvRow::kReadFailed : quoted ? CsvRow::kQuoteOpen : CsvRow::kRow;
}
