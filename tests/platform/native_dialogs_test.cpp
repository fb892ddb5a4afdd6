// The real dialogs on the offscreen platform: message box, file dialogs, folder browser, popup menu.
#include <QAbstractButton>
#include <QApplication>
#include <algorithm>
#include <vector>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <QtTest/QTest>

#include "desktop/choosers.h"
#include "desktop/prompts.h"
#include "files/folders.h"
#include "kernel/text.h"
#include "os/native_path.h"
#include "platform/qt_window.h"
#include "window_fixture.h"

namespace {

using NativeDialogs = WindowTest;

// Runs `act` on the modal dialog of that type as soon as it is up (the box may first flush the queue).
template <typename Dialog>
void WhenShown(std::function<void(Dialog*)> act) {
  // The timer fires inside the nested event loop of the dialog, so it has to be armed before the
  // blocking call that opens it. When the active modal widget is missing or of another type, it
  // arms itself again, with no limit on the number of tries.
  QTimer::singleShot(5, [act] {
    if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget()))
      act(dialog);
    else
      WhenShown<Dialog>(act);
  });
}

void WhenMenuShown(std::function<void(QWidget*)> act) {
  // Qt tracks popups apart from modal widgets, so a menu has to be looked for with its own call.
  QTimer::singleShot(5, [act] {
    if (QWidget* popup = QApplication::activePopupWidget())
      act(popup);
    else
      WhenMenuShown(act);
  });
}

TEST_F(NativeDialogs, MessageBoxShowsTheKindsCaptionAndAnswersWithTheCatalogLetter) {
  QString title;
  // Capturing the local by reference works because MsgBox returns only after the box has been
  // answered.
  WhenShown<QMessageBox>([&title](QMessageBox* box) {
    title = box->windowTitle();
    box->button(QMessageBox::No)->click();
  });
  // The byte BF is the inverted question mark in Windows-1252.
  EXPECT_EQ(MsgBox("\xBFSeguro?"_t, ""_t, 5), 'N');
  EXPECT_EQ(title, QString::fromUtf8("Solicitud de Informaci\u00F3n"));

  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  EXPECT_EQ(MsgBox("Fin"_t, ""_t, 3), 'S');
}

TEST_F(NativeDialogs, TheButtonsAreInTheInterfacesLanguage) {
  struct ButtonsCase {
    int kind;
    std::vector<QString> captions;
  };
  const ButtonsCase cases[] = {
      {5, {QString::fromUtf8("S\u00ed"), "No"}},
      {2, {"Aceptar", "Cancelar"}},
      {4, {"Reintentar", "Cancelar"}},
  };
  for (const ButtonsCase& c : cases) {
    std::vector<QString> captions;
    WhenShown<QMessageBox>([&captions](QMessageBox* box) {
      for (QAbstractButton* button : box->buttons()) captions.push_back(button->text());
      // Each kind needs a button it really has, since button() gives null for a missing one. Kind
      // 5 has No and is answered with it; kinds 2 and 4 have none and are answered with Cancel.
      box->button(box->buttons().size() > 1 && box->button(QMessageBox::No) ? QMessageBox::No : QMessageBox::Cancel)->click();
    });
    MsgBox("?"_t, ""_t, c.kind);
    // The order of the buttons depends on the platform's layout, so both lists are sorted and only
    // the set of captions is compared.
    std::sort(captions.begin(), captions.end());
    std::vector<QString> expected = c.captions;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(captions, expected) << "kind " << c.kind;
  }
}

// The question before unsaved changes go: save, discard or stay, staying the default (Enter) and
// Esc's answer.
TEST_F(NativeDialogs, TheLossQuestionOffersToSaveAndCancelIsTheDefault) {
  std::vector<QString> captions;
  QString defaultButton;
  WhenShown<QMessageBox>([&](QMessageBox* box) {
    for (QAbstractButton* button : box->buttons()) captions.push_back(button->text());
    // A box without a default button leaves an empty string, so the comparison below fails instead
    // of a null pointer being read.
    defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
    // Escape comes last because it ends the box, and the captions must be read while the buttons
    // exist.
    QTest::keyClick(box, Qt::Key_Escape);
  });
  EXPECT_EQ(AskSaveDiscard("Posible perdida de datos. Por favor confirmar"_t), SaveChoice::Cancel);
  std::sort(captions.begin(), captions.end());
  EXPECT_EQ(captions, (std::vector<QString>{"Cancelar", "Descartar", "Guardar"}));
  EXPECT_EQ(defaultButton, "Cancelar");
  const struct {
    QMessageBox::StandardButton button;
    SaveChoice choice;
  } answers[] = {{QMessageBox::Save, SaveChoice::Save}, {QMessageBox::Discard, SaveChoice::Discard}};
  for (const auto& answer : answers) {
    WhenShown<QMessageBox>([&answer](QMessageBox* box) { box->button(answer.button)->click(); });
    EXPECT_EQ(AskSaveDiscard("?"_t), answer.choice);
  }
  // The key goes to the box and not to a chosen button, so the answer shows which one Enter
  // presses by default.
  WhenShown<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); });
  EXPECT_EQ(AskSaveDiscard("?"_t), SaveChoice::Cancel) << "Enter keeps the changes";
}

