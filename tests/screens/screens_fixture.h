// screens_fixture.h - a fresh kernel with system variables, an empty window registry and empty screen
// tables for each screen runtime test, and helpers to build screens from parameter texts.
#pragma once

#include <string>
#include <vector>

#include "definitions/field_descriptor.h"
#include "expr/sys_vars.h"
#include "expr/variables.h"
#include "kernel/env_table.h"
#include "kernel/text.h"
#include "platform/window_fixture.h"
#include "screens/screen_runtime.h"

class ScreenTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_EQ(SysVarsCreate(), 0);
  }
  void TearDown() override {
    while (ScreenCounts().windows) ASSERT_EQ(ScreenWindowClose(-1), 0);
    EXPECT_EQ(ScreenCounts().screens, 0);
    WindowTest::TearDown();
    EXPECT_EQ(VarArraysFree(), 0);
  }

  // Builds a screen from `params` (pushed on group 31 meanwhile) and the given fields, and a window
  // record for it (a screen lives as long as its windows).
  static ResultCode Build(const std::string& params, std::vector<ScreenFieldDesc> fields = {}, uint8_t callerFlags = 0) {
    EXPECT_EQ(EnvPush(kParamsGroup, T(params)), 0);
    ScreenRecord prepared;
    prepared.fieldCount = static_cast<uint16_t>(fields.size());
    prepared.callerFlags = callerFlags;
    ResultCode code = ScreenCreate(prepared, fields.empty() ? nullptr : fields.data(), nullptr, 0);
    EXPECT_EQ(EnvPop(kParamsGroup), 0);
    if (!code) code = ScreenWindowCreate();
    return code;
  }

  static TextRef T(const std::string& s) { return TextRef(s.data(), static_cast<uint16_t>(s.size())); }
};

// A field at (row, column) of `type` and `width`.
inline ScreenFieldDesc FieldAt(uint16_t row, uint16_t column, char type, uint16_t width) {
  ScreenFieldDesc field;
  field.row = row;
  field.column = column;
  FieldWidthsSet(field, type, width);
  return field;
}

// Field n's value without the blanks around it.
inline std::string Value(uint16_t n) {
  const std::string value(Bytes(ScreenFieldValue(n)));
  const size_t first = value.find_first_not_of(' ');
  return first == std::string::npos ? "" : value.substr(first, value.find_last_not_of(' ') - first + 1);
}

// The value of a text variable.
inline std::string TextVar(const std::string& name) {
  PoolScope scope;
  if (VarRead(TextRef(name.data(), static_cast<uint16_t>(name.size())))) return "<unreadable>";
  return Bytes(AcumTop());
}
