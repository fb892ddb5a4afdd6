// data_statements.h - the statements the engine runs on a data file's table, written from its
// layout with quoted names and numbered placeholders only.
#pragma once

#include <cstdint>
#include <string>

#include "data/sql/data_layout.h"
#include "data/sql_connection.h"

// What a statement does. The row statements read the row number, the fields and the key column of
// the key they are written for, in that order.
enum class DataStatement : uint8_t {
  kFindAt,        // the first row at or after a key text (1 parameter)
  kTopRows,       // the first n rows in key order (n)
  kBottomRows,    // the last n rows, backwards (n)
  kNextRows,      // n rows after a key text and row number (key text, [row number,] n)
  kPreviousRows,  // n rows before them, backwards (key text, [row number,] n)
  kReloadRow,     // a row by its number
  kInsertRow,     // a new row: the fields then the key columns; the new row number returned
  kUpdateRow,     // fields and key columns, then the previous image (see below)
  kDeleteRow,     // the previous image: row number and every field as read
  kCountRows,     // the number of rows
  kRowExists,     // 1 when a row with that number is there
};

// The statement's SQL for `layout`'s table, in `key`'s order (the row statements; key 1 is
// unique, so only the other keys order by row number too). Update and delete change a row only
// while every field still holds what was read, and return its row number when they did.
std::string DataStatementSql(const SqlConnection& connection, const SqlFileLayout& layout, DataStatement statement, uint16_t key);
