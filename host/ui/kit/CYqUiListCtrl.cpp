// The kit's report-style list over a QTableWidget: rows of items, the row's
// item value in column 0's user data.
#include "CYqUiListCtrl.h"

#include <QBrush>
#include <QColor>
#include <QHeaderView>
#include <QTableWidget>
#include <algorithm>
#include <numeric>

#include "YqUiStrings.h"

using yqui::toQString;
using yqui::toYqString;

namespace {
// The cast yields null when the widget is not a table, so every method then does nothing or
// returns its empty value.
QTableWidget* table(QWidget* w) { return qobject_cast<QTableWidget*>(w); }
constexpr int kValueRole = Qt::UserRole;

// Missing cells are created on demand. They are selectable and enabled but not editable.
QTableWidgetItem* cell(QTableWidget* t, int row, int column) {
  QTableWidgetItem* item = t->item(row, column);
  if (!item) {
    item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    t->setItem(row, column, item);
  }
  return item;
}
}  // namespace

int CYqUiListCtrl::InsertColumn(int column, YqStringView heading, int width) {
  QTableWidget* t = table(widget());
  if (!t) return -1;
  // The position is clamped into 0..columnCount. With 3 columns, 9 appends at index 3 and -1
  // inserts at 0; the index actually used is returned.
  const int at = std::clamp(column, 0, t->columnCount());
  t->insertColumn(at);
  t->setHorizontalHeaderItem(at, new QTableWidgetItem(toQString(heading)));
  t->setColumnWidth(at, width);
  return at;
}

int CYqUiListCtrl::GetColumnCount() const { return table(widget()) ? table(widget())->columnCount() : 0; }

void CYqUiListCtrl::SetColumnWidth(int column, int width) {
  if (QTableWidget* t = table(widget())) t->setColumnWidth(column, std::max(0, width));
}

int CYqUiListCtrl::GetColumnWidth(int column) const {
  QTableWidget* t = table(widget());
  return t && column >= 0 && column < t->columnCount() ? t->columnWidth(column) : 0;
}

int CYqUiListCtrl::GetItemCount() const { return table(widget()) ? table(widget())->rowCount() : 0; }

int CYqUiListCtrl::InsertItem(int row, YqStringView text) {
  QTableWidget* t = table(widget());
  // Rows need at least one column, since the row's text and value live in column 0.
  if (!t || t->columnCount() == 0) return -1;
  // Blocking signals keeps these programmatic changes from reaching the dialog's notification
  // handlers.
  const QSignalBlocker quiet(t);
  // A negative or too-large row appends the new row at the end.
  const int at = row < 0 || row > t->rowCount() ? t->rowCount() : row;
  t->insertRow(at);
  cell(t, at, 0)->setText(toQString(text));
  return at;
}

bool CYqUiListCtrl::SetItemText(int row, int column, YqStringView text) {
  QTableWidget* t = table(widget());
  // Out-of-range cells are refused rather than created.
  if (!t || row < 0 || row >= t->rowCount() || column < 0 || column >= t->columnCount()) return false;
  const QSignalBlocker quiet(t);
  cell(t, row, column)->setText(toQString(text));
  return true;
}

YqString CYqUiListCtrl::GetItemText(int row, int column) const {
  QTableWidget* t = table(widget());
  const QTableWidgetItem* item = t ? t->item(row, column) : nullptr;
  // A missing or empty cell reads as an empty string.
  return item ? toYqString(item->text()) : YqString();
}

void CYqUiListCtrl::SetItemData(int row, long long value) {
  QTableWidget* t = table(widget());
  // The value is stored on column 0's item, creating that item if needed.
  if (t && row >= 0 && row < t->rowCount() && t->columnCount() > 0) cell(t, row, 0)->setData(kValueRole, value);
}

long long CYqUiListCtrl::GetItemData(int row) const {
  QTableWidget* t = table(widget());
  const QTableWidgetItem* item = t ? t->item(row, 0) : nullptr;
  // A missing row, or a row with no value set, reads as 0.
  return item ? item->data(kValueRole).toLongLong() : 0;
}

bool CYqUiListCtrl::DeleteItem(int row) {
  QTableWidget* t = table(widget());
  if (!t || row < 0 || row >= t->rowCount()) return false;
  const QSignalBlocker quiet(t);
  t->removeRow(row);
  return true;
}

void CYqUiListCtrl::DeleteAllItems() {
  QTableWidget* t = table(widget());
  if (!t) return;
  const QSignalBlocker quiet(t);
  t->clearSelection();
  t->setRowCount(0);
}

int CYqUiListCtrl::GetSelectionMark() const {
  QTableWidget* t = table(widget());
  // The current row is returned, which is -1 when there is none.
  return t ? t->currentRow() : -1;
}

