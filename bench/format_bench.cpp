// Format benchmarks: a numeric mask with separators and decimals (against printf of the same
// number with its digits grouped), and a typed date parsed and shown in the long form.
#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>

#include "bench_ratio.h"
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

// A numeric locale that groups digits in thousands (printf's "'" flag groups nothing in the C
// locale); null when none is installed.
locale_t GroupingLocale() {
  for (const char* name : {"en_US.UTF-8", "en_GB.UTF-8", "es_ES.UTF-8", "de_DE.UTF-8"}) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, locale_t{});
    if (!locale) continue;
    const locale_t previous = uselocale(locale);
    const lconv* conventions = localeconv();
    const bool groups = conventions->grouping && *conventions->grouping > 0 && *conventions->thousands_sep;
    uselocale(previous);
    if (groups) return locale;
    freelocale(locale);
  }
  return locale_t{};
}

// printf laying the same number out with grouping and two decimals ("-1,234,567.89").
void BM_SnprintfGroupedNumber(benchmark::State& state) {
  const locale_t locale = GroupingLocale();
  if (!locale) {
    state.SkipWithError("no locale that groups digits is installed (scripts/install-deps makes en_US.UTF-8)");
    return;
  }
  const locale_t previous = uselocale(locale);
  char out[32];
  double value = -1234567.891;
  for (auto _ : state) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%'14.2f", value));
  }
  if (!std::strchr(out, ',')) state.SkipWithError("the locale did not group the digits");
  uselocale(previous);
  freelocale(locale);
}
BENCHMARK(BM_SnprintfGroupedNumber);
KESTRION_BENCH_RATIO("MaskApply ###,###,###.## vs snprintf %'.2f (grouping)", "BM_MaskApplyNumeric",
                     "BM_SnprintfGroupedNumber");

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
