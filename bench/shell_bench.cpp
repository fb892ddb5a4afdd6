// shell_bench.cpp - the designer from start-up to its main window shown with the demo dictionary
// loaded (kernel, command line, language module, window, menu, dictionary, file list), and a save
// of that dictionary (backup copy plus the written file), on the offscreen platform; and the
// designer started as a whole process until its main window is mapped, beside an empty Qt Widgets
// window process and a Qt window with the designer's menus and file list, all on a private Xvfb
// server (wall time).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench_ratio.h"
#include "designers/designer_state.h"
#include "designers/struct_editor.h"
#include "platform/application.h"
#include "qt_bench_app.h"
#include "shell/main_window.h"
#include "shell/startup.h"
#include "x_session.h"

namespace {

// A scratch copy of the demo dictionary, removed at the end.
struct DemoCopy {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "kestrion-bench-shell";
  DemoCopy() {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const char* name : {"ABDICC.DAT", "ABREL.DAT"})
      std::filesystem::copy_file(std::filesystem::path(KESTRION_SOURCE_DIR) / "examples/demo" / name, folder / name);
  }
  ~DemoCopy() { std::filesystem::remove_all(folder); }
  std::u16string CommandLine() const {
    const std::string line = "kestrion " + (folder / "ABDICC.DAT").string();
    return std::u16string(line.begin(), line.end());
  }
};

// Runs the designer as the program does; `whileShown` runs once the main window is on screen,
// then the window is closed.
void RunDesigner(const DemoCopy& demo, std::function<void()> whileShown) {
  StartupHooks hooks;
  hooks.runMainWindow = [&whileShown] {
    QTimer::singleShot(0, [&whileShown] {
      whileShown();
      DesignerState().modifiedMask = 0;
      WinSend(CKestrionDlg::Window(), wm::kClose);
    });
    CKestrionDlg dialog;
    dialog.DoModal();
  };
  hooks.showBox = [](std::string_view, std::string_view, int) {};
  KestrionAppRun(demo.CommandLine(), hooks);
}

void BM_StartToMainWindowShownWithDemoDictionary(benchmark::State& state) {
  EnsureApplication();
  DemoCopy demo;
  for (auto _ : state) RunDesigner(demo, [] {});
}
BENCHMARK(BM_StartToMainWindowShownWithDemoDictionary)->Unit(benchmark::kMillisecond);

void BM_SaveDemoDictionary(benchmark::State& state) {
  EnsureApplication();
  DemoCopy demo;
  RunDesigner(demo, [&state] {
    for (auto _ : state) {
      MarkModified();
      (void)StructSave(false);
    }
  });
}
BENCHMARK(BM_SaveDemoDictionary)->Unit(benchmark::kMicrosecond);

// Each iteration starts `argv` afresh and times it until its first window is mapped.
void ProcessToFirstWindow(benchmark::State& state, const std::vector<std::string>& argv, const std::string& folder) {
  XSession session;
  if (!session.problem().empty()) {
    state.SkipWithError(session.problem().c_str());
    return;
  }
  for (auto _ : state) {
    const double seconds = session.SecondsToFirstWindow(argv, folder);
    if (seconds < 0) {
      state.SkipWithError(("no window was mapped by " + argv[0]).c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
}

// The designer program (build/app/kestrion) opening the demo dictionary: its main window is
// mapped only once the dictionary is loaded and listed.
void BM_DesignerProcessToMainWindow(benchmark::State& state) {
  DemoCopy demo;
  ProcessToFirstWindow(state, {KESTRION_DESIGNER, (demo.folder / "ABDICC.DAT").string()}, demo.folder.string());
}
BENCHMARK(BM_DesignerProcessToMainWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EmptyQtWindowProcess(benchmark::State& state) {
  ProcessToFirstWindow(state, {KESTRION_EMPTY_WINDOW}, std::filesystem::temp_directory_path().string());
}
BENCHMARK(BM_EmptyQtWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
KESTRION_BENCH_RATIO("designer process to main window vs empty Qt window (Xvfb)", "BM_DesignerProcessToMainWindow",
                     "BM_EmptyQtWindowProcess", RatioClock::kWall);

// One label in the empty window: what showing any text at all costs before the window is mapped.
void BM_LabelQtWindowProcess(benchmark::State& state) {
  ProcessToFirstWindow(state, {KESTRION_LABEL_WINDOW}, std::filesystem::temp_directory_path().string());
}
BENCHMARK(BM_LabelQtWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
KESTRION_BENCH_RATIO("Qt window with one label vs empty Qt window (Xvfb)", "BM_LabelQtWindowProcess",
                     "BM_EmptyQtWindowProcess", RatioClock::kWall);
KESTRION_BENCH_RATIO("designer process to main window vs Qt window with one label (Xvfb)",
                     "BM_DesignerProcessToMainWindow", "BM_LabelQtWindowProcess", RatioClock::kWall);

// The same menus and file list built straight on Qt: what of the gap to the empty window is Qt's
// own cost for showing text, a menu bar and an item view.
void BM_MenuAndListQtWindowProcess(benchmark::State& state) {
  ProcessToFirstWindow(state, {KESTRION_MENU_LIST_WINDOW}, std::filesystem::temp_directory_path().string());
}
BENCHMARK(BM_MenuAndListQtWindowProcess)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2);
KESTRION_BENCH_RATIO("designer process to main window vs Qt window with its menus and file list (Xvfb)",
                     "BM_DesignerProcessToMainWindow", "BM_MenuAndListQtWindowProcess", RatioClock::kWall);
KESTRION_BENCH_RATIO("Qt window with the designer's menus and file list vs empty Qt window (Xvfb)",
                     "BM_MenuAndListQtWindowProcess", "BM_EmptyQtWindowProcess", RatioClock::kWall);

}  // namespace
