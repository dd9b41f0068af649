#pragma once
// CFindListCtrl: the hit list of the Text Find Palette over the dialog's
// report list (control 60416). Four columns: number, space or layout, kind,
// text; each row's item value is the index of its hit in the palette's hit
// array. A header click sorts (the same column again reverses, another
// column ascends); the number column sorts as integers, the others by their
// wide texts, case-sensitively. Next and previous wrap around.
//
// Threads: the GUI (main) thread only.
#include "CYqUiListCtrl.h"
#include "YqString.h"

class CFindListCtrl {
 public:
  enum Column { kNumber = 0, kSpace = 1, kKind = 2, kText = 3 };

  // REQUIRES: list outlives this object.
  explicit CFindListCtrl(CYqUiListCtrl& list) : m_list(list) {}

  CYqUiListCtrl& control() const { return m_list; }
  // A number column's text as an integer: its leading digits after blanks
  // and a sign; 0 when there are none.
  static long long numberOf(YqStringView text);

  // Makes the four columns with their titles and widths (scaled).
  void createColumns();
  // The text column takes the list's width less the other three.
  void fitLastColumn();

  // Appends a row; its index. text is the hit's list text
  // (TextKindNames::listText or listExcerpt: one line).
  int addRow(YqStringView number, YqStringView space, YqStringView kind, YqStringView text,
             long long itemData);
  // Empties the list; the sort order is kept for the next rows' header.
  void clear();

  // A click on the header of column.
  void onColumnClick(int column);
  void sortBy(int column, bool ascending);
  int sortColumn() const { return m_sortColumn; }
  bool sortAscending() const { return m_ascending; }
  // The first selected row after the last sort (-1 for none).
  int firstSelectedAfterSort() const { return m_firstSelected; }

  // The current row, -1 for none.
  int currentRow() const { return m_list.GetSelectionMark(); }
  // The row after the current one (0 after the last), the one before it
  // (the last before 0); -1 when no row is current.
  int nextRow() const;
  int previousRow() const;
  // Focuses the list, deselects the current row (every selected one when
  // two or more are), scrolls row into view and makes it current, focused
  // and selected.
  void moveTo(int row);

 private:
  CYqUiListCtrl& m_list;
  int m_sortColumn = -1;
  bool m_ascending = true;
  int m_firstSelected = -1;
};
