// screen_keys.h - keys, key codes, key classes, key maps and command codes of screen windows.
//
// A virtual key becomes a key code; a key code becomes an action code through the current key map
// (_KEYMAP 0 or 1); a command identifier from a menu, accelerator or button becomes an action code
// with a group in the low byte and the identifier's offset in its range in the high byte.
#pragma once

#include <cstdint>

// Key codes.
namespace keycode {
inline constexpr uint16_t kEnter = 0;
inline constexpr uint16_t kEsc = 3;
inline constexpr uint16_t kNone = 4;  // no action
inline constexpr uint16_t kKeyEF = 6;
inline constexpr uint16_t kShiftTab = 8;
inline constexpr uint16_t kTab = 9;
inline constexpr uint16_t kF1 = 11;
inline constexpr uint16_t kF11 = 21;
inline constexpr uint16_t kUp = 22;
inline constexpr uint16_t kPageUp = 23;
inline constexpr uint16_t kDown = 28;
inline constexpr uint16_t kPageDown = 29;
inline constexpr uint16_t kCtrlEnd = 32;
}  // namespace keycode

// Action codes with a fixed meaning.
namespace action {
inline constexpr int kNextField = 1;
inline constexpr int kPreviousField = 2;
inline constexpr int kMessage35041 = 18;
inline constexpr int kHelp = 19;          // F1
inline constexpr int kReloadField = 20;
inline constexpr int kEscape = 21;
inline constexpr int kAfterLines = 22;
inline constexpr int kMessage35040 = 23;  // + 256 x the message's parameter
inline constexpr int kTypedCommand = 24;
inline constexpr int kCommand = 25;       // + 256 x (command - 3000)
inline constexpr int kCloseAsked = 28;
inline constexpr int kStay = 30;
inline constexpr int kNextLine = 31;
inline constexpr int kPreviousLine = 32;
inline constexpr int kDisplayOrderField = 38;
inline constexpr int kEndOfScreen = 64;
inline constexpr int kFocusGained = 91;
inline constexpr int kFocusLost = 92;
inline constexpr int kEditChanged = 94;
inline constexpr int kActivated = 95;

// An action code carries its group in the low byte and, for commands, the command's offset in
// its range in the high byte.
inline constexpr int Group(int code) { return code & 0xFF; }
inline constexpr int Command(int code) { return code >> 8; }
}  // namespace action

// The key code of a virtual key, with Shift and Ctrl as held.
uint16_t KeyCode(uint16_t virtualKey, bool shift, bool ctrl);
// The key class bits of a key code (its high byte passed through): 1 function key, 2 forward,
// 4 backward, 8 by line, 0x10 by page, 0x20 cancel, 0x40 to the end.
uint16_t KeyClass(uint16_t code);
// The key classes that end a form or screen by accepting it: forward, to the end.
inline constexpr uint16_t kAcceptingKeyClasses = 2 | 0x40;
// Whether the key code ends a form by accepting it.
inline bool KeyAccepts(uint16_t code) { return (KeyClass(code) & kAcceptingKeyClasses) != 0; }
// _LASTKEY before a key has ended a field.
inline constexpr int16_t kLastKeyNone = 4;
// The action of a key code in key map `map` (0 for no action, a map or code beyond the table).
int KeyMapAction(int map, uint16_t code);
// The action of a command identifier; 0 for an identifier outside the ranges.
int CommandAction(uint16_t id);
// Identifiers of commands with a meaning of their own.
inline constexpr uint16_t kCommandOk = 3100;
inline constexpr uint16_t kCommandFirst = 3000;
