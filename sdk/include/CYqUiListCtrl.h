#pragma once
// CYqUiListCtrl: the kit's report-style list: columns with a header, rows of
// texts with an item value each, full-row selection with grid lines, a
// current row. A click on a header reaches the dialog (kColumnClick); the
// owner sorts, with SortItems. Every cell is drawn on one line, vertically
// centred, cut with an ellipsis, 3 pixels (scaled) from its left edge;
// SetRowColors changes a row's colours.
//
// Threads: the GUI (main) thread only.
#include <functional>
#include <vector>

#include "CYqUiWnd.h"

class CYqUiListCtrl : public CYqUiWnd {
 public:
  using CYqUiWnd::CYqUiWnd;

  int InsertColumn(int column, YqStringView heading, int width);
  int GetColumnCount() const;
  void SetColumnWidth(int column, int width);
  int GetColumnWidth(int column) const;

  int GetItemCount() const;
  // Inserts a row with text in column 0; its index.
  int InsertItem(int row, YqStringView text);
  bool SetItemText(int row, int column, YqStringView text);
  YqString GetItemText(int row, int column) const;
  void SetItemData(int row, long long value);
  long long GetItemData(int row) const;
  bool DeleteItem(int row);
  void DeleteAllItems();

  // The current row (-1 for none).
  int GetSelectionMark() const;
  // Makes row current and selected alone (-1 clears), without notification.
  void SetCurrentRow(int row);
  std::vector<int> GetSelectedRows() const;
  void SetRowSelected(int row, bool selected);
  void EnsureVisible(int row);

  // Orders the rows by less(a, b) on their current indexes; the current and
  // selected rows move with their rows.
  void SortItems(const std::function<bool(int rowA, int rowB)>& less);
  // Shows the sort arrow on column (-1 none).
  void SetSortIndicator(int column, bool ascending);

  // RGB colours (0xRRGGBB) of a row's text and background; -1 the default.
  void SetRowColors(int row, int text, int background);
};
