// window_create.cpp - window classes, creating windows and controls, destroying them.
#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QScreen>
#include <QTreeWidget>
#include <QWindow>
#include <map>

#include "os/case_lookup.h"
#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// Class name to default procedure. WinClassRegister stores WinDefaultProc in place of a null, so
// WinCreateWindow can use the value found without testing it.
std::map<std::string, WindowProc, std::less<>> gClasses;

// WinClassRegister refuses these names and WinCreateControl accepts no others, so a name is never
// both kinds. The comparison is case-sensitive: "Edit" is not a control class.
bool IsControlClass(std::string_view name) {
  return name == kClassEdit || name == kClassButton || name == kClassStatic || name == kClassListBox ||
         name == kClassListView;
}

// The multiline branch returns early, so the password, alignment and digits-only styles affect
// single-line edits only.
QWidget* MakeEdit(QWidget* parent, std::string_view text, uint32_t style) {
  if (style & ws::kEditMultiline) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setPlainText(ToQString(text));
    edit->setReadOnly(style & ws::kEditReadOnly);
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    return edit;
  }
  auto* edit = new QLineEdit(ToQString(text), parent);
  edit->setReadOnly(style & ws::kEditReadOnly);
  // A read-only edit is drawn on the window's background, so that it does not look editable.
  if (style & ws::kEditReadOnly) {
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    edit->setPalette(palette);
  }
  if (style & ws::kEditPassword) edit->setEchoMode(QLineEdit::Password);
  // Right wins when both alignment bits are set: style 0x0003 gives a right-aligned edit.
  if (style & ws::kEditRight) edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  else if (style & ws::kEditCenter) edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  // The pattern also matches an empty text, so the field can be cleared. A validator restricts
  // what the user types, not text set by the program; the edit owns it and deletes it.
  if (style & ws::kEditNumber)
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
  return edit;
}

// Expects a class that passed IsControlClass: whatever is none of the first four falls through to
// the list view at the end.
QWidget* MakeControl(QWidget* parent, std::string_view className, std::string_view text, uint32_t style) {
  if (className == kClassEdit) return MakeEdit(parent, text, style);
  // The low four bits are one number, not separate flags. Owner-draw, 0x000B, contains the bit
  // 0x0002, so a plain bit test would turn it into a check box; compared as a whole, it becomes a
  // push button below.
  if (className == kClassButton && (style & 0xF) == ws::kButtonCheckBox) return new QCheckBox(ToQString(text), parent);
  if (className == kClassButton) {
    auto* button = new QPushButton(ToQString(text), parent);
    button->setAutoDefault(false);
    if ((style & 0xF) == ws::kButtonDefault) button->setDefault(true);
    // A bitmap button's text names its picture file; a file that does not load keeps the text.
    if (style & ws::kButtonBitmap) {
      const QPixmap picture(QString::fromStdString(NativeFileName(text)));
      if (!picture.isNull()) {
        button->setIcon(QIcon(picture));
        button->setIconSize(picture.size());
        button->setText(QString());
      }
    }
    return button;
  }
  if (className == kClassStatic) {
    auto* label = new QLabel(ToQString(text), parent);
    // Otherwise the label would guess the format and render a text such as "<b>x</b>" as markup.
    label->setTextFormat(Qt::PlainText);
    if (style & ws::kStaticRight) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
  }
  if (className == kClassListBox) return new QListWidget(parent);
  auto* view = new QTreeWidget(parent);
  view->setRootIsDecorated(false);
  // A new tree widget starts with one column; dropping it leaves only the columns added later.
  view->setColumnCount(0);
  view->setAllColumnsShowFocus(true);
  view->header()->setSectionsMovable(true);
  return view;
}

