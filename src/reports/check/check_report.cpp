// check_report.cpp - findings gathered, sorted and written as lines or as JSON.
#include <algorithm>
#include <cstdio>
#include <tuple>

#include "kernel/error_text.h"
#include "kernel/pool.h"
#include "os/native_path.h"
#include "reports/check/check_parts.h"

// The code is stored as decimal text and its wording follows in parentheses. Add receives strings
// of its own, so nothing in the finding depends on the pool scope.
void CheckReport::AddCode(const std::string& file, uint32_t line, ResultCode code, const std::string& what) {
  PoolScope scope;
  Add(file, line, std::to_string(code), what + " (" + Kept(CodeText(code)) + ")");
}

void CheckFindingsSort(std::vector<CheckFinding>& findings) {
  const auto key = [](const CheckFinding& f) { return std::tie(f.file, f.line, f.code, f.text); };
  std::stable_sort(findings.begin(), findings.end(), [&](const CheckFinding& a, const CheckFinding& b) { return key(a) < key(b); });
  findings.erase(std::unique(findings.begin(), findings.end(), [&](const CheckFinding& a, const CheckFinding& b) { return key(a) == key(b); }),
                 findings.end());
}

// Sorts a copy, so the gathered findings keep their order and their repeats.
std::vector<CheckFinding> CheckReport::Sorted() const {
  std::vector<CheckFinding> sorted = findings_;
  CheckFindingsSort(sorted);
  return sorted;
}

std::string CheckFindingLine(const CheckFinding& finding) {
  return NativePathForm(finding.file) + "(" + std::to_string(finding.line) + "): " + finding.code + ": " + finding.text;
}

namespace {

// A JSON string of a Windows-1252 text: UTF-8, with quotes, backslashes and control bytes escaped.
std::string JsonString(const std::string& runtimeText) {
  std::string out = "\"";
  // The byte must be unsigned: as a signed char, a UTF-8 byte above 0x7F would be negative and
  // fall into the control branch.
  for (const unsigned char c : NativeText(runtimeText)) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

}  // namespace

std::string CheckFindingsJson(const std::vector<CheckFinding>& findings) {
  std::string out = "[";
  for (size_t i = 0; i < findings.size(); ++i) {
    const CheckFinding& f = findings[i];
    // The comma goes before every finding but the first, so none trails; an empty list gives "[]".
    out += i ? ",\n " : "\n ";
    out += "{\"file\": " + JsonString(NativePathForm(f.file)) + ", \"line\": " + std::to_string(f.line) +
           ", \"code\": " + JsonString(f.code) + ", \"text\": " + JsonString(f.text) + "}";
  }
  return out + (findings.empty() ? "]\n" : "\n]\n");
}
