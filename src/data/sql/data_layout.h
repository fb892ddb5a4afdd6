// data_layout.h - the record layout of a data file as the SQL engine keeps it: fields, keys, and the
// tables and columns that hold them.
//
// A record is the fields' held texts (Windows-1252) side by side, each padded to its length; a key
// is the bytes of up to five segments of the record. In the database a data file is a table named
// as the file with one column per field named as the field, an integer row number column and one
// text column per key holding the key's bytes, indexed (key 1 unique). Two meta tables describe
// the fields and keys so that the engine works from the database alone.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct SqlField {
  std::string name;  // Windows-1252, as the dictionary has it
  uint16_t length = 0;
  char type = 'A';
  uint16_t offset = 0;
};

struct SqlKeySegment {
  uint16_t start = 0;  // 0-based in the record
  uint16_t length = 0;
};

struct SqlFileLayout {
  uint16_t number = 0;  // the dictionary's file number
  std::string name;     // Windows-1252
  std::vector<SqlField> fields;
  std::vector<std::vector<SqlKeySegment>> keys;
  uint16_t recordLength = 0;
};

// Columns of the engine's own beside the fields.
inline constexpr std::string_view kRowColumn = "kestrion_row";
inline constexpr std::string_view kKeyColumnPrefix = "kestrion_key";
// The meta tables.
inline constexpr std::string_view kMetaFieldsTable = "kestrion_fields";
inline constexpr std::string_view kMetaKeysTable = "kestrion_keys";

// "kestrion_key" + n (n from 1).
std::string KeyColumnName(size_t key);
// True for type letters held as numbers: "N" and the digits (decimals).
bool FieldIsNumber(char type);
// Offsets from the lengths, and the record length; false when the record passes 65535 bytes.
[[nodiscard]] bool LayoutSetOffsets(SqlFileLayout& layout);
// A file without keys gets one over its first field, so that its records have an order.
void LayoutEnsureKey(SqlFileLayout& layout);
// True for a name the engine keeps for its own columns ("kestrion_" in any case).
bool NameIsReserved(std::string_view name);
// The key's bytes in the record image (segments past the record's end read as blanks).
std::string KeyBytes(const SqlFileLayout& layout, size_t key, std::string_view record);
