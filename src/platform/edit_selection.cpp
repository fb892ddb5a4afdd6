// edit_selection.cpp - edit selections and limits on QLineEdit and QPlainTextEdit.
#include "platform/edit_selection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// A multi-line edit keeps one character per line break where its text has CR LF: positions of
// the widget and offsets of the text differ by the line breaks before them.
int OffsetOf(const QString& plain, int position) {
  return position + static_cast<int>(plain.left(position).count(QLatin1Char('\n')));
}

int PositionOf(const QString& plain, int offset) {
  int position = 0;
  for (int reached = 0; position < plain.size() && reached < offset; ++position)
    reached += plain[position] == QLatin1Char('\n') ? 2 : 1;
  return position;
}

}  // namespace

void EditSelectionSet(WindowHandle edit, int start, int end) {
  QWidget* widget = WindowWidget(edit);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    const int last = end < 0 ? static_cast<int>(line->text().size()) : end;
    line->setSelection(start, last - start);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString plain = text->toPlainText();
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(PositionOf(plain, start));
    cursor.setPosition(end < 0 ? static_cast<int>(plain.size()) : PositionOf(plain, end), QTextCursor::KeepAnchor);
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
    const QString plain = text->toPlainText();
    const QTextCursor cursor = text->textCursor();
    return {OffsetOf(plain, cursor.selectionStart()), OffsetOf(plain, cursor.selectionEnd())};
  }
  return {};
}

PixelPoint EditCaretScreenPoint(WindowHandle edit) {
  QWidget* widget = WindowWidget(edit);
  if (!widget) return {};
  QPoint below(0, widget->height());
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
    below = text->viewport()->mapTo(widget, text->cursorRect().bottomLeft());
  const QPoint global = widget->mapToGlobal(below);
  return {global.x(), global.y()};
}

bool EditUndoAvailable(WindowHandle edit, bool redo) {
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  return text && (redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable());
}

bool EditUndo(WindowHandle edit, bool redo) {
  if (!EditUndoAvailable(edit, redo)) return false;
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  if (redo) text->redo();
  else text->undo();
  return true;
}

void EditReplace(WindowHandle edit, int start, int end, std::string_view replacement) {
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  if (!text) return;
  const QString plain = text->toPlainText();
  QTextCursor cursor(text->document());  // not the edit's own: its caret stays
  cursor.setPosition(PositionOf(plain, start));
  cursor.setPosition(PositionOf(plain, end), QTextCursor::KeepAnchor);
  cursor.insertText(FromSystemLines(replacement));
}

void EditLimitSet(WindowHandle edit, int maximum) {
  if (auto* line = qobject_cast<QLineEdit*>(WindowWidget(edit))) line->setMaxLength(maximum > 0 ? maximum : 32767);
}
