// window_state.cpp - texts, visibility, enabling, focus, geometry and scroll bars of windows.
#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// Only the parent counts: a window that has an owner but no parent is still top-level.
bool IsTopLevel(const WindowRecord& record) { return record.parent == kNoWindow; }


int ScrollBarThickness() { return QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent); }

// Finds scroll bar 0 (horizontal) or 1 (vertical) of a top-level window and creates it only when
// `make` is set. Null means a control, an unknown window, another bar number, or a bar not made
// yet. The window's widget is the parent and deletes the bar with itself.
QScrollBar* Bar(WindowHandle window, int bar, bool make) {
  WindowRecord* record = WindowTableFind(window);
  if (!record || !IsTopLevel(*record) || bar < 0 || bar > 1) return nullptr;
  if (!record->bars[bar] && make) {
    auto* scrollBar = new QScrollBar(bar == 0 ? Qt::Horizontal : Qt::Vertical, record->widget);
    scrollBar->hide();
    // Without this a click on the bar could take the keyboard from the control that has it.
    scrollBar->setFocusPolicy(Qt::NoFocus);
    const uint32_t code = bar == 0 ? wm::kHScroll : wm::kVScroll;
    // The handle is captured, not the record, so WindowDeliver looks the window up afresh each
    // time. The signal comes for changes made by the program as well as by the user, and the
    // message carries the new value in wParam.
    QObject::connect(scrollBar, &QScrollBar::valueChanged, [window, code](int value) {
      WindowDeliver({window, code, static_cast<uint64_t>(value), 0}, nullptr);
    });
    record->bars[bar] = scrollBar;
  }
  return record->bars[bar];
}

}  // namespace

// Puts the bars along the bottom and right edges and leaves the corner free when both show. In a
// window of 400x300 with bars 16 thick, the horizontal one is 384 wide at y 284 and the vertical
// one 284 high at x 384.
void WindowLayoutScrollBars(WindowRecord& record) {
  if (!IsTopLevel(record)) return;
  const int thickness = ScrollBarThickness();
  const QSize size = record.widget->size();
  QScrollBar* horizontal = record.bars[0];
  QScrollBar* vertical = record.bars[1];
  // isHidden tells whether the bar itself was hidden; isVisible would also be false for a shown
  // bar in a window not yet on the screen.
  const bool showH = horizontal && !horizontal->isHidden();
  const bool showV = vertical && !vertical->isHidden();
  if (showH) horizontal->setGeometry(0, size.height() - thickness, size.width() - (showV ? thickness : 0), thickness);
  if (showV) vertical->setGeometry(size.width() - thickness, 0, thickness, size.height() - (showH ? thickness : 0));
}

// A top-level window answers with its title whatever its widget class. Controls are then tried
// class by class, and one that matches none, like an unknown window, gives an empty text.
std::string WinTextGet(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return {};
  QWidget* widget = record->widget;
  if (IsTopLevel(*record)) return FromQString(widget->windowTitle());
  if (auto* line = qobject_cast<QLineEdit*>(widget)) return FromQString(line->text());
  // Multi-line text goes through ToSystemLines on the way out and FromSystemLines on the way in,
  // so the two calls have to stay a pair.
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) return ToSystemLines(text->toPlainText());
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return FromQString(button->text());
  if (auto* label = qobject_cast<QLabel*>(widget)) return FromQString(label->text());
  return {};
}

// Tests the same classes in the same order as WinTextGet, so a text set here is read back from the
// same place. Other widgets are left alone.
void WinTextSet(WindowHandle window, std::string_view text) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return;
  QWidget* widget = record->widget;
  if (IsTopLevel(*record)) widget->setWindowTitle(ToQString(text));
  else if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setText(ToQString(text));
  else if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->setPlainText(FromSystemLines(text));
  else if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(ToQString(text));
  else if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(ToQString(text));
}

void WinShowWindow(WindowHandle window, ShowMode mode) {
  QWidget* widget = WindowWidget(window);
  if (!widget) return;
  switch (mode) {
    case ShowMode::Hide: widget->hide(); break;
    // A window shown takes the keyboard, whether or not a window manager would give it.
    case ShowMode::Normal:
      widget->showNormal();
      // Only a window of its own can be activated; a control is merely shown.
      if (widget->isWindow()) widget->activateWindow();
      break;
    case ShowMode::Maximised:
      widget->showMaximized();
      if (widget->isWindow()) widget->activateWindow();
      break;
    case ShowMode::NoActivate:
      // The attribute stays on the widget afterwards. Normal and Maximised still activate the
      // window, because they ask for it explicitly.
      widget->setAttribute(Qt::WA_ShowWithoutActivating, true);
      widget->show();
      break;
  }
}

// False as well when the widget is shown but a window around it is hidden.
bool WinIsVisible(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  return widget && widget->isVisible();
}

bool WinIsMaximised(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  return widget && widget->isMaximized();
}

// Disabling a top-level window also makes EventBridge turn down its close requests, until it is
// enabled again.
void WinEnable(WindowHandle window, bool enable) {
  if (QWidget* widget = WindowWidget(window)) widget->setEnabled(enable);
}

bool WinIsEnabled(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  return widget && widget->isEnabled();
}

// Only schedules the painting, which happens when events are next processed; several calls before
// that are merged.
void WinRepaint(WindowHandle window) {
  if (QWidget* widget = WindowWidget(window)) widget->update();
}

void WinFocus(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  if (!widget) return;
  // The window around the control comes first: focus set in an inactive window takes effect only
  // once that window becomes active.
  widget->window()->raise();
  widget->window()->activateWindow();
  widget->setFocus(Qt::OtherFocusReason);
}

void WinFocusable(WindowHandle window, bool focusable) {
  if (QWidget* widget = WindowWidget(window)) widget->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
}

