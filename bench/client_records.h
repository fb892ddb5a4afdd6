// client_records.h - the records the data-file engine benchmarks work on, the same for every backend:
// 100,000 clients as CSV, their file layout, and keys to find.
#pragma once

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "data/sql/data_layout.h"

inline constexpr int kRecords = 100000;
inline constexpr int kFields = 4;

// A file of four fields (code, name, balance with 2 decimals, date) keyed by code and by name.
inline SqlFileLayout ClientLayout() {
  SqlFileLayout layout;
  layout.number = 1;
  layout.name = "clientes";
  layout.fields = {{"CODIGO", 8, 'A', 0}, {"NOMBRE", 30, 'A', 0}, {"SALDO", 12, '2', 0}, {"ALTA", 8, 'D', 0}};
  (void)LayoutSetOffsets(layout);
  layout.keys = {{{0, 8}}, {{8, 30}}};
  return layout;
}

inline std::string Code(int n) {
  char code[16];
  std::snprintf(code, sizeof code, "%08d", n);
  return code;
}

inline std::string ClientsCsv() {
  std::string csv = "CODIGO,NOMBRE,SALDO,ALTA\r\n";
  char line[128];
  for (int n = 0; n < kRecords; ++n) {
    std::snprintf(line, sizeof line, "%08d,Cliente numero %d,%d.%02d,2024%02d%02d\r\n", (n * 7919) % kRecords, n, n % 5000, n % 100,
                  n % 12 + 1, n % 28 + 1);
    csv += line;
  }
  return csv;
}

// 1,000 keys of records that exist, the same in every run.
inline std::vector<std::string> RandomKeys() {
  std::mt19937 random(42);
  std::uniform_int_distribution<int> pick(0, kRecords - 1);
  std::vector<std::string> keys;
  for (int n = 0; n < 1000; ++n) keys.push_back(Code(pick(random)));
  return keys;
}


// Splits the CSV's record lines (after the header) into their four fields, with the name padded to
// its field's length as the second key's column holds it, and hands each record to
// visit(fields, paddedName) until it answers false: the straight C API imports.
template <typename Visit>
void ClientRows(const std::string& csv, Visit visit) {
  size_t at = csv.find('\n') + 1;
  std::string fields[kFields];
  std::string name;
  while (at < csv.size()) {
    const size_t end = csv.find('\r', at);
    size_t from = at;
    for (int f = 0; f < kFields; ++f) {
      const size_t comma = f + 1 < kFields ? csv.find(',', from) : end;
      fields[f].assign(csv, from, comma - from);
      from = comma + 1;
    }
    name = fields[1];
    name.resize(30, ' ');
    if (!visit(fields, name)) return;
    at = end + 2;
  }
}
