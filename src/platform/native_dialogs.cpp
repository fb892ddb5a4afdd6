// native_dialogs.cpp - message boxes, file dialogs, the folder browser and popup menus on Qt.
#include "platform/native_dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>

#include "desktop/error_box.h"
#include "kernel/error_text.h"
#include "kernel/messages.h"
#include "kernel/pool.h"
#include "kernel/result_codes.h"
#include "os/dialog_host.h"
#include "os/native_path.h"
#include "platform/choice_window.h"
#include "platform/program_follow.h"
#include "platform/qt_text.h"
#include "platform/qt_window.h"
#include "platform/runtime_windows.h"

namespace {

// Paths cross the dialog host in the runtime's form (backslashes, Windows-1252).
QString NativeQPath(std::string_view runtimePath) { return QString::fromStdString(NativePath(runtimePath)); }

// The current runtime window owns the dialogs shown while it is open; otherwise the active window
// (the designer's main window), so that the box stays over it.
QWidget* CurrentOwner() {
  if (QWidget* runtime = WindowWidget(WinTop())) return runtime;
  return QApplication::activeWindow();
}

// The buttons in the interface's language.
void ButtonCaptions(QMessageBox& box) {
  static const struct {
    QMessageBox::StandardButton button;
    const char* caption;
  } kCaptions[] = {{QMessageBox::Ok, "Aceptar"},
                   {QMessageBox::Cancel, "Cancelar"},
                   {QMessageBox::Yes, "S\u00ed"},
                   {QMessageBox::No, "No"},
                   {QMessageBox::Retry, "Reintentar"},
                   {QMessageBox::Save, "Guardar"},
                   {QMessageBox::Discard, "Descartar"}};
  for (const auto& entry : kCaptions)
    if (QAbstractButton* button = box.button(entry.button)) button->setText(QString::fromUtf8(entry.caption));
}

BoxAnswer QtMessageBox(std::string_view text, std::string_view caption, int kind) {
  using B = QMessageBox;
  struct Look { B::Icon icon; B::StandardButtons buttons; };
  static const Look looks[] = {
      {B::Information, B::Ok},         {B::Warning, B::Ok},           {B::Information, B::Ok | B::Cancel},
      {B::Critical, B::Ok},            {B::Critical, B::Retry | B::Cancel},
      {B::Information, B::Yes | B::No}, {B::Information, B::Yes | B::No | B::Cancel},
      {B::Warning, B::Save | B::Discard | B::Cancel},
  };
  const Look look = kind >= 0 && kind <= kBoxSaveDiscardCancel ? looks[kind] : Look{B::NoIcon, B::Ok};
  QMessageBox box(look.icon, ToQString(caption), ToQString(text), look.buttons, CurrentOwner());
  box.setTextFormat(Qt::PlainText);
  ButtonCaptions(box);
  // Enter on the question before unsaved changes go keeps them.
  if (kind == kBoxSaveDiscardCancel) box.setDefaultButton(B::Cancel);
  switch (box.exec()) {
    case B::Ok: return BoxAnswer::Ok;
    case B::Cancel: return BoxAnswer::Cancel;
    case B::Yes: return BoxAnswer::Yes;
    case B::No: return BoxAnswer::No;
    case B::Retry: return BoxAnswer::Retry;
    case B::Save: return BoxAnswer::Save;
    case B::Discard: return BoxAnswer::Discard;
    default: return BoxAnswer::None;
  }
}

// The chosen path in runtime form. A path holding a character that Windows-1252 cannot hold is
// refused with a box naming it (any narrowed form would name another file), and the dialog is
// shown again.
bool HeldChoice(QFileDialog& dialog, std::string& chosen) {
  const QString native = dialog.selectedFiles().first();
  if (RuntimePathExact(native.toStdString(), chosen)) return true;
  PoolScope scope;
  ErrorTextParts parts = ErrorTextPartsNow();
  parts.moduleName = {};
  const std::string shown = FromQString(native);
  parts.detail = shown;
  const ErrorBoxContent box = ErrorBoxCompose(rc::kBadStringType, parts, MsgText("0012"_t).view(), ErrorBoxErrorTitle().view());
  QtMessageBox(box.text, box.title, box.kind);
  return false;
}

// "Ficheros de Pantalla (*.PAN)" with "*.PAN": the toolkit reads the patterns from the last brackets.
QString FilterEntry(const FileFilter& filter) {
  const QString description = ToQString(filter.description);
  const QString pattern = ToQString(filter.pattern);
  if (description.endsWith(QLatin1Char('(') + pattern + QLatin1Char(')'))) return description;
  return description + QStringLiteral(" (") + pattern + QLatin1Char(')');
}

bool QtFileDialog(const FileDialogRequest& request, std::string& chosen) {
  QFileDialog dialog;
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::ReadOnly, false);
  dialog.setDirectory(QDir::currentPath());
  QStringList filters;
  for (const FileFilter& filter : request.filters) filters << FilterEntry(filter);
  dialog.setNameFilters(filters);
  if (!request.defaultExtension.empty()) dialog.setDefaultSuffix(ToQString(request.defaultExtension));
  // A proposed pattern only narrows the list, which the filter already does; a proposed name is offered.
  if (request.proposedName.find_first_of("*?") == std::string::npos) dialog.selectFile(ToQString(request.proposedName));
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    if (HeldChoice(dialog, chosen)) return true;
  return false;
}

bool QtFolderBrowser(std::string_view start, std::string_view title, std::string& chosen) {
  QFileDialog dialog(CurrentOwner(), ToQString(title), NativeQPath(start));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly, true);
  while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
    if (HeldChoice(dialog, chosen)) return !chosen.empty();
  return false;
}

int QtPopupMenu(WindowHandle owner, const std::vector<std::string>& items, const PixelPoint* at) {
  QWidget* ownerWidget = WindowWidget(owner);
  if (ownerWidget) {
    ownerWidget->window()->raise();
    ownerWidget->window()->activateWindow();
  }
  QMenu menu(ownerWidget);
  for (size_t i = 0; i < items.size(); ++i) menu.addAction(ToQString(items[i]))->setData(static_cast<int>(i + 1));
  const QPoint position = at ? QPoint(at->x, at->y) : QCursor::pos();
  QAction* chosen = menu.exec(position);
  return chosen ? chosen->data().toInt() : 0;
}

bool RuntimeWindowOpen() { return WinTop() != kNoWindow; }

// Swallows keyboard and mouse input while the queue is flushed.
class InputSwallower : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: case QEvent::KeyRelease: case QEvent::ShortcutOverride:
      case QEvent::MouseButtonPress: case QEvent::MouseButtonRelease: case QEvent::MouseButtonDblClick:
      case QEvent::Wheel:
        return true;
      default:
        return false;
    }
  }
};

void DiscardPendingInput() {
  InputSwallower swallower;
  qApp->installEventFilter(&swallower);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  qApp->removeEventFilter(&swallower);
}

}  // namespace

void NativeDialogsInstall() {
  DialogHost host;
  host.messageBox = QtMessageBox;
  host.fileDialog = QtFileDialog;
  host.folderBrowser = QtFolderBrowser;
  host.popupMenu = QtPopupMenu;
  host.choiceBox = ChoiceWindowRun;
  host.runtimeWindowOpen = RuntimeWindowOpen;
  host.discardPendingInput = DiscardPendingInput;
  host.followProgram = ProgramFollow;
  DialogHostInstall(host);
}
