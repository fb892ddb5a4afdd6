// sql_quote.cpp - the one quoting of identifiers.
#include "data/sql_connection.h"

std::string SqlQuoteIdentifier(std::string_view name) {
  std::string quoted = "\"";
  for (const char c : name) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  return quoted + '"';
}
