// screen_keys.cpp - the key code, key class, key map and command code tables.
#include "screens/screen_keys.h"

#include "platform/window.h"

namespace {

// One column for each key code from 0 to 32, the last being keycode::kCtrlEnd. A higher key code
// needs a wider table.
constexpr int kKeyMapEntries = 33;
constexpr int kKeyMaps = 2;

// Row per key map, column per key code; 25 + 256 x n is the action of command 3000 + n.
constexpr int kKeyMapTable[kKeyMaps][kKeyMapEntries] = {
    {1, 0, 0, 21, 0, 0, 0, 0, 2, 1, 0, 19, 20, 3353, 3097, 4377, 1817, 3609, 2585, 2329, 4121, 4121, 32, 793, 0, 0,
     0, 0, 31, 1305, 0, 0, 22},
    {1, 0, 0, 21, 0, 0, 0, 0, 2, 1, 0, 19, 20, 3865, 0, 4377, 1817, 3609, 2585, 2329, 4121, 3865, 32, 793, 0, 0, 0,
     0, 31, 1305, 0, 0, 22},
};

constexpr uint16_t kVirtualKeyEF = 0xEF;

struct CommandRange {
  uint16_t first;
  uint16_t last;
  uint16_t group;
  uint16_t base;
};
constexpr CommandRange kCommandRanges[] = {
    {1500, 1699, 16, 1500}, {1700, 1949, 15, 1700}, {3000, 3020, 25, 3000},
    {3100, 3101, 25, 3000}, {3600, 3649, 43, 3600}, {3650, 0xFFFF, 44, 3650},
};

}  // namespace

uint16_t KeyCode(uint16_t virtualKey, bool shift, bool ctrl) {
  if (virtualKey == vk::kTab) return shift ? keycode::kShiftTab : keycode::kTab;
  // End without Ctrl has no case below and gives kNone.
  if (virtualKey == vk::kEnd && ctrl) return keycode::kCtrlEnd;
  // Covers F1 to F11; F3 becomes 11 + 2 = 13. F12 falls through to kNone.
  if (virtualKey >= vk::kF1 && virtualKey < vk::kF1 + 11) return static_cast<uint16_t>(keycode::kF1 + virtualKey - vk::kF1);
  switch (virtualKey) {
    case vk::kReturn: return keycode::kEnter;
    case vk::kEscape: return keycode::kEsc;
    case vk::kUp: return keycode::kUp;
    case vk::kPageUp: return keycode::kPageUp;
    case vk::kDown: return keycode::kDown;
    case vk::kPageDown: return keycode::kPageDown;
    case kVirtualKeyEF: return keycode::kKeyEF;
    default: return keycode::kNone;
  }
}

// Only the low byte is classified. Up is 12, backward (4) plus by line (8), so code 0x0316 gives
// 0x030C.
uint16_t KeyClass(uint16_t code) {
  const uint16_t high = code & 0xFF00;
  const uint16_t low = code & 0xFF;
  uint16_t bits = 0;
  switch (low) {
    case keycode::kEnter: case keycode::kTab: bits = 2; break;
    case keycode::kShiftTab: bits = 4; break;
    case keycode::kUp: bits = 12; break;
    case keycode::kPageUp: bits = 0x14; break;
    case keycode::kDown: bits = 10; break;
    case keycode::kPageDown: bits = 0x12; break;
    case keycode::kCtrlEnd: bits = 0x40; break;
    case keycode::kEsc: bits = 0x20; break;
    default: bits = low >= keycode::kF1 && low <= keycode::kF11 ? 1 : 0; break;
  }
  return high | bits;
}

int KeyMapAction(int map, uint16_t code) {
  if (map < 0 || map >= kKeyMaps || code >= kKeyMapEntries) return 0;
  // For F3, code 13, map 0 holds 3353 = 25 + 256 x 13, which is command 3013; map 1 holds 3865,
  // command 3015.
  return kKeyMapTable[map][code];
}

int CommandAction(uint16_t id) {
  for (const CommandRange& range : kCommandRanges)
    if (id >= range.first && id <= range.last) return range.group | (((id - range.base) & 0xFF) << 8);
  return 0;
}
