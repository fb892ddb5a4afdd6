// label_qt_window.cpp - an empty Qt Widgets window with one line of text in a label: the least a
// window that shows any text pays beyond the empty window (the font configuration read, a font
// loaded and shaped, and the child widget's accessibility set up before the window is mapped).
#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  layout->addWidget(new QLabel(QStringLiteral("Kestrion")));
  window.resize(640, 480);
  window.show();
  return app.exec();
}
