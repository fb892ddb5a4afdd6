// data_schema.h - the tables of the data files: made from the dictionary, described in the meta
// tables, and read back from them.
#pragma once

#include <vector>

#include "data/sql/data_layout.h"
#include "data/sql_connection.h"

// The layouts of the dictionary in memory. 0, or 168 noted when a file's record passes 65535
// bytes, or 163 noted for a file without fields and for two files (or two fields of one file)
// whose names differ only in case.
[[nodiscard]] ResultCode LayoutsFromDictionary(std::vector<SqlFileLayout>& layouts);

// Makes or updates, in one transaction, each file's table (missing columns added, none dropped),
// its key columns and indexes (key 1 unique), and rewrites the meta tables. The key columns of
// rows already there are computed anew. A field made shorter, or of another type, while records
// hold values it would cut (longer values; for a type, any value) is refused with 163 naming the
// field and the number of such records, unless `cut` allows it. 0, or the failure noted (nothing
// changed).
enum class SchemaCut : uint8_t { kRefuse, kAllow };
[[nodiscard]] ResultCode SchemaCreate(SqlConnection& connection, const std::vector<SqlFileLayout>& layouts, SchemaCut cut = SchemaCut::kRefuse);

// The layouts the meta tables describe; none when the database has no meta tables yet.
[[nodiscard]] ResultCode SchemaLoad(SqlConnection& connection, std::vector<SqlFileLayout>& layouts);
