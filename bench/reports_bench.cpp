// Report benchmarks: `kestrion-cli compare` of two 50,000-line structure listings beside `diff` of
// the same files, both as whole processes started the same way (wall clock).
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

constexpr int kLines = 50000;

// Two listings of one structure: the second with every 500th field changed and a few dropped.
struct Listings {
  Listings() {
    std::string pattern = "/tmp/kestrion-bench-XXXXXX";
    if (::mkdtemp(pattern.data())) folder = pattern;
    std::ofstream saved(folder + "/saved.txt", std::ios::binary), fresh(folder + "/new.txt", std::ios::binary);
    for (int i = 0; i < kLines; ++i) {
      const std::string key = "F" + std::to_string(i / 64) + "." + std::to_string(i % 64);
      saved << key << "=CAMPO" << i % 97 << "      " << 1 + i % 30 << "   A\r\n";
      if (i % 1000 == 999) continue;
      fresh << key << "=CAMPO" << i % 97 << "      " << (i % 500 == 0 ? 99 : 1 + i % 30) << "   A\r\n";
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

void BM_KestrionCompare(benchmark::State& state) {
  const Listings& l = TheListings();
  for (auto _ : state) {
    if (!Run({KESTRION_CLI, "compare", l.folder + "/saved.txt", l.folder + "/new.txt"})) {
      state.SkipWithError("kestrion-cli could not start");
      break;
    }
  }
}
BENCHMARK(BM_KestrionCompare)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Diff(benchmark::State& state) {
  const Listings& l = TheListings();
  for (auto _ : state) {
    if (!Run({"diff", "--", l.folder + "/saved.txt", l.folder + "/new.txt"})) {
      state.SkipWithError("diff could not start");
      break;
    }
  }
}
BENCHMARK(BM_Diff)->Unit(benchmark::kMillisecond)->UseRealTime();

KESTRION_BENCH_RATIO("compare of two 50,000-line listings vs diff", "BM_KestrionCompare", "BM_Diff", RatioClock::kWall);

}  // namespace
