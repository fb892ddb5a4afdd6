// data_layout.cpp - record layouts: offsets, key bytes and the engine's column names.
#include "data/sql/data_layout.h"

#include <algorithm>

// Computes where each field sits in a record and builds fixed-width key texts from a record image.
// Key numbers count from 1, so key n is read from keys[n - 1].
std::string KeyColumnName(size_t key) { return std::string(kKeyColumnPrefix) + std::to_string(key); }

bool FieldIsNumber(char type) { return type == 'N' || (type >= '0' && type <= '9'); }

bool LayoutSetOffsets(SqlFileLayout& layout) {
  uint32_t offset = 0;
  for (SqlField& field : layout.fields) {
    // The clamp only keeps the cast in range; the 32-bit sum decides the result below. On false
    // the offsets are already overwritten, but recordLength keeps its old value.
    field.offset = static_cast<uint16_t>(std::min<uint32_t>(offset, 0xFFFF));
    offset += field.length;
  }
  if (offset > 0xFFFF) return false;
  layout.recordLength = static_cast<uint16_t>(offset);
  return true;
}

std::string KeyBytes(const SqlFileLayout& layout, size_t key, std::string_view record) {
  std::string bytes;
  if (key < 1 || key > layout.keys.size()) return bytes;
  for (const SqlKeySegment& segment : layout.keys[key - 1]) {
    // Clamping start keeps the subtraction below from wrapping and substr from throwing. With a
    // 10-byte record, start 8 and length 5 take 2 bytes and add 3 blanks.
    const size_t start = std::min<size_t>(segment.start, record.size());
    const size_t taken = std::min<size_t>(segment.length, record.size() - start);
    bytes.append(record.substr(start, taken));
    bytes.append(segment.length - taken, ' ');
  }
  return bytes;
}

void LayoutEnsureKey(SqlFileLayout& layout) {
  if (!layout.keys.empty() || layout.fields.empty()) return;
  layout.keys.push_back({{0, layout.fields[0].length}});
}

bool NameIsReserved(std::string_view name) {
  constexpr std::string_view kReserved = "kestrion_";
  // The comparison reads as many characters of name as the prefix has, so shorter names must leave
  // here.
  if (name.size() < kReserved.size()) return false;
  return std::equal(kReserved.begin(), kReserved.end(), name.begin(),
                    [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); });
}