// The commands a control reports to the window it sits in.
void ConnectCommands(QWidget* widget, WindowHandle control, WindowHandle parent, uint16_t id) {
  // Captures handles rather than the widget, because a signal can still arrive while the control
  // is being torn down; once its record is gone the notification is dropped.
  auto command = [control, parent, id](uint16_t notification) {
    if (!WinExists(control)) return;
    // The notification is widened before the shift and lands above the id: id 5 with kEditChange
    // (0x0300) gives wParam 0x03000005.
    WindowMessage message{parent, wm::kCommand, id | (uint64_t{notification} << 16), control};
    WindowDeliver(message, nullptr);
  };
  // This cast matches push buttons and check boxes alike. A label matches no branch and reports
  // nothing.
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(button, &QAbstractButton::clicked, [command] { command(wn::kClicked); });
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // textChanged also fires when the program sets the text, so a kCommand handler that writes to
    // the edit is called again.
    QObject::connect(line, &QLineEdit::textChanged, [command] { command(wn::kEditChange); });
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    QObject::connect(text, &QPlainTextEdit::textChanged, [command] { command(wn::kEditChange); });
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    QObject::connect(list, &QListWidget::currentRowChanged, [command] { command(wn::kListSelect); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [command] { command(wn::kListDoubleClick); });
  } else if (auto* view = qobject_cast<QTreeWidget*>(widget)) {
    QObject::connect(view, &QTreeWidget::itemDoubleClicked, [command] { command(wn::kListDoubleClick); });
    // A click makes the row current before selecting it, an arrow key selects it first: the move is
    // told once the current row is also the selected one, whichever of the two comes last.
    const auto selectionMoved = [view, command] {
      if (view->currentItem() && view->currentItem()->isSelected()) command(wn::kListSelect);
    };
    QObject::connect(view, &QTreeWidget::currentItemChanged, selectionMoved);
    QObject::connect(view, &QTreeWidget::itemSelectionChanged, selectionMoved);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(view, &QTreeWidget::customContextMenuRequested, [view, command](const QPoint& at) {
      QTreeWidgetItem* item = view->itemAt(at);
      if (item)
        view->setCurrentItem(item);
      else
        view->clearSelection();
      // Sent after the selection has moved. If the row was not yet current and selected,
      // setCurrentItem has already caused a kListSelect, so the handler sees that one first.
      command(wn::kListRightClick);
    });
  }
}

// Windows made by the table are deleted under the table's control, and children go with them.
void Delete(QWidget* widget) {
  // Hidden at once, because deletion may wait for the event loop. During dispatch the widget's own
  // event handler may still be on the stack, and deleting it there would return into a freed
  // object.
  widget->hide();
  if (WindowDispatching())
    widget->deleteLater();
  else
    delete widget;
}

// Depth first, each window before what belongs to it. A window A with controls 1 and 2, owning B
// with control 3, gives A, 1, 2, B, 3; WinDestroy notifies in this order.
void CollectDescendants(WindowHandle window, std::vector<WindowHandle>& out) {
  out.push_back(window);
  for (WindowHandle child : WinChildren(window)) CollectDescendants(child, out);
  for (WindowHandle owned : WindowTableOwnedBy(window)) CollectDescendants(owned, out);
}

}  // namespace

bool WinClassRegister(std::string_view name, WindowProc proc) {
  if (name.empty() || IsControlClass(name)) return false;
  // Registering a name again replaces its procedure for later windows; existing ones keep the
  // procedure copied into their record.
  gClasses[std::string(name)] = proc ? proc : WinDefaultProc;
  return true;
}

bool WinClassKnown(std::string_view name) { return IsControlClass(name) || gClasses.count(name) > 0; }

