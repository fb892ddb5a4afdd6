// working_params.h - the screen designer's working parameter text of a screen, for the tests that
// look at what an edit left there.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "definitions/keyed_file.h"
#include "definitions/screen_params.h"
#include "designers/screen_designer.h"
#include "kernel/env_table.h"
#include "kernel/pool.h"

// The working copy's parameter text of `screen`; "<none>" when it has no parameter lines.
inline std::string WorkingParamsOf(uint16_t screen) {
  PoolScope scope;
  if (ScreenParamsLoad(FileTypeName(ScreenWorkingName(), filetype::kScreenParams), screen)) return "<none>";
  std::string text(ScreenParamsTop().view());
  EXPECT_EQ(ScreenParamsDrop(), 0);
  return text;
}
