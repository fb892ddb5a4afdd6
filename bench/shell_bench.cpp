// shell_bench.cpp - the designer from start-up to its main window shown with the demo dictionary
// loaded (kernel, command line, language module, window, menu, dictionary, file list), and a save
// of that dictionary (backup copy plus the written file), on the offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "designers/designer_state.h"
#include "designers/struct_editor.h"
#include "platform/application.h"
#include "qt_bench_app.h"
#include "shell/main_window.h"
#include "shell/startup.h"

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

}  // namespace
