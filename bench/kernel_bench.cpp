// Kernel benchmarks: character search against memchr, deep list items, a pool push/release,
// reading a 10 MB file line by line through the channels next to std::getline, setting a slot of a
// nearly full environment table, and message lookups.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "bench_ratio.h"
#include "kernel/channels.h"
#include "kernel/env_table.h"
#include "kernel/kernel.h"
#include "kernel/language.h"
#include "kernel/messages.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

// Benchmarks that need the kernel declare this as their first local, so the leak check in the
// destructor runs after their other locals are gone. The search and list benchmarks do without it.
struct Kernel {
  Kernel() {
    // The sizes are given before KernelInit starts the kernel.
    MemSizes(512, 64);
    (void)KernelInit();
  }
  ~Kernel() { MemLeakCheck(true); }
};

std::string SearchText() {
  // 65,535 bytes is the longest text a uint16_t length can describe; one more would wrap the cast
  // in the callers to 0. The only 'z' is the last byte, so a search has to cross the whole text.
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
    // Handing the pointer out in each iteration keeps the compiler from running memchr once and
    // reusing its result.
    benchmark::DoNotOptimize(text.data());
    benchmark::DoNotOptimize(std::memchr(text.data(), 'z', text.size()));
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_Memchr);

void BM_StrFindCharQuoteAware(benchmark::State& state) {
  const std::string text = SearchText();
  const TextRef ref(text.data(), static_cast<uint16_t>(text.size()));
  // The text holds no quotes, so this finds the same byte as BM_StrFindCharPlain and differs only
  // in the last argument.
  for (auto _ : state) benchmark::DoNotOptimize(StrFindChar(ref, 0, 'z', false));
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size());
}
BENCHMARK(BM_StrFindCharQuoteAware);

void BM_StrItemDeep(benchmark::State& state) {
  std::string list;
  // The list comes to 43,894 bytes with "last", which still fits a uint16_t length. Five thousand
  // items precede "last", making it item 5001.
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
    // Going back to the mark gives every iteration the same pool level; without it the allocations
    // would add up until the pool ran out.
    AcumRelease(mark);
  }
}
BENCHMARK(BM_AcumAllocRelease);

// A 10 MB text file of CR LF lines between 20 and 100 characters, removed at exit.
class LinesFile {
 public:
  LinesFile() {
    const char* tmp = std::getenv("TMPDIR");
    folder_ = std::string(tmp && *tmp ? tmp : "/tmp") + "/kestrion-bench-XXXXXX";
    if (!::mkdtemp(folder_.data())) return;
    path_ = folder_ + "/lines.txt";
    std::ofstream out(path_, std::ios::binary);
    // The fixed seed makes the same file in every run, and unsigned arithmetic wraps by
    // definition.
    uint32_t seed = 12345;
    for (size_t written = 0; written < 10 * 1024 * 1024;) {
      seed = seed * 1103515245 + 12345;
      // The first step gives seed 3554416254: 54236 % 81 is 47, so the line has 67 characters, and
      // 13884438 % 26 is 22, so they are all 'w'.
      const std::string line(20 + (seed >> 16) % 81, static_cast<char>('a' + (seed >> 8) % 26));
      out << line << "\r\n";
      written += line.size() + 2;
      ++lines_;
    }
  }
  ~LinesFile() {
    ::unlink(path_.c_str());
    ::rmdir(folder_.c_str());
  }
  const std::string& path() const { return path_; }
  // The nominal size: the last line may carry the file up to 101 bytes past it. Both line
  // benchmarks report this same figure.
  int64_t bytes() const { return 10 * 1024 * 1024; }
  size_t lines() const { return lines_; }

 private:
  std::string folder_, path_;
  size_t lines_ = 0;
};

const LinesFile& TheLinesFile() {
  // Built on the first call and shared by both line benchmarks, however often the library calls
  // them again.
  static LinesFile file;
  return file;
}

