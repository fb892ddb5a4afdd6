// menu_list_qt_window.cpp - what the designer's main window shows at start-up, built straight on Qt:
// the same six menus and their items, a one-column list of the demo's files with the designer's
// grid lines, at the designer's size on the default font. The share of the designer's start-up
// that Qt itself takes for these widgets (fonts, text layout, menu bar, item view), without the
// runtime, the window layer or the dictionary.
#include <QApplication>
#include <QMenuBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>

namespace {

struct Menu {
  const char* caption;
  std::initializer_list<const char*> items;
};

const Menu kMenus[] = {
    {"Fichero", {"Ver", "New", "Abrir", "Informe", "Comprobar aplicaci\u00f3n", "Save", "Salvar como", "Undo", "Redo"}},
    {"Pantalla", {"Ver", "New", "Abrir", "Informe", "Save", "Salvar como", "Importar de html", "Vista previa"}},
    {"Documentos", {"Ver", "New", "Abrir", "Save", "Salvar como"}},
    {"Procedimientos", {"Ver", "New", "Abrir", "Save", "Salvar como"}},
    {"Selecci\u00f3n de App.", {"Ver", "New", "Abrir"}},
    {"Ayuda", {"Ayuda", "'Acerca de'"}},
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Kestrion File Structure (ABDICC)");
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new QMenuBar(&window);
  layout->setMenuBar(bar);
  for (const Menu& menu : kMenus) {
    QMenu* added = bar->addMenu(QString::fromUtf8(menu.caption));
    for (const char* item : menu.items) added->addAction(QString::fromUtf8(item));
  }
  auto* files = new QTreeWidget(&window);
  files->setHeaderLabels({"File Name"});
  files->setRootIsDecorated(false);
  files->setStyleSheet("QTreeView::item { border-right: 1px solid #a0a0c0; border-bottom: 1px solid #a0a0c0; }");
  for (const char* name : {"clientes", "articulos", "facturas", "*"}) new QTreeWidgetItem(files, {name});
  layout->addWidget(files, 0, Qt::AlignLeft | Qt::AlignTop);
  layout->addStretch(1);
  window.resize(744, 637);
  window.show();
  return app.exec();
}
