// sql_note.h - database failures noted in the last-error record with a detail for the user.
#pragma once

#include <string_view>

#include "data/sql_connection.h"
#include "kernel/result_codes.h"

// Notes `code` under `module` (first error only) and sets the error detail to the connection's
// last failure followed by `context` (the table or file involved). Answers `code`.
[[nodiscard]] ResultCode SqlNote(const SqlConnection& connection, ResultCode code, ErrorModule module, std::string_view context);
// The answer of a database call: 0 passes through; a failure is noted as SqlNote notes it.
[[nodiscard]] ResultCode SqlChecked(const SqlConnection& connection, ResultCode answer, ErrorModule module, std::string_view context);
// As SqlNote with a detail of the caller's own.
[[nodiscard]] ResultCode SqlNoteDetail(ResultCode code, ErrorModule module, std::string_view detail);
