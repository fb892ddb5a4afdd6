// empty_qt_window.cpp - an empty Qt Widgets window: the least a Qt Widgets program does before its
// first window is on screen, which the designer's whole start-up is measured against.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(640, 480);
  window.show();
  return app.exec();
}
