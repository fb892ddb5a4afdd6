// list_view_look.cpp - list view colours through the palette, grid lines through a style sheet.
#include "platform/list_view_look.h"

#include <QTreeWidget>

#include "platform/qt_window.h"

namespace {

QColor ToQColor(RgbColour colour) { return QColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF); }

}  // namespace

void ListViewSetLook(WindowHandle view, RgbColour text, RgbColour background, bool gridLines) {
  auto* widget = qobject_cast<QTreeWidget*>(WindowWidget(view));
  if (!widget) return;
  QPalette palette = widget->palette();
  for (QPalette::ColorRole role : {QPalette::Base, QPalette::AlternateBase, QPalette::Window})
    palette.setColor(role, ToQColor(background));
  palette.setColor(QPalette::Text, ToQColor(text));
  palette.setColor(QPalette::WindowText, ToQColor(text));
  // The chosen row stands out in the system's dark selection colour whatever the background.
  palette.setColor(QPalette::Highlight, QColor(0x30, 0x50, 0xA0));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
  widget->setStyleSheet(gridLines ? QStringLiteral("QTreeView::item { border-right: 1px solid #a0a0c0; "
                                                   "border-bottom: 1px solid #a0a0c0; } "
                                                   "QTreeView::item:selected { background: #3050a0; color: white; }")
                                  : QString());
}
