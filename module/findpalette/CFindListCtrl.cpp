/*
 * Wraps a report list as the palette's hit list: it builds the four columns, appends rows, sorts
 * by a clicked column and moves the current row. A sort reads each row's key once into a vector
 * indexed by row, then hands the list a comparison over those vectors. Number texts are parsed by
 * numberOf. The list's selection mark serves as the current row for nextRow, previousRow and
 * moveTo.
 */
#include "CFindListCtrl.h"

#include <limits>
#include <vector>

#include "YqFindRes.h"

namespace {
// Largest value that can still take one more digit: while value is below this, value * 10 + 9
// cannot overflow.
constexpr long long kMaxBeforeDigit = (std::numeric_limits<long long>::max() - 9) / 10;
}  // namespace

// Example: for "  -42x" the blanks are skipped, the sign is noted and skipped, 4 and 2 give 42,
// and 'x' stops the loop, so the result is -42. Empty text or "abc" gives 0.
long long CFindListCtrl::numberOf(YqStringView text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  const bool negative = i < text.size() && text[i] == u'-';
  // Either sign is consumed but only '-' negates, so "+7" gives 7 and "-" alone gives 0.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) ++i;
  long long value = 0;
  // Digits past what a long long holds are left out.
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < kMaxBeforeDigit; ++i)
    value = value * 10 + (text[i] - u'0');
  return negative ? -value : value;
}

void CFindListCtrl::createColumns() {
  m_list.InsertColumn(kNumber, findResText(YqFindText::NumberColumn), YvUiGetCtrlDPISize(40));
  m_list.InsertColumn(kSpace, findResObjectLocationTitle(), YvUiGetCtrlDPISize(80));
  m_list.InsertColumn(kKind, findResText(YqFindText::ObjectTypeColumn), YvUiGetCtrlDPISize(80));
  m_list.InsertColumn(kText, findResText(YqFindText::TextColumn), YvUiGetCtrlDPISize(98));
}

void CFindListCtrl::fitLastColumn() {
  int rest = m_list.GetWindowRect().width();
  // Subtracts the widths of columns 0 to 2. A list 300 wide with widths 40, 80 and 80 leaves 100
  // for the text column.
  for (int c = kNumber; c < kText; ++c) rest -= m_list.GetColumnWidth(c);
  m_list.SetColumnWidth(kText, rest);
}

int CFindListCtrl::addRow(YqStringView number, YqStringView space, YqStringView kind, YqStringView text,
                          long long itemData) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), number);
  // A failed insert returns its negative result and sets no other cells.
  if (row < 0) return row;
  m_list.SetItemText(row, kSpace, space);
  m_list.SetItemText(row, kKind, kind);
  m_list.SetItemText(row, kText, text);
  m_list.SetItemData(row, itemData);
  return row;
}

void CFindListCtrl::clear() { m_list.DeleteAllItems(); }

void CFindListCtrl::onColumnClick(int column) {
  // The same column toggles the direction. A different column, or the first click while
  // m_sortColumn is still -1, sorts ascending.
  sortBy(column, column == m_sortColumn ? !m_ascending : true);
}

void CFindListCtrl::sortBy(int column, bool ascending) {
  // An out-of-range column leaves the order, the indicator and the stored sort state unchanged.
  if (column < 0 || column >= m_list.GetColumnCount()) return;
  m_sortColumn = column;
  m_ascending = ascending;
  // Keys read once: the comparison runs n log n times.
  const int rows = m_list.GetItemCount();
  std::vector<YqString> texts;
  std::vector<long long> numbers;
  for (int r = 0; r < rows; ++r) {
    // Only one of the two vectors is filled, chosen by column, and the comparison reads only that
    // one.
    if (column == kNumber) numbers.push_back(numberOf(m_list.GetItemText(r, column)));
    else texts.push_back(m_list.GetItemText(r, column));
  }
  const auto u = [](int row) { return static_cast<size_t>(row); };
  m_list.SortItems([&](int a, int b) {
    // A descending sort swaps the operands rather than using >, so the comparison stays a strict
    // ordering.
    if (!ascending) std::swap(a, b);
    // UTF-16 code units compared as numbers, case-sensitively.
    return column == kNumber ? numbers[u(a)] < numbers[u(b)] : texts[u(a)] < texts[u(b)];
  });
  m_list.SetSortIndicator(column, ascending);
  const std::vector<int> selected = m_list.GetSelectedRows();
  // Recorded after the sort because the selected rows have moved; -1 when nothing is selected.
  m_firstSelected = selected.empty() ? -1 : selected.front();
}

int CFindListCtrl::nextRow() const {
  const int current = currentRow(), rows = m_list.GetItemCount();
  if (current < 0 || rows == 0) return -1;
  // Wraps around: with 5 rows, current row 4 gives 0.
  return current + 1 < rows ? current + 1 : 0;
}

int CFindListCtrl::previousRow() const {
  const int current = currentRow(), rows = m_list.GetItemCount();
  if (current < 0 || rows == 0) return -1;
  // With 5 rows, current row 0 gives 4.
  return current > 0 ? current - 1 : rows - 1;
}

void CFindListCtrl::moveTo(int row) {
  // Rows out of range, including the -1 that nextRow and previousRow return, change nothing.
  if (row < 0 || row >= m_list.GetItemCount()) return;
  m_list.SetFocus();
  const std::vector<int> selected = m_list.GetSelectedRows();
  // With two or more rows selected, every one is deselected. Otherwise only the current row is
  // deselected, if there is one.
  if (selected.size() >= 2) {
    for (int r : selected) m_list.SetRowSelected(r, false);
  } else if (currentRow() >= 0) {
    m_list.SetRowSelected(currentRow(), false);
  }
  m_list.EnsureVisible(row);
  m_list.SetCurrentRow(row);
}