void BM_ChanReadRecordLines(benchmark::State& state) {
  Kernel kernel;
  const LinesFile& file = TheLinesFile();
  const TextRef name(file.path().data(), static_cast<uint16_t>(file.path().size()));
  for (auto _ : state) {
    const uint16_t channel = ChanOpen(name, 8);
    size_t lines = 0;
    for (;;) {
      // One scope per record rather than per file, so pool use cannot pile up over the whole file.
      PoolScope scope;
      const TextRef record = ChanReadRecord(channel, kChanHere, kChanLine);
      // A failed read is the only way out of the loop, at the end of the file or on an error; the
      // count below tells the two apart.
      if (record.failed()) break;
      benchmark::DoNotOptimize(record.ptr);
      ++lines;
    }
    (void)ChanClose(channel);
    if (lines != file.lines()) state.SkipWithError("wrong line count");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * file.bytes());
}
BENCHMARK(BM_ChanReadRecordLines)->Unit(benchmark::kMillisecond);

void BM_StdGetlineLines(benchmark::State& state) {
  const LinesFile& file = TheLinesFile();
  for (auto _ : state) {
    std::ifstream in(file.path(), std::ios::binary);
    std::string line;
    size_t lines = 0;
    // getline cuts at LF and leaves the CR in the line, so only the number of lines is compared.
    while (std::getline(in, line)) {
      benchmark::DoNotOptimize(line.data());
      ++lines;
    }
    if (lines != file.lines()) state.SkipWithError("wrong line count");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * file.bytes());
}
BENCHMARK(BM_StdGetlineLines)->Unit(benchmark::kMillisecond);
KESTRION_BENCH_RATIO("ChanReadRecord 10 MB of lines vs std::getline", "BM_ChanReadRecordLines", "BM_StdGetlineLines");

// A table nearly full: 2000 slots over the stack groups holding 60000 bytes, then one slot set over
// and over to alternate lengths. Arg 0 changes the first slot (every later text moves), arg 1 the
// last one.
void BM_EnvSetNearlyFullTable(benchmark::State& state) {
  Kernel kernel;
  const std::string filler(30, 'f');
  // 2000 is 54 * 37 + 2, so groups 0 and 1 get 55 slots each and the others 54.
  for (uint16_t i = 0; i < 2000; ++i) (void)EnvPush(static_cast<uint16_t>(i % 37), TextRef(filler.data(), 30));
  const uint16_t group = state.range(0) == 0 ? 0 : 36;
  // Slots count from 0, so the last one is the count less one.
  const uint16_t slot = state.range(0) == 0 ? 0 : static_cast<uint16_t>(EnvCount(36) - 1);
  const std::string longer(40, 'l');
  bool useLonger = false;
  for (auto _ : state) {
    // The first set puts 40 bytes over 30 and the next 30 over 40, so each one changes the slot's
    // length by ten.
    useLonger = !useLonger;
    if (EnvSet(group, slot, TextRef(useLonger ? longer.data() : filler.data(), useLonger ? 40 : 30)) != 0)
      state.SkipWithError("table refused the text");
  }
}
BENCHMARK(BM_EnvSetNearlyFullTable)->Arg(0)->Arg(1);

// Pushes its lines in number order, such as "0150 Mensaje de prueba numero 150", and returns how
// many it queued.
uint16_t QueueBenchModule(uint16_t) {
  for (int n = 1; n <= 200; ++n) {
    char line[64];
    const int length = std::snprintf(line, sizeof line, "%04d Mensaje de prueba numero %d", n, n);
    (void)EnvPush(env::kLineQueue, TextRef(line, static_cast<uint16_t>(length)));
  }
  return 200;
}

// MsgText of a message of an indexed 200-message module; arg 1 a request answered by the built-in
// catalog instead (its last entry, found by a scan of the whole catalog).
void BM_MsgText(benchmark::State& state) {
  Kernel kernel;
  (void)EnvSet(env::kAppGroup, env::kDocPath, "\\nonexistent-folder"_t);
  const bool fromModule = state.range(0) == 0;
  (void)LangSet("ES"_t, fromModule ? QueueBenchModule : nullptr, 141, 0);
  // 0150 lies within the 200 queued messages. With arg 1 LangSet gets no module function.
  const TextRef request = fromModule ? "0150 default"_t : "0130"_t;
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(MsgText(request).ptr);
  }
}
BENCHMARK(BM_MsgText)->Arg(0)->Arg(1);

}  // namespace
