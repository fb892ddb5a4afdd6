// csv_reader_test.cpp - CSV rows read from sources that hand out their bytes in pieces of any size.
#include "data/sql/csv_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// A source handing out at most `piece` bytes a call, as a pipe may.
CsvSource InPieces(const std::string& bytes, size_t piece) {
  auto left = std::make_shared<std::string>(bytes);
  return [left, piece](char* buffer, size_t room) {
    const size_t n = std::min({room, piece, left->size()});
    std::memcpy(buffer, left->data(), n);
    left->erase(0, n);
    return static_cast<long>(n);
  };
}

std::vector<std::vector<std::string>> Rows(CsvReader& reader) {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> fields;
  size_t line = 0;
  while (reader.Next(fields, line) == CsvRow::kRow) rows.push_back(fields);
  return rows;
}

TEST(CsvReader, TheByteOrderMarkAndTheRowsAreTheSameWhateverThePieces) {
  const std::string csv = "\xEF\xBB\xBF" "CODIGO,NOMBRE\r\n000001,\"Nu\xC3\xB1" "ez, A\"\r\n";
  const std::vector<std::vector<std::string>> expected = {{"CODIGO", "NOMBRE"}, {"000001", "Nu\xC3\xB1" "ez, A"}};
  for (size_t piece : {1, 2, 3, 5, 64}) {
    CsvReader reader(InPieces(csv, piece));
    EXPECT_TRUE(reader.SkipByteOrderMark()) << "pieces of " << piece;
    EXPECT_EQ(Rows(reader), expected) << "pieces of " << piece;
  }
  // Two bytes of a mark are no mark: they stay the start of the first field.
  CsvReader shortMark(InPieces("\xEF\xBB", 1));
  EXPECT_FALSE(shortMark.SkipByteOrderMark());
  EXPECT_EQ(Rows(shortMark), (std::vector<std::vector<std::string>>{{"\xEF\xBB"}}));
}

}  // namespace
