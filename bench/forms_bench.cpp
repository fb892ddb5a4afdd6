// forms_bench.cpp - input forms: parsing a 10-field form specification, building it as a screen without
// a window, and opening its window (labels, controls, initial values, "Ok" button), beside the
// screen runtime opening a window with the same 10 fields from prepared descriptors.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "expr/runtime_startup.h"
#include "forms/form_spec.h"
#include "forms/forms.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"
#include "platform/grid.h"
#include "platform/runtime_windows.h"
#include "platform/window.h"
#include "qt_bench_app.h"
#include "screens/screen_controls.h"
#include "screens/screen_runtime.h"

namespace {

constexpr int kFields = 10;

// Ten fields of mixed types, half with an initial value.
std::string TenFieldSpec() {
  const char* types[] = {"A30", "N8", "D10", "L1", "P20"};
  std::string spec;
  for (int i = 1; i <= kFields; ++i) {
    if (i > 1) spec += ",";
    spec += "'Campo " + std::to_string(i) + ":':'" + types[i % 5] + "':F" + std::to_string(i) + "$";
    if (i % 2) spec += ":'v" + std::to_string(i) + "'";
  }
  return spec;
}

// Closes the current window and its record, and the grid override.
void CloseCurrent() {
  const ScreenWindowRec* record = ScreenWindowCurrent();
  if (record && WinExists(record->window)) WinDestroy(record->window);
  if (ScreenWindowClose(-1)) std::abort();
  (void)GridSetSize(0, 0, false);
  PumpDispatch(false);
}

void BM_FormParse10(benchmark::State& state) {
  const WindowedBenchRuntime runtime;
  const std::string spec = TenFieldSpec();
  for (auto _ : state) {
    PoolScope scope;
    const FormParsed form = FormParse(BenchText(spec));
    if (form.code) std::abort();
    benchmark::DoNotOptimize(FormKey(form));
  }
}
BENCHMARK(BM_FormParse10);

void BM_FormAcceptWinSelect10(benchmark::State& state) {
  const WindowedBenchRuntime runtime;
  const std::string spec = TenFieldSpec();
  for (auto _ : state) {
    if (AcceptWinSelect(BenchText(spec)) || FormInitialValues(BenchText(spec))) std::abort();
    CloseCurrent();
  }
}
BENCHMARK(BM_FormAcceptWinSelect10);

void BM_FormOpen10(benchmark::State& state) {
  const WindowedBenchRuntime runtime;
  const std::string spec = TenFieldSpec();
  for (auto _ : state) {
    if (FormOpen("Prueba"_t, BenchText(spec))) std::abort();
    CloseCurrent();
  }
}
BENCHMARK(BM_FormOpen10)->Unit(benchmark::kMicrosecond);

// The screen runtime alone: the same ten fields as prepared descriptors, window and controls.
void BM_ScreenOpen10(benchmark::State& state) {
  const WindowedBenchRuntime runtime;
  std::vector<ScreenFieldDesc> fields(kFields);
  for (uint16_t i = 0; i < kFields; ++i) {
    fields[i].row = static_cast<uint16_t>(i + 1);
    fields[i].column = 10;
    fields[i].order = static_cast<uint16_t>(i + 1);
    FieldWidthsSet(fields[i], 'A', 20);
  }
  for (auto _ : state) {
    (void)EnvPush(kParamsGroup, ""_t);
    ScreenRecord prepared;
    prepared.fieldCount = kFields;
    if (ScreenCreate(prepared, fields.data(), nullptr, 0) || ScreenWindowCreate()) std::abort();
    (void)EnvPop(kParamsGroup);
    if (ScreenWindowOpen(5, 0, "Prueba"_t, kNoWindow, 0, 0, nullptr).code || ScreenSetWin(2)) std::abort();
    CloseCurrent();
  }
}
BENCHMARK(BM_ScreenOpen10)->Unit(benchmark::kMicrosecond);

}  // namespace
