// window_table.cpp - the table of live windows, their handles and their relations.
#include <QObject>
#include <algorithm>
#include <unordered_map>

#include "platform/qt_window.h"

namespace {

// Pointers to the records stay valid while other windows are added or removed, and end when their
// own entry is erased.
std::unordered_map<WindowHandle, WindowRecord> gWindows;
// The way back from a widget to its handle, needed by the event filter and by WinChildren. The
// address serves only as a key and is not followed.
std::unordered_map<const QObject*, WindowHandle> gHandles;
// Handles only count upwards and are not given out again, so a handle kept after its window is
// gone does not come to name a newer one.
WindowHandle gNextHandle = 1;

}  // namespace

WindowHandle WindowTableAdd(QWidget* widget, WindowRecord record) {
  record.handle = gNextHandle++;
  record.widget = widget;
  gHandles[widget] = record.handle;
  const WindowHandle handle = record.handle;
  gWindows.emplace(handle, std::move(record));
  // Watching starts last, when both maps know the widget; the filter ignores objects without a
  // handle.
  WindowWatch(widget);
  return handle;
}

WindowRecord* WindowTableFind(WindowHandle window) {
  auto found = gWindows.find(window);
  // A record may outlive its widget. Once the pointer is null the window counts as gone, so
  // callers need not test the widget of a record they get.
  if (found == gWindows.end() || found->second.widget.isNull()) return nullptr;
  return &found->second;
}

WindowHandle WindowTableHandleOf(const QObject* object) {
  auto found = gHandles.find(object);
  return found == gHandles.end() ? kNoWindow : found->second;
}

void WindowTableRemove(WindowHandle window) {
  auto found = gWindows.find(window);
  if (found == gWindows.end()) return;
  // Searched by handle, because the record's widget pointer may already be null and could not
  // serve as the key. The widget itself is not touched.
  for (auto it = gHandles.begin(); it != gHandles.end(); ++it) {
    if (it->second == window) {
      gHandles.erase(it);
      break;
    }
  }
  gWindows.erase(found);
}

std::vector<WindowHandle> WindowTableOwnedBy(WindowHandle owner) {
  std::vector<WindowHandle> owned;
  for (const auto& [handle, record] : gWindows)
    if (record.owner == owner && owner != kNoWindow) owned.push_back(handle);
  // The map has no useful order; sorting by handle puts the windows in the order they were added.
  std::sort(owned.begin(), owned.end());
  return owned;
}

QWidget* WindowWidget(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  return record ? record->widget.data() : nullptr;
}

// The separate client area when the window has one, otherwise the widget itself. Null only when
// the window does not exist.
QWidget* WindowClientWidget(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return nullptr;
  return record->client ? record->client.data() : record->widget.data();
}

bool WinExists(WindowHandle window) { return WindowTableFind(window) != nullptr; }

WindowHandle WinParent(WindowHandle control) {
  WindowRecord* record = WindowTableFind(control);
  return record ? record->parent : kNoWindow;
}

std::vector<WindowHandle> WinChildren(WindowHandle window) {
  std::vector<WindowHandle> children;
  QWidget* widget = WindowClientWidget(window);
  if (!widget) return children;
  // Controls are children of the window's widget in the order they were made, which is the tab order.
  for (QObject* child : widget->children()) {
    WindowHandle handle = WindowTableHandleOf(child);
    // The widget's children can include objects that are no controls, such as layouts and the
    // window's scroll bars; these have no handle and drop out.
    if (handle != kNoWindow && WinParent(handle) == window) children.push_back(handle);
  }
  return children;
}

// When several controls share an id, the first in tab order is found.
WindowHandle WinChildById(WindowHandle window, uint16_t id) {
  for (WindowHandle child : WinChildren(window))
    if (WinControlId(child) == id) return child;
  return kNoWindow;
}

uint16_t WinControlId(WindowHandle control) {
  WindowRecord* record = WindowTableFind(control);
  return record ? record->id : 0;
}
