// Format benchmarks: a numeric mask with separators and decimals (against printf of the same
// number), and a typed date parsed and shown in the long form.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "format/date.h"
#include "format/mask.h"
#include "kernel/env_table.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/value_arrays.h"

namespace {

// A kernel with the start-up defaults that masks and dates read.
struct Runtime {
  Runtime() {
    MemSizes(512, 64);
    (void)KernelInit();
    (void)IntVarSet(32, 2);     // _PRECIS
    (void)IntVarSet(33, 2000);  // _BYEAR
    (void)IntVarSet(34, 80);    // _BKYEAR
    (void)EnvSet(env::kAppGroup, env::kLangModule, "ES"_t);
  }
  ~Runtime() { MemLeakCheck(true); }
};

void BM_MaskApplyNumeric(benchmark::State& state) {
  Runtime runtime;
  const TextRef mask = "###,###,###.##"_t;
  const TextRef value = "-1234567.891"_t;
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(MaskApply(mask, value, kMaskAutoMode));
  }
}
BENCHMARK(BM_MaskApplyNumeric);

void BM_SnprintfNumber(benchmark::State& state) {
  char out[32];
  double value = -1234567.891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%'14.2f", value));
  }
}
BENCHMARK(BM_SnprintfNumber);

void BM_DateParseAndDisplay(benchmark::State& state) {
  Runtime runtime;
  const TextRef typed = "3/4/24"_t;
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(DateDisplay(DateParse(typed), kDateLong));
  }
}
BENCHMARK(BM_DateParseAndDisplay);

}  // namespace
