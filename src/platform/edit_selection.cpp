// edit_selection.cpp - edit selections and limits on QLineEdit and QPlainTextEdit.
#include "platform/edit_selection.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "platform/qt_window.h"

void EditSelectionSet(WindowHandle edit, int start, int end) {
  QWidget* widget = WindowWidget(edit);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const int last = end < 0 ? static_cast<int>(line->text().size()) : end;
    line->setSelection(start, last - start);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end < 0 ? text->document()->characterCount() - 1 : end, QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
  }
}

PixelPoint EditSelection(WindowHandle edit) {
  QWidget* widget = WindowWidget(edit);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
    return {line->selectionStart(), line->selectionEnd()};
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    const QTextCursor cursor = text->textCursor();
    return {cursor.selectionStart(), cursor.selectionEnd()};
  }
  return {};
}

void EditLimitSet(WindowHandle edit, int maximum) {
  if (auto* line = qobject_cast<QLineEdit*>(WindowWidget(edit))) line->setMaxLength(maximum > 0 ? maximum : 32767);
}
