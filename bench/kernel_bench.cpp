// Kernel benchmarks: character search against memchr, deep list items, and a pool push/release.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

struct Kernel {
  Kernel() {
    MemSizes(512, 64);
    KernelInit();
  }
  ~Kernel() { MemLeakCheck(true); }
};

std::string SearchText() {
  std::string text(64 * 1024 - 1, 'a');
  text.back() = 'z';
  return text;
}

void BM_StrFindCharPlain(benchmark::State& state) {
  const std::string text = SearchText();
  const TextRef ref(text.data(), static_cast<uint16_t>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(StrFindChar(ref, 0, 'z', true));
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_StrFindCharPlain);

void BM_Memchr(benchmark::State& state) {
  const std::string text = SearchText();
  for (auto _ : state) {
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(std::memchr(text.data(), 'z', text.size()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_Memchr);

void BM_StrFindCharQuoteAware(benchmark::State& state) {
  const std::string text = SearchText();
  const TextRef ref(text.data(), static_cast<uint16_t>(text.size()));
  for (auto _ : state) benchmark::DoNotOptimize(StrFindChar(ref, 0, 'z', false));
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_StrFindCharQuoteAware);

void BM_StrItemDeep(benchmark::State& state) {
  std::string list;
  for (int i = 0; i < 5000; ++i) list += "item" + std::to_string(i) + ",";
  list += "last";
  const TextRef ref(list.data(), static_cast<uint16_t>(list.size()));
  for (auto _ : state) benchmark::DoNotOptimize(StrItem(ref, ',', 5001));
  state.SetBytesProcessed(int64_t(state.iterations()) * list.size());
}
BENCHMARK(BM_StrItemDeep);

void BM_AcumAllocRelease(benchmark::State& state) {
  Kernel kernel;
  for (auto _ : state) {
    const uint16_t mark = AcumMark();
    benchmark::DoNotOptimize(AcumAlloc(64, 255));
    AcumRelease(mark);
  }
}
BENCHMARK(BM_AcumAllocRelease);

}  // namespace
