// screen_keys_test.cpp - key codes, key classes, key maps and command codes.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "screens/screen_keys.h"

namespace {

TEST(ScreenKeys, VirtualKeysBecomeKeyCodes) {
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
  const struct {
    uint16_t code, bits;
  } cases[] = {{0, 2},     {9, 2},     {8, 4},        {22, 12},  {23, 0x14}, {28, 10},    {29, 0x12},
               {32, 0x40}, {3, 0x20},  {11, 1},       {21, 1},   {4, 0},     {0x0309, 0x0302}, {0x1A16, 0x1A0C}};
  for (const auto& c : cases) EXPECT_EQ(KeyClass(c.code), c.bits) << c.code;
}

TEST(ScreenKeys, KeyMapsTurnKeyCodesIntoActions) {
  const struct {
    int map;
    uint16_t code;
    int action;
  } cases[] = {
      {0, 0, 1},      {0, 3, 21},     {0, 8, 2},      {0, 9, 1},      {0, 11, 19},    {0, 12, 20},
      {0, 13, 3353},  {1, 13, 3865},  {0, 14, 3097},  {1, 14, 0},     {0, 15, 4377},  {0, 16, 1817},
      {0, 17, 3609},  {0, 18, 2585},  {0, 19, 2329},  {0, 20, 4121},  {0, 21, 4121},  {1, 21, 3865},
      {0, 22, 32},    {0, 23, 793},   {0, 28, 31},    {0, 29, 1305},  {0, 32, 22},    {0, 4, 0},
      {0, 33, 0},     {2, 0, 0},      {-1, 0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(KeyMapAction(c.map, c.code), c.action) << c.map << " " << c.code;
}

TEST(ScreenKeys, CommandIdentifiersBecomeActions) {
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
