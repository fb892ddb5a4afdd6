// platform_bench.cpp - the cost of a screen-sized runtime window: create, show and destroy it with
// 80 edit controls, on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <memory>

#include "platform/application.h"
#include "qt_bench_app.h"
#include "platform/runtime_windows.h"

namespace {

intptr_t BenchProc(const WindowMessage& message) {
  if (message.code == wm::kDestroy) WinClose(message.window);
  return WinDefaultProc(message);
}

// 80 edits in four columns of 20 rows, as a full screen of fields would be.
void AddEdits(WindowHandle window) {
  for (uint16_t i = 0; i < 80; ++i)
    WinCreateControl(window, kClassEdit, "0123456789", ws::kChild | ws::kVisible | ws::kTabStop | ws::kEditAutoHScroll,
                     10 + (i % 4) * 150, 10 + (i / 4) * 24, 140, 22, static_cast<uint16_t>(3000 + i));
}

void BM_WindowWith80Edits(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    const WindowHandle window = WinCreate("BenchWindow"_t, "Bench"_t, ws::kCaption, 0, 0, 640, 520, BenchProc);
    AddEdits(window);
    WinShow(0xFFFF);
    PumpDispatch(false);
    WinDestroy(window);
    PumpDispatch(false);
  }
}
BENCHMARK(BM_WindowWith80Edits)->Unit(benchmark::kMillisecond);

// The same without showing: what creating and destroying the widgets costs by itself.
void BM_WindowWith80EditsHidden(benchmark::State& state) {
  EnsureApplication();
  for (auto _ : state) {
    const WindowHandle window = WinCreate("BenchWindow"_t, "Bench"_t, ws::kCaption, 0, 0, 640, 520, BenchProc);
    AddEdits(window);
    WinDestroy(window);
  }
}
BENCHMARK(BM_WindowWith80EditsHidden)->Unit(benchmark::kMillisecond);

}  // namespace