WindowHandle WinCreateWindow(std::string_view className, std::string_view title, uint32_t style, int x, int y,
                             int width, int height, WindowHandle owner, WindowProc proc) {
  auto found = gClasses.find(className);
  // Control classes are never in the map, so they fail here too. Qt cannot construct a widget
  // before the application object exists.
  if (found == gClasses.end() || !QApplication::instance()) return kNoWindow;
  auto* widget = new QWidget(nullptr, Qt::Window | Qt::Dialog);
  widget->setWindowTitle(ToQString(title));
  widget->setAttribute(Qt::WA_DeleteOnClose, false);
  widget->setFocusPolicy(Qt::StrongFocus);
  WindowRecord record;
  record.className = std::string(className);
  record.style = style;
  record.proc = proc ? proc : found->second;
  record.owner = WinExists(owner) ? owner : kNoWindow;
  // The record must be in the table before WinMove and WinSend, which reach the window through its
  // handle.
  const WindowHandle handle = WindowTableAdd(widget, std::move(record));
  if (QWidget* ownerWidget = WindowWidget(owner)) {
    widget->winId();  // the native window must exist to be kept above its owner
    if (widget->windowHandle() && ownerWidget->window()->windowHandle())
      widget->windowHandle()->setTransientParent(ownerWidget->window()->windowHandle());
  }
  WinMove(handle, x, y, width, height);
  // A modal window blocks input to every other window, whether or not a window manager runs.
  if (style & ws::kModal) widget->setWindowModality(Qt::ApplicationModal);
  if (style & ws::kDisabled) widget->setEnabled(false);
  WinSend(handle, wm::kCreate);
  // The kCreate handler may destroy the window, and so may handlers run by showing it, hence a
  // check before and after.
  if (WinExists(handle) && (style & ws::kVisible)) WinShowWindow(handle, ShowMode::Normal);
  return WinExists(handle) ? handle : kNoWindow;
}

WindowHandle WinCreateControl(WindowHandle parent, std::string_view className, std::string_view text,
                              uint32_t style, int x, int y, int width, int height, uint16_t id) {
  QWidget* parentWidget = WindowClientWidget(parent);
  if (!parentWidget || !IsControlClass(className)) return kNoWindow;
  QWidget* widget = MakeControl(parentWidget, className, text, style);
  widget->setGeometry(x, y, width, height);
  // Without the tab-stop style a control still takes the focus by a click; the next line excludes
  // labels altogether.
  widget->setFocusPolicy((style & ws::kTabStop) ? Qt::StrongFocus : Qt::ClickFocus);
  if (className == kClassStatic) widget->setFocusPolicy(Qt::NoFocus);
  if (style & ws::kDisabled) widget->setEnabled(false);
  WindowRecord record;
  record.className = std::string(className);
  record.style = style;
  record.id = id;
  record.proc = WinDefaultProc;
  record.parent = parent;
  const WindowHandle handle = WindowTableAdd(widget, std::move(record));
  // Connected only now because the commands carry the handle; the initial text, already set,
  // therefore raises no kEditChange.
  ConnectCommands(widget, handle, parent, id);
  // A new child is stacked above its siblings and would cover the parent's scroll bars.
  if (WindowRecord* parentRecord = WindowTableFind(parent)) {
    for (QScrollBar* bar : parentRecord->bars)
      if (bar) bar->raise();
  }
  WinSend(handle, wm::kCreate);
  // The widget pointer may be dangling if kCreate destroyed the control, so the handle is checked
  // first. Hiding explicitly keeps an invisible control hidden when its parent is shown.
  if (WinExists(handle)) widget->setVisible(style & ws::kVisible);
  return WinExists(handle) ? handle : kNoWindow;
}

void WinDestroy(WindowHandle window) {
  WindowRecord* record = WindowTableFind(window);
  // A kDestroy handler that calls WinDestroy again, on this window or one going with it, returns
  // here.
  if (!record || record->destroying) return;
  // Copied because the record is removed before the widget is deleted; the QPointer turns null if
  // the widget goes earlier.
  QPointer<QWidget> widget = record->widget;
  std::vector<WindowHandle> going;
  CollectDescendants(window, going);
  // All are marked before the first message goes out, and the records stay until every handler has
  // run.
  for (WindowHandle handle : going)
    if (WindowRecord* goingRecord = WindowTableFind(handle)) goingRecord->destroying = true;
  for (WindowHandle handle : going) WinSend(handle, wm::kDestroy);
  std::vector<QPointer<QWidget>> ownedWidgets;
  for (WindowHandle handle : going) {
    WindowRecord* record = WindowTableFind(handle);
    // Owned top-level windows have no parent widget, so Qt does not delete them with this window;
    // controls go with their parent and are not collected.
    if (record && handle != window && record->parent == kNoWindow) ownedWidgets.push_back(record->widget);
    WindowTableRemove(handle);
  }
  for (const QPointer<QWidget>& owned : ownedWidgets)
    if (owned) Delete(owned);
  if (widget) Delete(widget);
}
