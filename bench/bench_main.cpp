// bench_main.cpp - the main of every benchmark program: runs the benchmarks with the console
// report, then prints the ratio of each registered pair (bench_ratio.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench_ratio.h"

namespace {

struct RatioPair {
  std::string work, ours, alternative;
  RatioClock clock;
};

std::vector<RatioPair>& Pairs() {
  static std::vector<RatioPair> pairs;
  return pairs;
}

struct Seconds {
  double cpu = 0, wall = 0;
};

// The console report, keeping each benchmark's time per iteration in seconds, under its full name
// and under its function's name (the first run of that function). With repetitions the median
// stands for the benchmark.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type != Run::RT_Iteration && !median) continue;
      const double unit = benchmark::GetTimeUnitMultiplier(run.time_unit);
      const Seconds seconds{run.GetAdjustedCPUTime() / unit, run.GetAdjustedRealTime() / unit};
      auto& times = median ? medians_ : lasts_;
      times[run.run_name.str()] = seconds;
      times.emplace(run.run_name.function_name, seconds);
    }
  }
  const Seconds* Find(const std::string& name) const {
    for (const auto* times : {&medians_, &lasts_}) {
      const auto found = times->find(name);
      if (found != times->end()) return &found->second;
    }
    return nullptr;
  }

 private:
  std::map<std::string, Seconds> medians_, lasts_;
};

}  // namespace

int BenchRatioAdd(const char* work, const char* ours, const char* alternative, RatioClock clock) {
  Pairs().push_back(RatioPair{work, ours, alternative, clock});
  return 0;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const RatioPair& pair : Pairs()) {
    const Seconds* ours = reporter.Find(pair.ours);
    const Seconds* other = reporter.Find(pair.alternative);
    const bool wall = pair.clock == RatioClock::kWall;
    if (!ours || !other) {
      std::printf("ratio %-58s   (not measured: %s or %s did not run)\n", pair.work.c_str(), pair.ours.c_str(),
                  pair.alternative.c_str());
      continue;
    }
    const double a = wall ? ours->wall : ours->cpu, b = wall ? other->wall : other->cpu;
    std::printf("ratio %-58s %6.2f  (%s / %s, %s time, same run)\n", pair.work.c_str(), b > 0 ? a / b : 0.0,
                pair.ours.c_str(), pair.alternative.c_str(), wall ? "wall" : "CPU");
  }
  return 0;
}
