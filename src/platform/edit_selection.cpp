// edit_selection.cpp - edit selections, limits and needed widths on QLineEdit and QPlainTextEdit.
#include "platform/edit_selection.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// QLineEdit keeps this many pixels free on either side of its text, and one more for the caret.
constexpr int kLineEditTextMargin = 2;
constexpr int kCaretWidth = 1;

// A multi-line edit keeps one character per line break where its text has CR LF: positions of
// the widget and offsets of the text differ by the line breaks before them.
int OffsetOf(const QString& plain, int position) {
  // Each line feed before the position adds one for its CR. In "a\nb" the widget's position 2 (the
  // b) has one break before it and gives offset 3, its place in "a\r\nb".
  return position + static_cast<int>(plain.left(position).count(QLatin1Char('\n')));
}

// Inverse of OffsetOf, found by walking the text until the offset is reached. An offset between CR
// and LF lands after the break: in "a\nb" offset 2 gives position 2, as does offset 3. An offset
// past the end stops at the text's size, and 0 or less gives 0.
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
    // A single-line edit has no line breaks, so offsets are used as they are. setSelection wants a
    // length, not an end: 2 to 5 becomes start 2, length 3.
    const int last = end < 0 ? static_cast<int>(line->text().size()) : end;
    line->setSelection(start, last - start);
  } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    const QString plain = text->toPlainText();
    // textCursor hands out a copy, so the moves below show in the edit only once setTextCursor
    // gives it back.
    QTextCursor cursor = text->textCursor();
    // The first move sets anchor and caret together. The second keeps the anchor, which leaves the
    // range selected with the caret at its end, so the order matters.
    cursor.setPosition(PositionOf(plain, start));
    cursor.setPosition(end < 0 ? static_cast<int>(plain.size()) : PositionOf(plain, end), QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
  }
}

PixelPoint EditSelection(WindowHandle edit) {
  QWidget* widget = WindowWidget(edit);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    // QLineEdit answers -1 for the selection start when nothing is selected, so the caret has to
    // be reported separately.
    if (!line->hasSelectedText()) return {line->cursorPosition(), line->cursorPosition()};
    return {line->selectionStart(), line->selectionEnd()};
  }
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
    // The plain text has one line feed per break, the form OffsetOf counts in. The cursor's start
    // is the smaller end whichever way the selection was made.
    const QString plain = text->toPlainText();
    const QTextCursor cursor = text->textCursor();
    return {OffsetOf(plain, cursor.selectionStart()), OffsetOf(plain, cursor.selectionEnd())};
  }
  return {};
}

PixelPoint EditCaretScreenPoint(WindowHandle edit) {
  QWidget* widget = WindowWidget(edit);
  if (!widget) return {};
  // The fallback for windows without a multi-line caret: y equal to the height is the lower left
  // corner.
  QPoint below(0, widget->height());
  if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
    below = text->viewport()->mapTo(widget, text->cursorRect().bottomLeft());
  // cursorRect is relative to the viewport, which the frame and margins shift within the edit. The
  // point is therefore mapped to the widget first and to the screen here.
  const QPoint global = widget->mapToGlobal(below);
  return {global.x(), global.y()};
}

bool EditUndoAvailable(WindowHandle edit, bool redo) {
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  // The cast gives null for a missing window as well as for a single-line edit, so both answer
  // false.
  return text && (redo ? text->document()->isRedoAvailable() : text->document()->isUndoAvailable());
}

bool EditUndo(WindowHandle edit, bool redo) {
  // This check also proves that the window is a multi-line edit, which is why the cast below is
  // used without a null test.
  if (!EditUndoAvailable(edit, redo)) return false;
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  if (redo) text->redo();
  else text->undo();
  return true;
}

void EditReplace(WindowHandle edit, int start, int end, std::string_view replacement) {
  auto* text = qobject_cast<QPlainTextEdit*>(WindowWidget(edit));
  if (!text) return;
  // Both offsets refer to the text before the change, so it is read once, ahead of the insertion.
  const QString plain = text->toPlainText();
  QTextCursor cursor(text->document());  // not the edit's own: its caret stays
  cursor.setPosition(PositionOf(plain, start));
  cursor.setPosition(PositionOf(plain, end), QTextCursor::KeepAnchor);
  // insertText first removes what the cursor has selected; with start equal to end it only
  // inserts.
  cursor.insertText(FromSystemLines(replacement));
}

void EditLimitSet(WindowHandle edit, int maximum) {
  // 32767 is QLineEdit's default limit. Lowering the limit also cuts off text already in the edit
  // that is longer.
  if (auto* line = qobject_cast<QLineEdit*>(WindowWidget(edit))) line->setMaxLength(maximum > 0 ? maximum : 32767);
}

int EditWidthFor(WindowHandle edit, int characters) {
  const auto* line = qobject_cast<const QLineEdit*>(WindowWidget(edit));
  if (!line) return 0;
  const QFontMetrics metrics = line->fontMetrics();
  const int count = std::max(characters, 0);
  // The wider of two estimates is taken, as a font's average character can be wider than its zero.
  // For 10 characters with zeros 7 pixels wide and an average of 8, this is 80 and not 70.
  const int digits = std::max(metrics.horizontalAdvance(QString(count, QLatin1Char('0'))), metrics.averageCharWidth() * count);
  const QMargins text = line->textMargins();
  const QMargins contents = line->contentsMargins();
  const int inner = digits + 2 * kLineEditTextMargin + kCaretWidth + text.left() + text.right() + contents.left() +
                    contents.right();
  // The frame around it, as the style draws it (what QLineEdit's own size hint adds).
  QStyleOptionFrame option;
  option.initFrom(line);
  // A frameless edit must report line width 0, or the style would add room for a border that is
  // not drawn.
  option.lineWidth = line->hasFrame() ? line->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, line) : 0;
  option.midLineWidth = 0;
  option.state |= QStyle::State_Sunken;
  // Only the width is used; the font height merely completes the size the style asks for.
  return line->style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, metrics.height()), line).width();
}
