// window_lists.cpp - push-button highlight, check boxes, list boxes and report-style list views.
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>

#include "platform/qt_text.h"
#include "platform/qt_window.h"

namespace {

// Null comes back for an unknown or destroyed window as well as for a widget of another class, so
// one pointer test in each function below covers both cases.
template <typename Widget>
Widget* As(WindowHandle window) {
  return qobject_cast<Widget*>(WindowWidget(window));
}

}  // namespace

// The state goes into the record as well as the widget, because Qt changes a button's down state
// by itself while the mouse presses it. ButtonPushed reads the record and so sees only what was
// set here.
void ButtonSetPushed(WindowHandle button, bool pushed) {
  WindowRecord* record = WindowTableFind(button);
  auto* push = As<QPushButton>(button);
  if (!record || !push) return;
  record->pushed = pushed;
  push->setDown(pushed);
}

bool ButtonPushed(WindowHandle button) {
  WindowRecord* record = WindowTableFind(button);
  return record && record->pushed;
}

void ButtonSetChecked(WindowHandle checkBox, bool checked) {
  if (auto* box = As<QCheckBox>(checkBox)) box->setChecked(checked);
}

bool ButtonChecked(WindowHandle checkBox) {
  auto* box = As<QCheckBox>(checkBox);
  return box && box->isChecked();
}

// Returns the row of the new entry, or -1 when the window is no list box. Constructing the item
// with the list as its parent appends it and hands it over to the list.
int ListBoxAdd(WindowHandle list, std::string_view text) {
  auto* widget = As<QListWidget>(list);
  if (!widget) return -1;
  auto* item = new QListWidgetItem(ToQString(text), widget);
  // The grid height is above 0 only after ListBoxRowHeight set one; rows added later then take the
  // same height as the earlier ones.
  if (widget->gridSize().height() > 0) item->setSizeHint(QSize(-1, widget->gridSize().height()));
  return widget->count() - 1;
}

int ListBoxCount(WindowHandle list) {
  auto* widget = As<QListWidget>(list);
  return widget ? widget->count() : 0;
}

// Gives -1 both for a list without a current row and for a window that is no list box.
int ListBoxSelected(WindowHandle list) {
  auto* widget = As<QListWidget>(list);
  return widget ? widget->currentRow() : -1;
}

void ListBoxSelect(WindowHandle list, int row) {
  if (auto* widget = As<QListWidget>(list)) widget->setCurrentRow(row);
}

void ListBoxRowHeight(WindowHandle list, int height) {
  auto* widget = As<QListWidget>(list);
  if (!widget) return;
  widget->setUniformItemSizes(true);
  // The height kept in the grid size is what ListBoxAdd reads back for later rows; the loop below
  // handles the rows already there.
  widget->setGridSize(QSize(-1, height));
  for (int row = 0; row < widget->count(); ++row) widget->item(row)->setSizeHint(QSize(-1, height));
}

void ListViewColumnAdd(WindowHandle view, std::string_view caption, int width, bool rightAligned) {
  auto* widget = As<QTreeWidget>(view);
  if (!widget) return;
  const int column = widget->columnCount();
  widget->setColumnCount(column + 1);
  QTreeWidgetItem* header = widget->headerItem();
  header->setText(column, ToQString(caption));
  header->setTextAlignment(column, rightAligned ? Qt::AlignRight : Qt::AlignLeft);
  widget->setColumnWidth(column, width);
  // The alignment is remembered in the header itself, where ListViewCellSet looks it up for each
  // cell it writes.
  widget->headerItem()->setData(column, Qt::UserRole, rightAligned);
}

// Missing rows are made on the way: setting row 5 of an empty view creates rows 0 to 5. Columns
// are not; a column not yet added is ignored, so ListViewColumnAdd has to come first.
void ListViewCellSet(WindowHandle view, int row, int column, std::string_view text) {
  auto* widget = As<QTreeWidget>(view);
  if (!widget || row < 0 || column < 0 || column >= widget->columnCount()) return;
  while (widget->topLevelItemCount() <= row) new QTreeWidgetItem(widget);
  QTreeWidgetItem* item = widget->topLevelItem(row);
  item->setText(column, ToQString(text));
  // An item does not inherit the alignment of its column header, so each cell gets its own.
  if (widget->headerItem()->data(column, Qt::UserRole).toBool()) item->setTextAlignment(column, Qt::AlignRight);
}

std::string ListViewCell(WindowHandle view, int row, int column) {
  auto* widget = As<QTreeWidget>(view);
  QTreeWidgetItem* item = widget && row >= 0 ? widget->topLevelItem(row) : nullptr;
  return item ? FromQString(item->text(column)) : std::string();
}

int ListViewRowCount(WindowHandle view) {
  auto* widget = As<QTreeWidget>(view);
  return widget ? widget->topLevelItemCount() : 0;
}

// Qt keeps the current item and the selection apart. A row counts here only when it is both, so a
// current but unselected row gives -1.
int ListViewSelected(WindowHandle view) {
  auto* widget = As<QTreeWidget>(view);
  if (!widget || !widget->currentItem() || !widget->currentItem()->isSelected()) return -1;
  return widget->indexOfTopLevelItem(widget->currentItem());
}

void ListViewClear(WindowHandle view) {
  if (auto* widget = As<QTreeWidget>(view)) widget->clear();
}

// A negative row removes the selection, and a row past the end leaves it as it was. The view's own
// signals are blocked meanwhile, so handlers connected to them do not take the change for one made
// by the user.
void ListViewSelect(WindowHandle view, int row) {
  auto* widget = As<QTreeWidget>(view);
  if (widget && row < 0) {
    const QSignalBlocker quiet(widget);
    widget->clearSelection();
    widget->setCurrentItem(nullptr);
    return;
  }
  QTreeWidgetItem* item = widget ? widget->topLevelItem(row) : nullptr;
  if (!item) return;
  const QSignalBlocker quiet(widget);
  widget->setCurrentItem(item);
  item->setSelected(true);
}

// The top row is the one under the viewport's first pixel; an empty view gives 0.
int ListViewTopRow(WindowHandle view) {
  auto* widget = As<QTreeWidget>(view);
  QTreeWidgetItem* top = widget ? widget->itemAt(0, 0) : nullptr;
  return top ? widget->indexOfTopLevelItem(top) : 0;
}

void ListViewScrollToTop(WindowHandle view, int row) {
  auto* widget = As<QTreeWidget>(view);
  QTreeWidgetItem* item = widget && row >= 0 ? widget->topLevelItem(row) : nullptr;
  if (item) widget->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

// Adds the header, the rows and the frame above and below. With a header of 24, rows of 18 and a
// frame of 1, five rows need 24 + 90 + 2 = 116 pixels.
int ListViewHeightForRows(WindowHandle view, int rows) {
  auto* widget = As<QTreeWidget>(view);
  if (!widget) return 0;
  // An empty view has no row to measure, so the height is estimated from the font.
  const int rowHeight = widget->topLevelItemCount() > 0 ? widget->sizeHintForRow(0)
                                                          : widget->fontMetrics().height() + 4;
  return widget->header()->sizeHint().height() + rows * rowHeight + 2 * widget->frameWidth();
}
