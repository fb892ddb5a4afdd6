// Definition benchmarks: loading the largest dictionary the environment table holds (30 files of
// 64 fields, with keys and relations), and rewriting one screen in the middle of a 99-screen set.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench_scratch.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "kernel/env_table.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr int kFiles = 30;
constexpr int kFieldsPerFile = 64;
// The screen being rewritten, 50 of 99, has 49 screens before it and 49 after it in the file.
constexpr int kScreens = 99;
constexpr int kParamsPerScreen = 20;
constexpr int kRewrittenScreen = 50;

// A fresh kernel over a scratch folder.
struct Scratch : BenchFolder {
  Scratch() {
    MemSizes(512, 64);
    (void)KernelInit();
  }
  // Runs before the base destructor removes the folder, and after the benchmark body has cleared
  // its dictionary or popped its entry, since each benchmark declares its Scratch first.
  ~Scratch() { MemLeakCheck(true); }
};

std::string LargestDictionary() {
  char line[64];
  std::string text;
  for (int n = 1; n <= kFiles; ++n) {
    std::snprintf(line, sizeof line, "%02d* *03FICHERO%02d\r\n", n, n);
    text += line;
    for (int f = 1; f <= kFieldsPerFile; ++f) {
      // Fields lie end to end, 12 wide, and every third one is of type 2: file 1, field 3 gives
      // "0103<  24 12>2CAMPO01_03". The last field starts at 63 * 12 = 756, which still fits the
      // four-column offset.
      std::snprintf(line, sizeof line, "%02d%02d<%4d%3d>%cCAMPO%02d_%02d\r\n", n, f % 100, (f - 1) * 12, 12,
                    f % 3 ? 'A' : '2', n, f);
      text += line;
    }
  }
  for (int n = 1; n <= kFiles; ++n) {
    // Numbers 31 to 60 go to these lines and 61 to 90 to the relation lines, so neither range
    // meets the file numbers 1 to 30.
    std::snprintf(line, sizeof line, "%02d<00010120013012>\r\n", 30 + n);
    text += line;
  }
  return text;
}

void BM_DictLoadLargest(benchmark::State& state) {
  Scratch scratch;
  scratch.Write("BBDICC.DAT", LargestDictionary());
  std::string rel;
  for (int n = 1; n <= kFiles; ++n) rel += std::to_string(60 + n) + ":CAMPO01{" + std::to_string(n) + "}=X\r\n";
  scratch.Write("BBREL.DAT", rel);
  const std::string folder = scratch.Runtime();
  // Generating and writing the files stays outside the timing; clearing the previous load is timed
  // with each new one.
  for (auto _ : state) {
    PoolScope scope;
    (void)DictClear();
    // The count must be 30 * 64 = 1920, so a load that stops short ends the benchmark instead of
    // passing for a fast one.
    if (DictLoad(StrFromC(folder.c_str()), "BB"_t, ""_t) != 0 || DictFieldCount() != kFiles * kFieldsPerFile) {
      state.SkipWithError("load failed");
      break;
    }
  }
  // Both counters are read while the last load is still in place, before the clear below.
  state.counters["fields"] = DictFieldCount();
  state.counters["slots"] = EnvCount(dictgroup::kFieldNames) + EnvCount(dictgroup::kFileNames) * 3;
  (void)DictClear();
}
BENCHMARK(BM_DictLoadLargest)->Unit(benchmark::kMillisecond);

void BM_ScreenRewriteOneOf99(benchmark::State& state) {
  Scratch scratch;
  std::string ppn;
  char line[64];
  for (int s = 1; s <= kScreens; ++s) {
    for (int p = 1; p <= kParamsPerScreen; ++p) {
      // Screen numbers are padded to two columns with a space, as in " 1 PARAM01$=valor,1,1".
      std::snprintf(line, sizeof line, "%2d PARAM%02d$=valor,%d,%d\r\n", s, p, s, p);
      ppn += line;
    }
  }
  scratch.Write("SET.PPN", ppn);
  const std::string file = scratch.Runtime("SET.PPN");
  std::string params;
  // Builds one colon-separated list, "NUEVO1$=1:NUEVO2$=1" and so on, pushed once and shared by
  // all iterations.
  for (int p = 1; p <= kParamsPerScreen; ++p) params += (p > 1 ? ":" : "") + std::string("NUEVO") + std::to_string(p) + "$=1";
  (void)EnvPush(31, StrFromC(params.c_str()));
  for (auto _ : state) {
    PoolScope scope;
    // The file is not restored between iterations, so from the second on the call works on what
    // the previous one left.
    if (ScreenParamsWrite(StrFromC(file.c_str()), kRewrittenScreen) != 0) {
      state.SkipWithError("write failed");
      break;
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(ppn.size()));
  (void)EnvPop(31);
}
BENCHMARK(BM_ScreenRewriteOneOf99)->Unit(benchmark::kMicrosecond);

}  // namespace
