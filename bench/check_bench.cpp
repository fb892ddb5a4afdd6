// Application check benchmark: checking an application of 50 screens and a 30-file dictionary,
// beside reading the same files the way the designer reads them (the dictionary loaded, each
// screen's parameters and layout read) with no check made; and checking sets of 25 and 99 screens,
// whose times grow with the screens (a set is read once, not once per screen).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "bench_scratch.h"
#include "reports/check/app_check.h"
#include "definitions/dict_file.h"
#include "definitions/dictionary.h"
#include "definitions/field_descriptor.h"
#include "definitions/screen_layout.h"
#include "definitions/screen_params.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/kernel.h"
#include "kernel/memory.h"
#include "kernel/pool.h"
#include "kernel/text.h"

namespace {

constexpr int kFiles = 30;
constexpr int kFieldsPerFile = 20;
constexpr int kFieldLength = 10;
constexpr int kScreens = 50;  // unless a benchmark gives its own count
constexpr int kFieldsPerScreen = 12;

// A fresh runtime and a folder holding a clean application: dictionary BB (30 files with keys and
// relations in REL.DAT) and the screen set BBPANT of 50 screens, each with captions and inputs
// bound to one data file, their field lists and expressions (`screens` of them).
struct Application : BenchFolder {
  explicit Application(int screens = kScreens) {
    MemSizes(512, 64);
    (void)KernelInit();
    (void)SysVarsCreate();
    Write("BBDICC.DAT", Dictionary());
    std::string rel;
    for (int n = 1; n <= kFiles; ++n) rel += std::to_string(30 + n) + "<0001010>\r\n";
    for (int n = 2; n <= kFiles; ++n) rel += std::to_string(60 + n) + ":CAMPO01{" + std::to_string(n) + "}=CAMPO01{1}\r\n";
    Write("BBREL.DAT", rel);
    std::string ppn, pan;
    for (int s = 1; s <= screens; ++s) Screen(s, ppn, pan);
    Write("BBPANT.PPN", ppn);
    Write("BBPANT.PAN", pan);
  }
  ~Application() {
    (void)DictClear();
    (void)VarArraysFree();
    MemLeakCheck(true);
  }

  static std::string Dictionary() {
    char line[64];
    std::string text;
    for (int n = 1; n <= kFiles; ++n) {
      std::snprintf(line, sizeof line, "%02d* *03FICHERO%02d\r\n", n, n);
      text += line;
      for (int f = 1; f <= kFieldsPerFile; ++f) {
        std::snprintf(line, sizeof line, "%02d%02d<%4d%3d>%cCAMPO%02d\r\n", n, f, (f - 1) * kFieldLength, kFieldLength,
                      f % 3 ? 'A' : '2', f);
        text += line;
      }
    }
    return text;
  }

  static void Screen(int s, std::string& ppn, std::string& pan) {
    const int file = (s - 1) % kFiles + 1;
    char line[96];
    std::string fd, types, alarms, assigns, performs;
    for (int f = 1; f <= kFieldsPerScreen; ++f) {
      const bool number = f % 3 == 0;
      std::snprintf(line, sizeof line, "\"%2d0%2d%2dCampo %02d:\"\r\n", s, f + 1, 3, f);
      pan += line;
      std::snprintf(line, sizeof line, "\"%2d1%2d%2d%2d%2d%2d%c\"\r\n", s, f + 1, 17, file, f, kFieldLength, number ? '2' : 'A');
      pan += line;
      const std::string name = "C" + std::to_string(f) + (number ? "#" : "$");
      fd += (f > 1 ? "," : "") + name;
      types += (f > 1 ? "," : "") + std::string(number ? "2" : "A");
      alarms += (f > 1 ? "," : "") + (number ? name + "<1000" : "FN#SLEN(" + name + ")>0");
      assigns += (f > 1 ? "," : "") + (number ? "T#=T#+" + name : std::string());
      performs += (f > 1 ? "," : "") + (number ? std::string() : name + "=FN$TRIM(" + name + ")");
    }
    for (const std::string& param : {std::string("SCREENSIZE$=60,") + std::to_string(kFieldsPerScreen + 2), "OPEN$=" + std::to_string(file),
                                     "FD$=" + fd, "TYPES$=" + types, "ALARM$=" + alarms, "ASSIGN$=" + assigns,
                                     "PERFORM$=" + performs, std::string("ON_CONFIRM$=T#>0")}) {
      ppn += (s < 10 ? " " : "") + std::to_string(s) + " " + param + "\r\n";
    }
  }
};

// Checks the application's folder on every iteration; a finding stops the benchmark.
void CheckRuns(benchmark::State& state, const Application& app, int screens) {
  const std::string folder = app.Runtime();
  size_t findings = 0;
  for (auto _ : state) {
    PoolScope scope;
    const std::vector<CheckFinding> found = AppCheckFolder(TextRef(folder.data(), static_cast<uint16_t>(folder.size())));
    findings = found.size();
    if (!found.empty()) {
      // The generated application checks clean: a finding is a fault of the generator or the check.
      state.SkipWithError(("not clean: " + CheckFindingLine(found.front())).c_str());
      break;
    }
  }
  state.counters["screens"] = screens;
  state.counters["findings"] = static_cast<double>(findings);
}

void BM_AppCheck50Screens30Files(benchmark::State& state) { CheckRuns(state, Application(), kScreens); }
BENCHMARK(BM_AppCheck50Screens30Files)->Unit(benchmark::kMillisecond);

// One set of 25 or 99 screens checked.
void BM_AppCheckScreens(benchmark::State& state) {
  const int screens = static_cast<int>(state.range(0));
  CheckRuns(state, Application(screens), screens);
}
BENCHMARK(BM_AppCheckScreens)->Arg(25)->Arg(99)->Unit(benchmark::kMillisecond);

// The same files read as the designer reads them: the dictionary, then every screen's parameters
// and layout. No check is made.
void BM_AppRead50Screens30Files(benchmark::State& state) {
  Application app;
  const std::string folder = app.Runtime(), set = app.Runtime("BBPANT"), ppn = app.Runtime("BBPANT.PPN");
  std::vector<ScreenFieldDesc> fields(kFieldsPerScreen);
  for (auto _ : state) {
    PoolScope scope;
    (void)DictClear();
    if (DictLoad(StrFromC(folder.c_str()), "BB"_t, ""_t) != 0) {
      state.SkipWithError("load failed");
      break;
    }
    for (uint16_t s = 1; s <= kScreens; ++s) {
      PoolScope screen;
      if (ScreenParamsLoad(StrFromC(ppn.c_str()), s) == 0) (void)ScreenParamsDrop();
      const uint16_t read = ScreenLayoutRead(StrFromC(set.c_str()), s, 0, fields.data(), kFieldsPerScreen,
                                             [](TextRef) -> ResultCode { return 0; });
      if (read != kFieldsPerScreen) {
        state.SkipWithError("layout failed");
        break;
      }
    }
  }
  state.counters["screens"] = kScreens;
}
BENCHMARK(BM_AppRead50Screens30Files)->Unit(benchmark::kMillisecond);

KESTRION_BENCH_RATIO("checking an application of 50 screens and 30 data files, over reading it",
                     "BM_AppCheck50Screens30Files", "BM_AppRead50Screens30Files");

KESTRION_BENCH_RATIO("checking a set of 99 screens, over one of 25 (3.96 times the screens)", "BM_AppCheckScreens/99",
                     "BM_AppCheckScreens/25");

}  // namespace