TEST_F(NativeDialogs, TheOpenDialogOffersTheFiltersAndAnswersTheChosenPath) {
  QTemporaryDir folder;
  QFile file(folder.filePath("VENTAS.PAN"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  QStringList filters;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    filters = dialog->nameFilters();
    dialog->selectFile(file.fileName());
    // QFileDialog declares accept() protected; calling it through QDialog, where it is public,
    // still reaches the override because it is virtual.
    static_cast<QDialog*>(dialog)->accept();
  });
  // The folder is copied into a string, so the later comparison uses the text as it was before the
  // dialog.
  const std::string before(CurrentFolder().view());
  const TextRef chosen = FileChooser(false, 2 | 0x80);
  EXPECT_EQ(Bytes(chosen), RuntimePath(file.fileName().toStdString()));
  EXPECT_EQ(filters, (QStringList{"Ficheros de Pantalla (*.PAN)", "Todos (*.*)"}));
  EXPECT_EQ(std::string(CurrentFolder().view()), before);  // flag 0x80 keeps the working folder
}

TEST_F(NativeDialogs, TheSaveDialogProposesTheNameAndAddsTheDefaultExtension) {
  QTemporaryDir folder;
  QString suffix;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    suffix = dialog->defaultSuffix();
    // This name already has its extension, so the default one is checked through the dialog's
    // suffix setting.
    dialog->selectFile(folder.filePath("NUEVO.PAN"));
    static_cast<QDialog*>(dialog)->accept();
  });
  const TextRef chosen = FileChooser(true, 2 | 0x80);
  EXPECT_EQ(suffix, "PAN");
  EXPECT_EQ(Bytes(chosen), RuntimePath(folder.filePath("NUEVO.PAN").toStdString()));
}

TEST_F(NativeDialogs, TheFolderBrowserStartsInTheGivenFolderAndCancelGivesNothing) {
  QTemporaryDir folder;
  // The folder is turned into the runtime's path form once, and serves both as the argument and as
  // the expected answer.
  const std::string start = RuntimePath(folder.path().toStdString());
  QString shown;
  WhenShown<QFileDialog>([&](QFileDialog* dialog) {
    // The directory is read before accepting, while it is still the one the browser opened in.
    shown = dialog->directory().absolutePath();
    static_cast<QDialog*>(dialog)->accept();
  });
  const TextRef chosen = FolderChooser(TextRef(start.data(), static_cast<uint16_t>(start.size())), "Carpeta"_t);
  EXPECT_EQ(shown, QDir(folder.path()).absolutePath());
  EXPECT_EQ(Bytes(chosen), start);

  // Cancelling must give an empty text even though a starting folder was passed.
  WhenShown<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
  EXPECT_EQ(Bytes(FolderChooser(TextRef(start.data(), static_cast<uint16_t>(start.size())), ""_t)), "");
}

TEST_F(NativeDialogs, ThePopupMenuAnswersTheChosenItemsNumber) {
  // The first Down highlights item 1 and the second item 2, "Renombrar", which Return then
  // chooses.
  WhenMenuShown([](QWidget* popup) {
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
  });
  const PixelPoint at{100, 100};
  EXPECT_EQ(PopupMenu(kNoWindow, "Borrar,Renombrar,Copiar"_t, &at), 2);
  WhenMenuShown([](QWidget* popup) { QTest::keyClick(popup, Qt::Key_Escape); });
  // Items count from 1, which leaves 0 free to mean that nothing was chosen.
  EXPECT_EQ(PopupMenu(kNoWindow, "Borrar,Renombrar"_t, &at), 0);
}

TEST_F(NativeDialogs, InputWaitingBeforeABoxIsDroppedOnlyWhenNoRuntimeWindowIsOpen) {
  QLineEdit stray;
  auto typeLater = [&stray] {
    // The event queue takes ownership of a posted event, so it is allocated with new and not
    // deleted here.
    QCoreApplication::postEvent(&stray, new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y"));
  };
  typeLater();
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  MsgBox("uno"_t, ""_t, 0);
  // Delivers anything still queued. Without this an empty field would prove nothing, as the key
  // might only be waiting.
  QCoreApplication::processEvents();
  EXPECT_EQ(stray.text(), "");

  // With this window open the same key press has to survive the box and reach the field.
  const WindowHandle window = WinCreate("KestrionStale"_t, "w"_t, 0, 0, 0, 100, 100, ClosingProc);
  typeLater();
  WhenShown<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
  MsgBox("dos"_t, ""_t, 0);
  QCoreApplication::processEvents();
  EXPECT_EQ(stray.text(), "y");
  WinDestroy(window);
}

}  // namespace