// Qt remembers the focus widget of a window even while it is inactive, so this works for such
// windows too. kNoWindow is the answer when the focus lies on the window itself or on a widget
// that is not in the table.
WindowHandle WinFocusedChild(WindowHandle window) {
  QWidget* widget = WindowWidget(window);
  QWidget* focused = widget ? widget->focusWidget() : nullptr;
  const WindowHandle handle = focused ? WindowTableHandleOf(focused) : kNoWindow;
  return handle != window ? handle : kNoWindow;
}

void WinRaise(WindowHandle window) {
  if (QWidget* widget = WindowWidget(window)) widget->raise();
}

// A control's rectangle is relative to its parent. For a top-level window pos() includes the frame
// but the geometry's size does not, so the frame is added: a widget of 400x300 with extras of 8
// and 32 gives 408x332.
PixelRect WinRect(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return {};
  const QRect geometry = record->widget->geometry();
  if (!IsTopLevel(*record)) return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
  const PixelPoint extra = WinFrameExtra(false);
  const QPoint position = record->widget->pos();
  return {position.x(), position.y(), geometry.width() + extra.x, geometry.height() + extra.y};
}

// The counterpart of WinRect: a top-level size includes the frame, and the same extras are taken
// off again. Passing WinRect's result back therefore keeps the size.
void WinMove(WindowHandle window, int x, int y, int width, int height) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return;
  QWidget* widget = record->widget;
  if (!IsTopLevel(*record)) {
    widget->setGeometry(x, y, width, height);
    return;
  }
  const PixelPoint extra = WinFrameExtra(false);
  widget->move(x, y);
  // A size smaller than the frame would come out zero or negative, so at least one pixel is left.
  widget->resize(std::max(width - extra.x, 1), std::max(height - extra.y, 1));
  // A hidden window lays out its menu bar and client area only when shown; controls are placed
  // in the client area before that, so it takes its size now.
  if (record->client && widget->layout()) widget->layout()->setGeometry(QRect(QPoint(), widget->size()));
}

// The bars lie over the client area and do not shrink it, so their thickness is taken off here. A
// size too small for them becomes 0.
PixelPoint WinClientSize(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  if (!record) return {};
  const QWidget* client = WindowClientWidget(window);
  PixelPoint size{client->width(), client->height()};
  if (WinScrollBarVisible(window, 1)) size.x -= ScrollBarThickness();
  if (WinScrollBarVisible(window, 0)) size.y -= ScrollBarThickness();
  return {std::max(size.x, 0), std::max(size.y, 0)};
}

// The point comes back unchanged when the window does not exist.
PixelPoint WinClientToScreen(WindowHandle window, PixelPoint point) {
  QWidget* widget = WindowClientWidget(window);
  if (!widget) return point;
  const QPoint global = widget->mapToGlobal(QPoint(point.x, point.y));
  return {global.x(), global.y()};
}

// The extras are computed from the style's metrics and not measured, so they are known before a
// window is shown. A border of 4 and a caption of 24 give 8 across and 32 down; a menu with a font
// height of 15 adds 21 more.
PixelPoint WinFrameExtra(bool menu) {
  QStyle* style = QApplication::style();
  const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  const int caption = style->pixelMetric(QStyle::PM_TitleBarHeight);
  const int menuBar = menu ? QFontMetrics(QApplication::font()).height() + 6 : 0;
  return {2 * border, 2 * border + caption + menuBar};
}

// Gives only the size of the available area, not where it begins; without a screen the result is
// empty.
PixelPoint ScreenWorkArea() {
  QScreen* screen = QApplication::primaryScreen();
  if (!screen) return {};
  const QRect area = screen->availableGeometry();
  return {area.width(), area.height()};
}

PixelPoint MousePosition() {
  const QPoint position = QCursor::pos();
  return {position.x(), position.y()};
}

void WinScrollBarShow(WindowHandle window, int bar, bool show) {
  // `show` doubles as the permission to create, so hiding a bar that was never made creates
  // nothing.
  QScrollBar* scrollBar = Bar(window, bar, show);
  if (!scrollBar) return;
  scrollBar->setVisible(show);
  if (show) scrollBar->raise();
  // The other bar's length depends on whether this one shows, so both are laid out again. The
  // record exists here, since Bar found it.
  WindowLayoutScrollBars(*WindowTableFind(window));
}

bool WinScrollBarVisible(WindowHandle window, int bar) {
  QScrollBar* scrollBar = Bar(window, bar, false);
  return scrollBar && !scrollBar->isHidden();
}

// Creates the bar if needed but leaves it hidden, so a range can be set before the bar is shown.
// If the current value falls outside the new range, Qt moves it inside and the window gets a
// scroll message.
void WinScrollRangeSet(WindowHandle window, int bar, int minimum, int maximum) {
  if (QScrollBar* scrollBar = Bar(window, bar, true)) scrollBar->setRange(minimum, maximum);
}

// x holds the minimum and y the maximum.
PixelPoint WinScrollRange(WindowHandle window, int bar) {
  QScrollBar* scrollBar = Bar(window, bar, false);
  return scrollBar ? PixelPoint{scrollBar->minimum(), scrollBar->maximum()} : PixelPoint{};
}

int WinScrollPos(WindowHandle window, int bar) {
  QScrollBar* scrollBar = Bar(window, bar, false);
  return scrollBar ? scrollBar->value() : 0;
}

// Qt keeps the position within the range. A changed value runs the window's procedure before this
// call returns; an unchanged one sends nothing.
void WinScrollPosSet(WindowHandle window, int bar, int position) {
  if (QScrollBar* scrollBar = Bar(window, bar, true)) scrollBar->setValue(position);
}
