// definitions_fixture.h - a fresh kernel, an empty dictionary and a scratch folder for each test.
#pragma once

#include <string>

#include "definitions/dictionary.h"
#include "kernel/env_table.h"
#include "kernel/error_detail.h"
#include "kernel/last_error.h"
#include "kernel/pool.h"
#include "kernel/text.h"
#include "support/kernel_fixture.h"
#include "support/scratch_folder.h"

class DefinitionsTest : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    (void)DictClear();
  }
  void TearDown() override {
    (void)DictClear();
    KernelTest::TearDown();
  }

  // A runtime path of a scratch file, kept in the pool for the test's use.
  TextRef Path(const std::string& name) const { return AcumPush(StrFromC(Keep(scratch_.runtime(name)))); }
  TextRef Folder() const { return AcumPush(StrFromC(Keep(scratch_.runtime()))); }

  static std::string Detail() { return Bytes(ErrorDetailText()); }

  ScratchFolder scratch_;

 private:
  const char* Keep(std::string text) const {
    kept_ = std::move(text);
    return kept_.c_str();
  }
  mutable std::string kept_;
};
