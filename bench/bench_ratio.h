// bench_ratio.h - pairs of benchmarks whose ratio the benchmark programs print after their run.
//
// Each pair is one of ours beside the alternative that does the same work, measured in the same
// program run so that the load of a shared machine weighs on both alike. After the usual table
// the program prints one "ratio" line per pair: our time divided by the alternative's (lower is
// better), CPU time unless the pair asks for wall-clock time.
#pragma once

#include <cstddef>

enum class RatioClock { kCpu, kWall };

// Registers a pair by benchmark names (as Google Benchmark prints them, or the bare function name
// of a benchmark that adds arguments or options to it); answers a dummy value so
// that a pair can be registered from a namespace-scope initialiser (KESTRION_BENCH_RATIO).
int BenchRatioAdd(const char* work, const char* ours, const char* alternative, RatioClock clock = RatioClock::kCpu);

#define KESTRION_BENCH_RATIO_JOIN2(a, b) a##b
#define KESTRION_BENCH_RATIO_JOIN(a, b) KESTRION_BENCH_RATIO_JOIN2(a, b)
#define KESTRION_BENCH_RATIO(...) \
  [[maybe_unused]] static const int KESTRION_BENCH_RATIO_JOIN(kBenchRatio, __LINE__) = BenchRatioAdd(__VA_ARGS__)
