// html_layout_fuzz.cpp - the screen designer's HTML import (not only the scanner under it) on
// hostile pages into a screen set that already holds screens.
//
// Input: a screen number byte, the length of the set's SET.PAN (16 bits), its bytes, then the page.
// The page's body becomes the screen's layout lines in SET.PAN; a failed import must leave SET.PAN
// byte for byte as it was, and the pool as it was either way.
#include <fstream>
#include <iterator>
#include <string>

#include "definitions/html_layout_import.h"
#include "kernel/pool.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

std::string FileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint16_t screen = static_cast<uint16_t>(input.Byte() % 40 + 1);
  const std::string pan = input.Take(input.Word());
  const std::string page = input.Rest();

  FuzzRuntime runtime;
  FuzzWriteFile("SET.PAN", pan);
  FuzzWriteFile("PAGE.HTM", page);
  PoolScope scope;
  const uint16_t before = AcumMark();
  const ResultCode code = HtmlImportInto("PAGE.HTM"_t, "SET"_t, screen);
  FuzzCheck(AcumMark() == before, "HtmlImportInto changed the pool");
  if (code) FuzzCheck(FileBytes("SET.PAN") == pan, "a failed import changed SET.PAN");
  return 0;
}
