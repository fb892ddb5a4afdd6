// window_events.cpp - toolkit events become messages for the window procedures; sending, posting, pumping.
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <utility>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// One delivery in progress: whether its procedure chain ended in WinDefaultProc.
struct DispatchFrame {
  WindowHandle window = kNoWindow;
  bool defaultReached = false;
};
DispatchFrame* gFrame = nullptr;
int gDispatchDepth = 0;
bool gQuitSeen = false;

const QEvent::Type kPostedType = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kQuitType = static_cast<QEvent::Type>(QEvent::registerEventType());

class PostedMessage : public QEvent {
 public:
  explicit PostedMessage(const WindowMessage& message) : QEvent(kPostedType), message_(message) {}
  const WindowMessage& message() const { return message_; }

 private:
  WindowMessage message_;
};

uint16_t VirtualKey(const QKeyEvent& key) {
  const int k = key.key();
  if ((k >= Qt::Key_0 && k <= Qt::Key_9) || (k >= Qt::Key_A && k <= Qt::Key_Z)) return static_cast<uint16_t>(k);
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return static_cast<uint16_t>(vk::kF1 + (k - Qt::Key_F1));
  switch (k) {
    case Qt::Key_Shift: return vk::kShift;
    case Qt::Key_Control: return vk::kControl;
    case Qt::Key_Backspace: return vk::kBack;
    case Qt::Key_Tab: case Qt::Key_Backtab: return vk::kTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vk::kReturn;
    case Qt::Key_Escape: return vk::kEscape;
    case Qt::Key_Space: return vk::kSpace;
    case Qt::Key_PageUp: return vk::kPageUp;
    case Qt::Key_PageDown: return vk::kPageDown;
    case Qt::Key_End: return vk::kEnd;
    case Qt::Key_Home: return vk::kHome;
    case Qt::Key_Left: return vk::kLeft;
    case Qt::Key_Up: return vk::kUp;
    case Qt::Key_Right: return vk::kRight;
    case Qt::Key_Down: return vk::kDown;
    case Qt::Key_Insert: return vk::kInsert;
    case Qt::Key_Delete: return vk::kDelete;
    default: return 0;
  }
}

// The character a key types: its text's first character, or with Ctrl and a key from "@" to "_"
// the control character 0-31 (Ctrl+] types 29), as the keyboard of the system this runtime comes
// from types them. kTypesNothing when the key types nothing.
constexpr uint16_t kTypesNothing = 0xFFFF;
uint16_t TypedCharacter(const QKeyEvent& key) {
  const int k = key.key();
  if ((key.modifiers() & Qt::ControlModifier) && k >= Qt::Key_At && k <= Qt::Key_Underscore)
    return static_cast<uint16_t>(k - Qt::Key_At);
  const QString typed = key.text();
  const std::string narrow = typed.isEmpty() ? std::string() : FromQString(typed.left(1));
  return narrow.empty() ? kTypesNothing : static_cast<unsigned char>(narrow[0]);
}

// True when the message reached the window system's own handling.
bool DeliverDefaulted(WindowHandle window, uint32_t code, uint64_t wParam, int64_t lParam = 0) {
  bool defaultReached = false;
  WindowDeliver({window, code, wParam, lParam}, &defaultReached);
  return defaultReached;
}

// A key goes to the window that has it, as a key-down and then, for a typed character, a character
// message. What the procedures leave to the default is handled by the widget itself, and the key
// stops there: it is not offered to the windows around it.
bool FilterKeyPress(QObject* object, WindowHandle window, QKeyEvent* key) {
  bool passOn = true;
  const int64_t held = (key->modifiers() & Qt::ControlModifier) ? wm::kKeyWithControl : 0;
  if (uint16_t virtualKey = VirtualKey(*key)) passOn = DeliverDefaulted(window, wm::kKeyDown, virtualKey, held);
  const uint16_t typed = TypedCharacter(*key);
  if (passOn && typed != kTypesNothing && WinExists(window)) passOn = DeliverDefaulted(window, wm::kChar, typed);
  if (passOn && WinExists(window)) object->event(key);
  key->accept();
  return true;
}

