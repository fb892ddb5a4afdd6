// print_records.h - the records a document is filled from, read through the data-file layer.
//
// The dictionary names a document's files; the engine in use (DataFiles()) holds their records,
// found there by the file's name. A record is the held texts of its file's fields, in field order.
// Records of a file linked to another come in the order of the file's key that the link's fields
// begin (the whole file in key 1 order when none does), each checked against every equality.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "kernel/text_ref.h"
#include "print/print_relations.h"

using PrintRecord = std::vector<std::string>;

// One data file of the dictionary bound to the engine's file of the same name.
struct PrintFile {
  uint16_t number = 0;        // in the dictionary
  uint16_t engineNumber = 0;  // in the engine
  std::vector<std::string> references;  // "NAME{engineNumber}" per field
};

// Called for each record found; a failure ends the walk with that code.
using PrintRecordEach = std::function<ResultCode(const PrintRecord&)>;

// Binds dictionary file `file`: 0, or 164 noted naming the file when the engine holds no data file
// of its name (no DATABASE, or a database made from another dictionary).
[[nodiscard]] ResultCode PrintFileBind(uint16_t file, PrintFile& bound);

// The main records whose key 1 is `key` (blanks at the end of either not counted).
[[nodiscard]] ResultCode PrintRecordsByKey(const PrintFile& file, std::string_view key, const PrintRecordEach& each);
// The main records, in key 1 order, for which the expression `condition` holds (read with the
// record current, so its field references read it; the empty text holds for every record), at
// most `limit` of them (0: no limit). A condition that fails ends the walk with its code.
[[nodiscard]] ResultCode PrintRecordsWhere(const PrintFile& file, TextRef condition, size_t limit, const PrintRecordEach& each);
// The records of `file` linked by `links` to the record `from` (of the file the links reach),
// in key order; `first` stops after the first one.
[[nodiscard]] ResultCode PrintRecordsLinked(const PrintFile& file, const std::vector<FieldLink>& links, const PrintRecord& from,
                                            bool first, const PrintRecordEach& each);
