// Start-up and shut-down: command-line narrowing, a clean run, and the box for a left-over block.
#include "shell/startup.h"

#include <gtest/gtest.h>

#include "kernel/memory.h"

namespace {

struct Recorder {
  int windows = 0;
  std::vector<ShutdownBox> boxes;
  StartupHooks Hooks(std::function<void()> duringWindow = {}) {
    StartupHooks hooks;
    hooks.runMainWindow = [this, duringWindow] {
      ++windows;
      if (duringWindow) duringWindow();
    };
    hooks.showBox = [this](std::string_view text, std::string_view title, int kind) {
      boxes.push_back(ShutdownBox{std::string(text), std::string(title), kind});
    };
    return hooks;
  }
};

TEST(Startup, CommandLineIsNarrowedAndDoubleBlanksBetweenQuotesFolded) {
  MemSizes(512, 64);
  ASSERT_EQ(MemInit(), 0);
  EXPECT_EQ(CommandLineNarrow(u"\"C:\\app\\kestrion.exe\"  \"a b.PPN\""), "\"C:\\app\\kestrion.exe\" \"a b.PPN\"");
  EXPECT_EQ(CommandLineNarrow(u"k \u4E41x"), "k Ax");  // the low byte of a wide character
  MemLeakCheck(true);
}

TEST(Startup, CleanRunShowsTheWindowAndNoBox) {
  Recorder r;
  EXPECT_EQ(KestrionAppRun(u"kestrion", r.Hooks()), 0);
  EXPECT_EQ(r.windows, 1);
  EXPECT_TRUE(r.boxes.empty());
  EXPECT_EQ(MemControl().tableSize, 0);  // everything released

  Recorder second;  // a second run starts clean
  EXPECT_EQ(KestrionAppRun(u"kestrion", second.Hooks()), 0);
  EXPECT_TRUE(second.boxes.empty());
}

TEST(Startup, LeftOverBlockIsReportedAsAWarning) {
  Recorder r;
  uint16_t value = KestrionAppRun(u"kestrion", r.Hooks([] { MemAlloc(owner::kScreens, 10); }));
  EXPECT_EQ(value, owner::kScreens);
  ASSERT_EQ(r.boxes.size(), 1u);
  EXPECT_EQ(r.boxes[0].kind, 1);
  EXPECT_EQ(r.boxes[0].title, "Mensaje Informativo");
  EXPECT_EQ(r.boxes[0].text, "Precauci\xF3n ");
  MemLeakCheck(true);
}

}  // namespace
