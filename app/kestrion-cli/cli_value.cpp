// cli_value.cpp - values and failures of evaluations as eval and run print them.
#include "cli_value.h"

#include <cstdio>
#include <string>

#include "kernel/error_text.h"
#include "kernel/pool.h"
#include "kernel/scaled.h"

namespace {

// A number in plain decimal form: a zero before the point, "0" for zero.
std::string PlainNumber(TextRef numText) {
  const std::string_view s = numText.view();
  // The sign is set aside so that the zero goes behind it: "-.5" has sign 1, the character there
  // is the point, and the result is "-0.5". In the same way ".5" becomes "0.5".
  const size_t sign = !s.empty() && s[0] == '-' ? 1 : 0;
  // Nothing after the sign, or no text at all, counts as zero.
  if (s.size() == sign) return "0";
  std::string plain(s.substr(0, sign));
  if (s[sign] == '.') plain += '0';
  plain += s.substr(sign);
  return plain;
}

}  // namespace

void CliPrintValue(uint16_t result, bool typed) {
  const TextRef value = AcumTop();
  std::string line;
  if (result == 1) {
    line.assign(typed ? "T:" : "");
    line.append(value.view());
  } else {
    // The typed form keeps NumText's own spelling, so a half that prints as "0.5" would be "N:.5"
    // if NumText leaves out the zero.
    const TextRef number = NumText(NumFromValue(value));
    line = typed ? "N:" + std::string(number.view()) : PlainNumber(number);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stdout);
}

bool CliPrintResult(uint16_t result, bool typed) {
  // 0 and 1 tell the kind of value; every higher number is an error code.
  if (result > 1) {
    CliPrintFailure(result, typed);
    return false;
  }
  CliPrintValue(result, typed);
  return true;
}

void CliPrintFailure(uint16_t code, bool typed) {
  if (typed) std::printf("E:%u\n", static_cast<unsigned>(code));
  const TextRef message = ErrorText(code);
  std::fwrite(message.ptr, 1, message.ok() ? message.len : 0, stderr);
  std::fputc('\n', stderr);
}
