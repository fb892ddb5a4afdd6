// Report benchmarks: `kestrion-cli compare` of two 500,000-line structure listings (1% of the lines
// changed, and identical) beside `diff` of the same files, both as whole processes started the same
// way (wall clock).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench_ratio.h"

extern char** environ;

namespace {

constexpr int kLines = 500000;

// A saved listing of one structure and two new ones: one with every 100th line changed and every
// 1000th dropped, and one identical to the saved one.
struct Listings {
  Listings() {
    std::string pattern = "/tmp/kestrion-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) folder = pattern;
    std::ofstream saved(folder + "/saved.txt", std::ios::binary), fresh(folder + "/new.txt", std::ios::binary),
        same(folder + "/same.txt", std::ios::binary);
    for (int i = 0; i < kLines; ++i) {
      const std::string key = "F" + std::to_string(i / 64) + "." + std::to_string(i % 64);
      const std::string line = key + "=CAMPO" + std::to_string(i % 97) + "      " + std::to_string(1 + i % 30) + "   A\r\n";
      saved << line;
      same << line;
      if (i % 1000 == 999) continue;
      fresh << (i % 100 == 0 ? key + "=CAMPO" + std::to_string(i % 97) + "      99   A\r\n" : line);
    }
  }
  ~Listings() { std::filesystem::remove_all(folder); }
  std::string folder;
};

const Listings& TheListings() {
  static const Listings listings;
  return listings;
}

// Runs a program to its end with its output in /dev/null; false when it could not start.
bool Run(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = ::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  return ::waitpid(child, &status, 0) == child;
}

// Runs `args` once per iteration; `what` names the program in a failure.
void RunEach(benchmark::State& state, const std::vector<std::string>& args, const char* what) {
  for (auto _ : state) {
    if (!Run(args)) {
      state.SkipWithError((std::string(what) + " could not start").c_str());
      break;
    }
  }
}

void BM_KestrionCompare(benchmark::State& state) {
  const Listings& l = TheListings();
  RunEach(state, {KESTRION_CLI, "compare", l.folder + "/saved.txt", l.folder + "/new.txt"}, "kestrion-cli");
}
BENCHMARK(BM_KestrionCompare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Diff(benchmark::State& state) {
  const Listings& l = TheListings();
  RunEach(state, {"diff", "--", l.folder + "/saved.txt", l.folder + "/new.txt"}, "diff");
}
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_KestrionCompareIdentical(benchmark::State& state) {
  const Listings& l = TheListings();
  RunEach(state, {KESTRION_CLI, "compare", l.folder + "/saved.txt", l.folder + "/same.txt"}, "kestrion-cli");
}
BENCHMARK(BM_KestrionCompareIdentical)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiffIdentical(benchmark::State& state) {
  const Listings& l = TheListings();
  RunEach(state, {"diff", "--", l.folder + "/saved.txt", l.folder + "/same.txt"}, "diff");
}
BENCHMARK(BM_DiffIdentical)->Unit(benchmark::kMillisecond)->UseRealTime();

KESTRION_BENCH_RATIO("compare of two 500,000-line listings, 1% changed, vs diff", "BM_KestrionCompare", "BM_Diff", RatioClock::kWall);
KESTRION_BENCH_RATIO("compare of two identical 500,000-line listings vs diff", "BM_KestrionCompareIdentical", "BM_DiffIdentical",
                     RatioClock::kWall);

}  // namespace
