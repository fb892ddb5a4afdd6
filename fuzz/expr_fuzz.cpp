// expr_fuzz.cpp - the expression evaluator and text expansion on arbitrary bytes.
//
// Input: a mode byte, a 16-bit flags word (TextExpand), the expression or text up to a NUL byte,
// then the lookup list. Built-in functions that reach files find the scratch folder as the
// application folder, holding DATA.TXT and SUM.PRX, and a command line with a few options.
#include <string>

#include "expr/expr.h"
#include "expr/text_expand.h"
#include "kernel/command_line.h"
#include "kernel/pool.h"
#include "support/fuzz_input.h"
#include "support/fuzz_runtime.h"

namespace {

// An evaluation must leave exactly one accumulator whatever happens (unless the pool is full).
void CheckOneValue(uint16_t before, uint16_t result, const char* what) {
  FuzzCheck(AcumMark() == before + 1 || (result == 145 && AcumMark() <= before + 1), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input(data, size);
  const uint8_t mode = input.Byte();
  const uint16_t flags = input.Word();
  const std::string text = input.Until('\0');
  const std::string lookups = input.Rest();

  FuzzRuntime runtime;
  FuzzWriteFile("DATA.TXT", "first line\r\nsecond line\r\nA=1,B=2\r\n");
  FuzzWriteFile("SUM.PRX", "TOTAL#=0\r\nTOTAL#=TOTAL#+12.5;TOTAL#*2\r\n");
  (void)CommandLineSet("kestrion APNAME=AB DPATH=. OUTPUT:LOG.TXT /TRACE=1"_t);

  PoolScope scope;
  const uint16_t before = AcumMark();
  const TextRef t = FuzzText(text);
  switch (mode % 5) {
    case 0: CheckOneValue(before, ExprEvaluate(t), "ExprEvaluate left other than one accumulator"); break;
    case 1: FuzzProduce([&] { return TextExpand(t, flags, FuzzText(lookups)); }, "TextExpand"); break;
    case 2: FuzzProduce([&] { return ExprToText(t); }, "ExprToText"); break;
    case 3:
      (void)ExprCondition(t);
      FuzzCheck(AcumMark() == before, "ExprCondition changed the pool");
      break;
    default:
      (void)ExprStatus(t);
      ExprInteger(t);
      FuzzCheck(AcumMark() == before, "ExprStatus or ExprInteger changed the pool");
      break;
  }
  return 0;
}