bool FilterKeyRelease(QObject* object, WindowHandle window, QKeyEvent* key) {
  const uint16_t virtualKey = VirtualKey(*key);
  if ((!virtualKey || DeliverDefaulted(window, wm::kKeyUp, virtualKey)) && WinExists(window)) object->event(key);
  key->accept();
  return true;
}

class EventBridge : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    const WindowHandle window = WindowTableHandleOf(object);
    if (window == kNoWindow || !WinExists(window)) return false;
    switch (event->type()) {
      case QEvent::Close:
        // The procedure decides: the default destroys the window, anything else keeps it. A window
        // disabled by the modal window above it takes no close request: the modal window's loop
        // runs on the stack of one of its handlers, which must not find it gone.
        event->ignore();
        if (static_cast<QWidget*>(object)->isEnabled()) WindowDeliver({window, wm::kClose, 0, 0}, nullptr);
        return true;
      case QEvent::KeyPress:
        return FilterKeyPress(object, window, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        return FilterKeyRelease(object, window, static_cast<QKeyEvent*>(event));
      case QEvent::FocusIn:
        WindowDeliver({window, wm::kSetFocus, 0, 0}, nullptr);
        return false;
      case QEvent::FocusOut:
        WindowDeliver({window, wm::kKillFocus, 0, 0}, nullptr);
        return false;
      case QEvent::Resize:
        if (WindowRecord* record = WindowTableFind(window)) {
          WindowLayoutScrollBars(*record);
          // Posted: the client area below a menu bar takes its new size only after this event.
          if (record->parent == kNoWindow) WinPost(window, wm::kSize);
        }
        return false;
      default:
        if (event->type() == kPostedType) {
          WindowDeliver(static_cast<PostedMessage*>(event)->message(), nullptr);
          return true;
        }
        return false;
    }
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() != kQuitType) return QObject::event(event);
    gQuitSeen = true;
    return true;
  }
};

EventBridge& Bridge() {
  static EventBridge* bridge = new EventBridge;  // lives as long as the process
  return *bridge;
}

}  // namespace

void WindowWatch(QWidget* widget) { widget->installEventFilter(&Bridge()); }

bool WindowDispatching() { return gDispatchDepth > 0; }

intptr_t WindowDeliver(const WindowMessage& message, bool* defaultReached) {
  WindowRecord* record = WindowTableFind(message.window);
  if (defaultReached) *defaultReached = false;
  if (!record) return 0;
  DispatchFrame frame{message.window, false};
  DispatchFrame* outer = std::exchange(gFrame, &frame);
  ++gDispatchDepth;
  const intptr_t result = record->proc(message);
  --gDispatchDepth;
  gFrame = outer;
  if (defaultReached) *defaultReached = frame.defaultReached;
  return result;
}

WindowProc WinSetProc(WindowHandle window, WindowProc proc) {
  WindowRecord* record = WindowTableFind(window);
  if (!record || !proc) return nullptr;
  return std::exchange(record->proc, proc);
}

intptr_t WinCallProc(WindowProc previous, const WindowMessage& message) {
  return previous ? previous(message) : WinDefaultProc(message);
}

intptr_t WinDefaultProc(const WindowMessage& message) {
  if (gFrame && gFrame->window == message.window) gFrame->defaultReached = true;
  if (message.code == wm::kClose) WinDestroy(message.window);
  return 0;
}

intptr_t WinSend(WindowHandle window, uint32_t code, uint64_t wParam, int64_t lParam) {
  return WindowDeliver({window, code, wParam, lParam}, nullptr);
}

bool WinPost(WindowHandle window, uint32_t code, uint64_t wParam, int64_t lParam) {
  QWidget* widget = WindowWidget(window);
  if (!widget) return false;
  QCoreApplication::postEvent(widget, new PostedMessage({window, code, wParam, lParam}));
  return true;
}

bool PumpDispatch(bool wait) {
  QCoreApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
  // Windows destroyed by the procedures just run are deleted now that their events are over.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return std::exchange(gQuitSeen, false);
}

void PumpPostQuit() { QCoreApplication::postEvent(&Bridge(), new QEvent(kQuitType)); }
