// sql_note.cpp - database failures as the runtime reports them.
#include "data/sql/sql_note.h"

#include <algorithm>
#include <string>

#include "data/sql/data_values.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"

ResultCode SqlNoteDetail(ResultCode code, ErrorModule module, std::string_view detail) {
  // Statuses below 128 are answers a procedure tests, yet the detail still says what happened.
  ErrorNote(note::kFirst, module, code, 0);
  const std::string held = TextFromUtf8(detail);
  return static_cast<ResultCode>(ErrorDetail(code, TextRef(held.data(), static_cast<uint16_t>(std::min<size_t>(held.size(), kErrorDetailKeep))), false));
}

ResultCode SqlNote(const SqlConnection& connection, ResultCode code, ErrorModule module, std::string_view context) {
  std::string detail = connection.LastError().detail;
  if (!context.empty()) detail += detail.empty() ? std::string(context) : " (" + std::string(context) + ")";
  return SqlNoteDetail(code, module, detail);
}

ResultCode SqlChecked(const SqlConnection& connection, ResultCode answer, ErrorModule module, std::string_view context) {
  return answer == 0 ? 0 : SqlNote(connection, answer, module, context);
}
