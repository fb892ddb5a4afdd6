// forms_fixture.h - the screen runtime's fixture for the form tests, with a pool mark per test.
#pragma once

#include <string>

#include "definitions/dictionary.h"
#include "forms/form_spec.h"
#include "forms/forms.h"
#include "kernel/env_table.h"
#include "screens/screens_fixture.h"

class FormTest : public ScreenTest {
 protected:
  void TearDown() override {
    AcumRelease(mark_);
    (void)DictClear();  // the dictionary's counters outlive the kernel
    ScreenTest::TearDown();
  }
  static std::string Slot(uint16_t slot) { return Bytes(EnvGet(formslot::kGroup, slot)); }

  uint16_t mark_ = AcumMark();
};
