// screen_keys_test.cpp - key codes, key classes, key maps and command codes.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "screens/screen_keys.h"

namespace {

TEST(ScreenKeys, VirtualKeysBecomeKeyCodes) {
  // F1 to F11 run from 11 to 21 without a gap, but F12 gives 4, the same code as a letter or a
  // left or right arrow. Shift matters for Tab (9 becomes 8) and not for Return, and End has its
  // own code, 32, just with Ctrl.
  const struct {
    uint16_t key;
    bool shift, ctrl;
    uint16_t code;
  } cases[] = {
      {vk::kReturn, false, false, 0}, {vk::kTab, false, false, 9},    {vk::kTab, true, false, 8},
      {vk::kEscape, false, false, 3}, {vk::kF1, false, false, 11},     {vk::kF1 + 10, false, false, 21},
      {vk::kF1 + 11, false, false, 4}, {vk::kUp, false, false, 22},    {vk::kPageUp, false, false, 23},
      {vk::kLeft, false, false, 4},   {vk::kRight, false, false, 4},   {vk::kDown, false, false, 28},
      {vk::kPageDown, false, false, 29}, {0xEF, false, false, 6},      {vk::kEnd, false, false, 4},
      {vk::kEnd, false, true, 32},    {'A', false, false, 4},          {vk::kReturn, true, false, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyCode(c.key, c.shift, c.ctrl), c.code) << c.key;
}

TEST(ScreenKeys, KeyClassesKeepTheHighByte) {
  // The low byte is replaced by class bits and the high byte stays: 0x0309 holds key 9, class 2,
  // and gives 0x0302. Bit 2 marks the forward keys and bit 4 the backward ones, with 8 added for a
  // line and 0x10 for a page: Up (22) is 8 + 4 = 12, and Page Down (29) is 0x12.
  const struct {
    uint16_t code, bits;
  } cases[] = {{0, 2},     {9, 2},     {8, 4},        {22, 12},  {23, 0x14}, {28, 10},    {29, 0x12},
               {32, 0x40}, {3, 0x20},  {11, 1},       {21, 1},   {4, 0},     {0x0309, 0x0302}, {0x1A16, 0x1A0C}};
  for (const auto& c : cases) EXPECT_EQ(KeyClass(c.code), c.bits) << c.code;
}

// Each key with an action, by what it does: a movement, or the command a function key stands for
// (the action of command 3000 + n); every other code of both maps, and maps and codes beyond the
// table, give no action.
TEST(ScreenKeys, KeyMapsTurnKeyCodesIntoActions) {
  // Lets the table name function keys by command number. CommandAction has its own test below, and
  // two results are also checked as plain numbers at the end of this one.
  const auto command = [](uint16_t id) { return CommandAction(id); };
  const struct {
    uint16_t code;
    int map0, map1;
  } keys[] = {
      {keycode::kEnter, action::kNextField, action::kNextField},
      {keycode::kTab, action::kNextField, action::kNextField},
      {keycode::kShiftTab, action::kPreviousField, action::kPreviousField},
      {keycode::kEsc, action::kEscape, action::kEscape},
      {keycode::kF1, 19, 19},  // F1 asks for help
      {keycode::kF1 + 1, action::kReloadField, action::kReloadField},
      {keycode::kF1 + 2, command(3013), command(3015)},
      {keycode::kF1 + 3, command(3012), 0},
      {keycode::kF1 + 4, command(3017), command(3017)},
      {keycode::kF1 + 5, command(3007), command(3007)},
      {keycode::kF1 + 6, command(3014), command(3014)},
      {keycode::kF1 + 7, command(3010), command(3010)},
      {keycode::kF1 + 8, command(3009), command(3009)},
      {keycode::kF1 + 9, command(3016), command(3016)},
      {keycode::kF11, command(3016), command(3015)},
      {keycode::kUp, action::kPreviousLine, action::kPreviousLine},
      {keycode::kDown, action::kNextLine, action::kNextLine},
      {keycode::kPageUp, command(3003), command(3003)},
      {keycode::kPageDown, command(3005), command(3005)},
      {keycode::kCtrlEnd, action::kAfterLines, action::kAfterLines},
  };
  // The last code with an action is kCtrlEnd, 32, so the table has 33 codes from 0. The loop runs
  // on to 34 to reach past its end.
  constexpr uint16_t kTableCodes = 33;
  for (uint16_t code = 0; code < kTableCodes + 2; ++code) {
    // A code that is not listed in keys keeps 0, so an action that appears on an unlisted key
    // fails the test.
    int map0 = 0, map1 = 0;
    for (const auto& key : keys)
      if (key.code == code) map0 = key.map0, map1 = key.map1;
    EXPECT_EQ(KeyMapAction(0, code), map0) << "map 0, code " << code;
    EXPECT_EQ(KeyMapAction(1, code), map1) << "map 1, code " << code;
  }
  // The F3 of the two maps, as numbers: commands 3013 and 3015.
  EXPECT_EQ(KeyMapAction(0, keycode::kF1 + 2), 3353);
  // The low byte is the action and the high byte the command's offset from 3000: 25 + 15 * 256 =
  // 3865, and 25 + 13 * 256 = 3353 for the other map.
  EXPECT_EQ(KeyMapAction(1, keycode::kF1 + 2), 3865);
  // A map number outside the two maps, negative ones included, must answer 0 even for a key that
  // has an action in both.
  for (const int map : {2, -1}) EXPECT_EQ(KeyMapAction(map, keycode::kEnter), 0) << map;
}

TEST(ScreenKeys, CommandIdentifiersBecomeActions) {
  // The high byte is the distance from the start of the range: 1699 is 199 past 1500, so it gives
  // 16 | 199 << 8. It has room for 255, so 3907, which is 257 past 3650, comes round to 1.
  // Identifiers just outside a range, such as 1499, 1950, 3021 and 3102, give 0.
  const struct {
    uint16_t id;
    int action;
  } cases[] = {
      {1500, 16},         {1699, 16 | 199 << 8}, {1700, 15},          {1949, 15 | 249 << 8},
      {3000, 25},         {3013, 3353},          {3020, 25 | 20 << 8}, {3100, 25 | 100 << 8},
      {3101, 25 | 101 << 8}, {3600, 43},          {3649, 43 | 49 << 8}, {3650, 44},
      {3907, 44 | 1 << 8}, {1499, 0},            {1950, 0},           {3021, 0},
      {3102, 0},          {2000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandAction(c.id), c.action) << c.id;
}

}  // namespace
