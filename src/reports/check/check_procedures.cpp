// check_procedures.cpp - a procedure's statements checked as the evaluator prepares and scans them.
//
// A procedure runs as one expression, its lines joined with ";". Each line is checked in that
// place (after the ";" of the line before it, before the ";" of the next), and a line that leaves
// a parenthesis open is checked together with the lines up to the one that closes it, so that a
// finding names the line a statement starts on.
#include <string>
#include <vector>

#include "reports/check/check_parts.h"
#include "definitions/procedure_file.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"

namespace {

// The parentheses a line leaves open (negative: closed beyond its own), outside quotes.
int OpenParentheses(const std::string& line) {
  int depth = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\'' || c == '"') {
      const size_t close = line.find(c, i + 1);
      if (close == std::string::npos) break;
      i = close;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  return depth;
}

// The lines of the text, cut as the runtime cuts them: at CR LF and at LF.
std::vector<std::string> LinesOf(TextRef text) {
  std::vector<std::string> lines;
  std::string_view rest = text.view();
  for (;;) {
    const size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    if (end != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  // The runtime drops the separators that trailing line ends leave.
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace

void ProcedureCheck(CheckReport& report, const std::string& file) {
  std::vector<std::string> lines;
  {
    PoolScope scope;
    const TextRef text = ProcedureLoad(Ref(file));
    if (text.failed()) {
      report.AddCode(file, 0, text.code(),
                     text.code() == rc::kOutOfMemory ? "the procedure is longer than one text can hold (65535 bytes)"
                                                     : "the procedure does not read");
      return;
    }
    lines = LinesOf(text);
  }
  for (size_t first = 0; first < lines.size();) {
    std::string statement = first ? ";" : "";
    int depth = 0;
    size_t next = first;
    do {
      statement += (next > first ? ";" : "") + lines[next];
      depth += OpenParentheses(lines[next]);
      ++next;
    } while (depth > 0 && next < lines.size());
    if (next < lines.size()) statement += ";";
    if (ExprProblem problem = ExprSyntaxProblem(Ref(statement)); !problem.code.empty())
      report.Add(file, static_cast<uint32_t>(first + 1), problem.code, problem.text);
    first = next;
  }
}
