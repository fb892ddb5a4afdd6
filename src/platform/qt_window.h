// qt_window.h - the table behind WindowHandle: each window's widget, class, style and procedure.
//
// Inside the platform layer (and its tests) only: names Qt types.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <string>

#include "platform/window.h"

class QScrollBar;

struct WindowRecord {
  WindowHandle handle = kNoWindow;
  QPointer<QWidget> widget;
  QPointer<QWidget> client;         // top-level windows with a menu bar: the area below it
  std::string className;
  uint32_t style = 0;
  uint16_t id = 0;
  WindowProc proc = nullptr;
  WindowHandle parent = kNoWindow;  // controls: the window they sit in
  WindowHandle owner = kNoWindow;   // top-level windows: the window they are kept above
  bool pushed = false;              // push buttons: the highlight
  bool destroying = false;          // WinDestroy is under way
  std::array<QScrollBar*, 2> bars{};  // top-level windows: horizontal and vertical bar, made on demand
};

// Adds a record for `widget` (which the table then watches) and answers its new handle.
WindowHandle WindowTableAdd(QWidget* widget, WindowRecord record);
// The record of a live window, or null.
WindowRecord* WindowTableFind(WindowHandle window);
// The handle of a widget made by the table; kNoWindow for any other object.
WindowHandle WindowTableHandleOf(const QObject* object);
// Forgets the window (its widget is not touched).
void WindowTableRemove(WindowHandle window);
// The owned top-level windows of `owner`, oldest first.
std::vector<WindowHandle> WindowTableOwnedBy(WindowHandle owner);

// The widget of a live window, or null.
QWidget* WindowWidget(WindowHandle window);
// The widget holding the window's controls: the area below the menu bar of a window that has one,
// otherwise the window's widget. Client coordinates are this widget's.
QWidget* WindowClientWidget(WindowHandle window);

// Delivers a message to the window's procedure; `defaultReached` tells whether it reached
// WinDefaultProc (the window system's own handling is then still to be done).
intptr_t WindowDeliver(const WindowMessage& message, bool* defaultReached);
// True while a procedure runs: widgets are then deleted later, never under their own event.
bool WindowDispatching();
// Watches the widget's events and turns them into messages.
void WindowWatch(QWidget* widget);
// Places the scroll bars of a top-level window along its edges.
void WindowLayoutScrollBars(WindowRecord& record);
