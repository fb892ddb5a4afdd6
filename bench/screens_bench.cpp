// screens_bench.cpp - the screen runtime: building an 80-field screen (with and without its
// controls, beside the bare window layer making the same 80 edits), and storing a field value whose
// perform expression and update list of 5 fields run (beside the same store without a follow-up).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/runtime_startup.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "platform/runtime_windows.h"
#include "qt_bench_app.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"

namespace {

constexpr uint16_t kFields = 80;

// 80 fields in four columns of 20 rows, with an alarm and an assign on every tenth.
std::string EightyFieldParams() {
  std::string names, alarms, assigns;
  for (int i = 1; i <= kFields; ++i) {
    const std::string sep = i > 1 ? "," : "";
    names += sep + "F" + std::to_string(i) + "$";
    alarms += sep + (i % 10 == 0 ? "F1$<>'x'" : "");
    assigns += sep + (i % 10 == 0 ? "F1$+'!'" : "");
  }
  return "FD$=" + names + ":ALARM$=\"" + alarms + "\":ASSIGN$=\"" + assigns + "\"";
}

std::vector<ScreenFieldDesc> EightyFields() {
  std::vector<ScreenFieldDesc> fields(kFields);
  for (uint16_t i = 0; i < kFields; ++i) {
    fields[i].row = static_cast<uint16_t>(2 + i / 4);
    fields[i].column = static_cast<uint16_t>(2 + (i % 4) * 19);
    FieldWidthsSet(fields[i], 'A', 15);
  }
  return fields;
}

void BuildScreen(const std::string& params, const std::vector<ScreenFieldDesc>& fields) {
  (void)EnvPush(kParamsGroup, BenchText(params));
  ScreenRecord prepared;
  prepared.fieldCount = static_cast<uint16_t>(fields.size());
  if (ScreenCreate(prepared, fields.data(), nullptr, 0) || ScreenWindowCreate()) std::abort();
  (void)EnvPop(kParamsGroup);
}

void BM_Screen80FieldsTables(benchmark::State& state) {
  WindowedBenchRuntime runtime;
  const std::string params = EightyFieldParams();
  const std::vector<ScreenFieldDesc> fields = EightyFields();
  for (auto _ : state) {
    BuildScreen(params, fields);
    (void)ScreenWindowClose(-1);
  }
}
BENCHMARK(BM_Screen80FieldsTables)->Unit(benchmark::kMicrosecond);

void BM_Screen80FieldsWithControls(benchmark::State& state) {
  WindowedBenchRuntime runtime;
  const std::string params = EightyFieldParams();
  const std::vector<ScreenFieldDesc> fields = EightyFields();
  for (auto _ : state) {
    BuildScreen(params, fields);
    const ScreenWindowOpened opened = ScreenWindowOpen(5, 0, "Bench"_t, kNoWindow, 0, 0, nullptr);
    if (opened.code || ScreenSetWin(2)) std::abort();
    WinDestroy(opened.window);
    (void)ScreenWindowClose(-1);
    PumpDispatch(false);
  }
}
BENCHMARK(BM_Screen80FieldsWithControls)->Unit(benchmark::kMillisecond);

intptr_t BenchProc(const WindowMessage& message) {
  if (message.code == wm::kDestroy) WinClose(message.window);
  return WinDefaultProc(message);
}

// The window layer alone: one window and 80 edits at the same places, shown and destroyed.
void BM_Bare80Edits(benchmark::State& state) {
  WindowedBenchRuntime runtime;
  for (auto _ : state) {
    const WindowHandle window = WinCreate("BenchScreen"_t, "Bench"_t, ws::kCaption, 0, 0, 640, 520, BenchProc);
    for (uint16_t i = 0; i < kFields; ++i)
      WinCreateControl(window, kClassEdit, "", ws::kChild | ws::kVisible | ws::kTabStop | ws::kEditAutoHScroll,
                       10 + (i % 4) * 150, 10 + (i / 4) * 24, 140, 22, static_cast<uint16_t>(2000 + i));
    WinShowWindow(window, ShowMode::Normal);
    WinDestroy(window);
    PumpDispatch(false);
  }
}
BENCHMARK(BM_Bare80Edits)->Unit(benchmark::kMillisecond);

// Field 1 with a perform expression and an update list of 5 fields, each refreshed by its assign;
// field 7 is the same field without either.
const char kFollowUpParams[] =
    "FD$=A$,B$,C$,D$,E$,F$,G$:PERFORM$='N=N+1':UPDFIELDS$='B$;C$;D$;E$;F$':"
    "ASSIGN$=\",A$+'1',A$+'2',A$+'3',A$+'4',A$+'5'\"";

void Store(benchmark::State& state, uint16_t field) {
  WindowedBenchRuntime runtime;
  BuildScreen(kFollowUpParams, {});
  const TextRef texts[] = {"first"_t, "second"_t};
  size_t k = 0;
  for (auto _ : state) {
    PoolScope scope;
    benchmark::DoNotOptimize(ScreenFieldStore(fieldop::kControlStore, field, texts[k++ & 1]));
  }
  (void)ScreenWindowClose(-1);
  state.SetItemsProcessed(state.iterations());
}

void BM_StoreWithPerformAndUpdateOf5(benchmark::State& state) { Store(state, 1); }
BENCHMARK(BM_StoreWithPerformAndUpdateOf5);

void BM_StoreWithoutFollowUp(benchmark::State& state) { Store(state, 7); }
BENCHMARK(BM_StoreWithoutFollowUp);

}  // namespace
