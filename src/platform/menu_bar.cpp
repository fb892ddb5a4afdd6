// menu_bar.cpp - menu bars on Qt: a QMenuBar above a client widget that holds the controls.
#include "platform/menu_bar.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// The command number is kept on each action so that items can be found by command.
constexpr const char* kCommandProperty = "kestrionCommand";

// Looks at direct children only, so a menu bar deeper inside the client area is not mistaken for
// the window's own.
QMenuBar* BarOf(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  return widget ? widget->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

// Visits every action with the command, so a command that appears in several menus is changed in
// all of them. Without a menu bar nothing is visited.
template <typename Visit>
void ForEachAction(WindowHandle window, uint16_t command, Visit visit) {
  QMenuBar* bar = BarOf(window);
  if (!bar) return;
  for (QMenu* menu : bar->findChildren<QMenu*>())
    for (QAction* action : menu->actions())
      if (action->property(kCommandProperty).toInt() == command) visit(action);
}

}  // namespace

bool MenuBarSet(WindowHandle window, const std::vector<MenuDef>& menus) {
  WindowRecord* record = WindowTableFind(window);
  // Only known windows without a parent can take a menu bar.
  if (!record || record->parent != kNoWindow) return false;
  QWidget* widget = record->widget;
  // The client is made once and kept, so a later call replaces only the bar and leaves the
  // client's controls alone.
  if (!record->client) {
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* client = new QWidget(widget);
    layout->addWidget(client, 1);
    record->client = client;
  }
  // The old bar goes first, so that BarOf finds just one. Its menus and actions go with it, which
  // means enabled states and shortcuts set by command must be set again. Deleting null does
  // nothing.
  delete BarOf(window);
  auto* bar = new QMenuBar(widget);
  widget->layout()->setMenuBar(bar);
  for (const MenuDef& def : menus) {
    QMenu* menu = bar->addMenu(ToQString(def.caption));
    // The handle is captured, not the widget, and looked up again when the menu opens, as the
    // window may be gone by then.
    QObject::connect(menu, &QMenu::aboutToShow, [window] {
      if (WinExists(window)) WindowDeliver({window, wm::kInitMenu, 0, 0}, nullptr);
    });
    for (const MenuItemDef& item : def.items) {
      QAction* action = menu->addAction(ToQString(item.caption));
      action->setProperty(kCommandProperty, int{item.command});
      action->setEnabled(item.enabled);
      // Copied because the item belongs to the caller's list, which need not outlive this call,
      // while the handler runs much later.
      const uint16_t command = item.command;
      QObject::connect(action, &QAction::triggered, [window, command] {
        if (WinExists(window)) WindowDeliver({window, wm::kCommand, command, 0}, nullptr);
      });
    }
  }
  // Lays the window out now, so the client already has its place below the bar when this returns.
  widget->layout()->activate();
  return true;
}

void MenuCommandEnable(WindowHandle window, uint16_t command, bool enable) {
  ForEachAction(window, command, [enable](QAction* action) { action->setEnabled(enable); });
}

// True if at least one action with the command is enabled; false when none carries it.
bool MenuCommandEnabled(WindowHandle window, uint16_t command) {
  bool enabled = false;
  ForEachAction(window, command, [&enabled](QAction* action) { enabled = enabled || action->isEnabled(); });
  return enabled;
}

void MenuCommandShortcut(WindowHandle window, uint16_t command, std::string_view keys) {
  // The shortcut is set on every action found, so the bar must already be in place when this is
  // called.
  ForEachAction(window, command, [keys](QAction* action) { action->setShortcut(QKeySequence(ToQString(keys))); });
}
