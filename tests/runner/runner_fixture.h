// runner_fixture.h - a fresh kernel with the system variables, an empty dictionary, and a copy of
// the demo sales application (examples/demo) in a scratch folder, for the runner's tests.
#pragma once

#include <filesystem>
#include <string>

#include "definitions/dictionary.h"
#include "data/data_files.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/error_detail.h"
#include "kernel/pool.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

class RunnerTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    ASSERT_EQ(SysVarsCreate(), 0);
    (void)DictClear();
    std::filesystem::copy(KESTRION_SOURCE_DIR "/examples/demo", scratch_.path(), std::filesystem::copy_options::recursive);
    std::filesystem::remove(scratch_.native("DATOS/AB.db"));
  }
  void TearDown() override {
    DataFilesInstall(nullptr);
    (void)DictClear();
    EXPECT_EQ(VarArraysFree(), 0);
    KernelTest::TearDown();
  }
  // The error detail as the user is shown it.
  static std::string Detail() { return ErrorDetailShown(); }

  ScratchFolder scratch_;  // the demo's copy
};
