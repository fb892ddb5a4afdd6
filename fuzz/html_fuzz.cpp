// html_fuzz.cpp - the HTML scanner on hostile pages under hostile scan parameters.
//
// Input: a selector byte, the length of the parameter text (16 bits), the parameters, then the
// page. Selector bit 0 clear: the parameters are the command-line text; set: they are the lines of
// a scan definition file added to a plain command line. The page is scanned into OUT.TXT; the
// command-line text must come back as it was.
#include <string>

#include "html/html_scan.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t selector = input.Byte();
  const std::string parameters = input.Take(input.Word());
  const std::string page = input.Rest();

  FuzzRuntime runtime;
  FuzzWriteFile("PAGE.HTM", page);
  const bool definition = selector & 1;
  const std::string commandLine = definition ? "kestrion" : parameters;
  if (definition) FuzzWriteFile("SCAN.DEF", parameters);
  if (EnvSet(env::kAppGroup, env::kCommandLine, FuzzText(commandLine)) != 0) return 0;
  PoolScope scope;
  const uint16_t before = AcumMark();
  (void)HtmlScan(definition ? "SCAN.DEF"_t : ""_t, "PAGE.HTM"_t, "OUT.TXT"_t);
  FuzzCheck(AcumMark() == before, "HtmlScan changed the pool");
  FuzzCheck(EnvGet(env::kAppGroup, env::kCommandLine).view() == FuzzText(commandLine).view(),
            "the command-line text was not put back");
  return 0;
}