void CYqUiListCtrl::SetCurrentRow(int row) {
  QTableWidget* t = table(widget());
  if (!t) return;
  const QSignalBlocker quiet(t);
  // The selection model's signals are blocked too. Because the view's own repaint can be
  // suppressed with them, the viewport is updated explicitly afterwards.
  const QSignalBlocker quietSelection(t->selectionModel());
  t->clearSelection();
  // An out-of-range row clears the current index and leaves nothing selected.
  if (row < 0 || row >= t->rowCount()) {
    t->setCurrentIndex(QModelIndex());
    t->viewport()->update();
    return;
  }
  t->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  t->scrollToItem(t->item(row, 0));
  t->viewport()->update();
}

std::vector<int> CYqUiListCtrl::GetSelectedRows() const {
  std::vector<int> rows;
  QTableWidget* t = table(widget());
  if (!t) return rows;
  // Only rows the selection model reports as whole rows are counted. The result is sorted
  // ascending.
  for (const QModelIndex& i : t->selectionModel()->selectedRows()) rows.push_back(i.row());
  std::sort(rows.begin(), rows.end());
  return rows;
}

void CYqUiListCtrl::SetRowSelected(int row, bool selected) {
  QTableWidget* t = table(widget());
  if (!t || row < 0 || row >= t->rowCount()) return;
  const QSignalBlocker quiet(t->selectionModel());
  // Only this one row is added or removed, and the rest of the selection stays.
  t->selectionModel()->select(t->model()->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                   : QItemSelectionModel::Deselect) |
                                                             QItemSelectionModel::Rows);
  t->viewport()->update();
}

void CYqUiListCtrl::EnsureVisible(int row) {
  QTableWidget* t = table(widget());
  if (t && row >= 0 && row < t->rowCount()) t->scrollTo(t->model()->index(row, 0));
}

// less compares original row indices. The sort is stable, so rows it treats as equal keep their
// order.
void CYqUiListCtrl::SortItems(const std::function<bool(int, int)>& less) {
  QTableWidget* t = table(widget());
  if (!t) return;
  const int rows = t->rowCount(), columns = t->columnCount();
  std::vector<int> order(static_cast<size_t>(rows));
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), less);
  const int current = t->currentRow();
  const std::vector<int> selected = GetSelectedRows();
  // Take every row's items out, then put them back in the new order.
  std::vector<std::vector<QTableWidgetItem*>> taken(static_cast<size_t>(rows));
  const QSignalBlocker quiet(t);
  const QSignalBlocker quietSelection(t->selectionModel());
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) taken[static_cast<size_t>(r)].push_back(t->takeItem(r, c));
  // newIndex maps an old row to its new row. With order [2,0,1], old row 2 lands at 0, so newIndex
  // is [1,2,0]. It is then used to move the current row and the selection with their items.
  std::vector<int> newIndex(static_cast<size_t>(rows));
  for (int r = 0; r < rows; ++r) {
    const int from = order[static_cast<size_t>(r)];
    newIndex[static_cast<size_t>(from)] = r;
    for (int c = 0; c < columns; ++c) t->setItem(r, c, taken[static_cast<size_t>(from)][static_cast<size_t>(c)]);
  }
  t->clearSelection();
  if (current >= 0) t->setCurrentCell(newIndex[static_cast<size_t>(current)], 0, QItemSelectionModel::NoUpdate);
  for (int r : selected)
    t->selectionModel()->select(t->model()->index(newIndex[static_cast<size_t>(r)], 0),
                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
  t->viewport()->update();
}

void CYqUiListCtrl::SetSortIndicator(int column, bool ascending) {
  QTableWidget* t = table(widget());
  if (!t) return;
  // A negative column hides the indicator.
  t->horizontalHeader()->setSortIndicatorShown(column >= 0);
  if (column >= 0) t->horizontalHeader()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void CYqUiListCtrl::SetRowColors(int row, int text, int background) {
  QTableWidget* t = table(widget());
  if (!t || row < 0 || row >= t->rowCount()) return;
  const QSignalBlocker quiet(t);
  for (int c = 0; c < t->columnCount(); ++c) {
    QTableWidgetItem* item = cell(t, row, c);
    // Colours are read as Qt RGB values, so 0xFF0000 is red, and a negative value restores the
    // default colour. Every column of the row is set.
    item->setData(Qt::ForegroundRole, text < 0 ? QVariant() : QVariant(QBrush(QColor(QRgb(text)))));
    item->setData(Qt::BackgroundRole, background < 0 ? QVariant() : QVariant(QBrush(QColor(QRgb(background)))));
  }
}
