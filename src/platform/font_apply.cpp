// font_apply.cpp - the system font, the fixed-pitch font and created fonts given to windows.
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

void WinSetStockFont(WindowHandle window, StockFont font) {
  QWidget* widget = WindowWidget(window);
  if (!widget) return;
  // The fixed-pitch font stands where the OEM character set's font stood: every cell equally wide.
  widget->setFont(font == StockFont::System ? QApplication::font() : QFontDatabase::systemFont(QFontDatabase::FixedFont));
  widget->update();
}

void WinSetFont(WindowHandle window, const FontSpec& spec) {
  QWidget* widget = WindowWidget(window);
  if (!widget) return;
  QFont font(ToQString(spec.face));
  font.setPixelSize(std::max(spec.height, 1));
  // Weights run from 100 to 900 as in the font record; 0 means the normal weight.
  if (spec.weight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(spec.weight, 100, 900)));
  if (spec.width > 0) {
    const int natural = QFontMetrics(font).averageCharWidth();
    if (natural > 0) font.setStretch(std::clamp(100 * spec.width / natural, 1, 4000));
  }
  widget->setFont(font);
  widget->update();
}

PixelPoint SystemFontMetrics() {
  const QFontMetrics metrics(QApplication::font());
  return {metrics.averageCharWidth(), metrics.height()};
}

int SystemFontTextWidth(std::string_view text) {
  return QFontMetrics(QApplication::font()).horizontalAdvance(ToQString(text));
}

int WinTextWidth(WindowHandle window, std::string_view text) {
  const QWidget* widget = WindowWidget(window);
  return widget ? widget->fontMetrics().horizontalAdvance(ToQString(text)) : 0;
}
