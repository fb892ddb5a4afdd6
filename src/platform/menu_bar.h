// menu_bar.h - the menu bar of a top-level window: menus of commands that reach the window procedure.
//
// Choosing an item sends wm::kCommand to the window with the item's command in the low word and
// notification 0, as a push button would. With a menu bar the window's client area (where its
// controls sit and from which WinClientSize measures) begins below the bar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window.h"

struct MenuItemDef {
  std::string caption;   // Windows-1252
  uint16_t command = 0;
  bool enabled = true;
};

struct MenuDef {
  std::string caption;
  std::vector<MenuItemDef> items;
};

// Gives a top-level window its menu bar (replacing any earlier one). False for no window or a control.
bool MenuBarSet(WindowHandle window, const std::vector<MenuDef>& menus);
// Enables or disables every item of the window's menus with that command.
void MenuCommandEnable(WindowHandle window, uint16_t command, bool enable);
// False when the window's menus hold no enabled item with that command.
bool MenuCommandEnabled(WindowHandle window, uint16_t command);
// Gives the items with that command a key sequence ("Ctrl+Z") that chooses them from anywhere in
// the window, shown beside their captions.
void MenuCommandShortcut(WindowHandle window, uint16_t command, std::string_view keys);
