#pragma once
// YqDbTable: a table (DXF ACAD_TABLE). Like the host platform's table it is
// a block reference: blockTableRecord() names the anonymous "*T" block that
// shows it, placed at position().
//
// Layout: rows run down from position() (the top-left corner), columns
// along direction() (the reference's rotation in the plane of normal());
// row heights and column widths are drawing units. Cell texts may hold
// MTEXT format codes. Merged ranges are rectangles of cells shown as one,
// with the text of their top-left cell; ranges never overlap.
//
// Changing cells does not rebuild the "*T" block; the extents follow the
// grid, not the block.
#include <vector>

#include "YqDbBlockReference.h"

class YqDbTable : public YqDbBlockReference {
  YQRX_DECLARE_MEMBERS(YqDbTable)
 public:
  enum CellType { kTextCell = 1, kBlockCell = 2 };
  struct CellRange {
    int topRow = 0;
    int leftColumn = 0;
    int bottomRow = 0;
    int rightColumn = 0;
    friend bool operator==(const CellRange&, const CellRange&) = default;
  };

  YqDbTable();
  YqDbTable(const YqDbTable&) = default;
  YqDbTable& operator=(const YqDbTable&) = default;
  ~YqDbTable() override;

  int numRows() const { return static_cast<int>(m_rowHeights.size()); }
  int numColumns() const { return static_cast<int>(m_columnWidths.size()); }
  // Resizes the grid, keeping the cells that remain; new rows and columns
  // take the height and width of the last existing one (1.0 for the first).
  // Merged ranges that no longer fit are dropped. eInvalidInput for a
  // negative count.
  Yqx::ErrorStatus setSize(int rows, int columns);
  Yqx::ErrorStatus setNumRows(int rows) { return setSize(rows, numColumns()); }
  Yqx::ErrorStatus setNumColumns(int columns) { return setSize(numRows(), columns); }
  // Inserts count rows before row (row == numRows() appends) / deletes
  // them. Merged ranges touching deleted rows are dropped, later ones move.
  Yqx::ErrorStatus insertRows(int row, double height, int count = 1);
  Yqx::ErrorStatus deleteRows(int row, int count = 1);
  Yqx::ErrorStatus insertColumns(int column, double width, int count = 1);
  Yqx::ErrorStatus deleteColumns(int column, int count = 1);

  // The cell's text; empty for a cell outside the table.
  YqString textString(int row, int column) const;
  // eInvalidIndex for a cell outside the table.
  Yqx::ErrorStatus textString(int row, int column, YqString& text) const;
  Yqx::ErrorStatus setTextString(int row, int column, YqStringView text);
  CellType cellType(int row, int column) const;  // kTextCell outside the table
  Yqx::ErrorStatus setCellType(int row, int column, CellType type);
  YqDbObjectId blockTableRecordId(int row, int column) const;  // a block cell's block
  Yqx::ErrorStatus setBlockTableRecordId(int row, int column, YqDbObjectId block);

  double rowHeight(int row) const;  // 0 outside the table
  Yqx::ErrorStatus setRowHeight(int row, double height);  // > 0
  double columnWidth(int column) const;
  Yqx::ErrorStatus setColumnWidth(int column, double width);  // > 0
  double height() const;  // sum of the row heights
  double width() const;  // sum of the column widths

  YqGeVector3d direction() const;
  // The rotation follows the direction's angle in the plane of the normal.
  Yqx::ErrorStatus setDirection(const YqGeVector3d& dir);
  YqDbObjectId tableStyle() const { return m_tableStyle; }
  Yqx::ErrorStatus setTableStyle(YqDbObjectId style);

  // eInvalidIndex outside the table, eInvalidInput for an empty range or one
  // that overlaps a merged range.
  Yqx::ErrorStatus mergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
  // Removes the merged ranges that lie inside the given range.
  Yqx::ErrorStatus unmergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn);
  // Whether the cell lies in a merged range, and which.
  bool isMergedCell(int row, int column, CellRange* range = nullptr) const;
  const std::vector<CellRange>& mergedRanges() const { return m_merged; }

  // The cell whose box holds the point (projected on the table's plane);
  // eInvalidInput when it lies outside the grid. A point in a merged range
  // answers its top-left cell.
  Yqx::ErrorStatus hitTest(const YqGePoint3d& wcsPoint, int& row, int& column) const;

  // The grid's box; eInvalidExtents for a table without rows or columns.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // As YqDbBlockReference; row heights and column widths scale along.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbTable* clone() const override { return new YqDbTable(*this); }

 private:
  struct Cell {
    YqString text;
    YqDbObjectId block;
    CellType type = kTextCell;
  };
  bool validCell(int row, int column) const {
    return row >= 0 && column >= 0 && row < numRows() && column < numColumns();
  }
  Cell& cell(int row, int column) {
    return m_cells[static_cast<size_t>(row) * numColumns() + column];
  }
  const Cell& cell(int row, int column) const {
    return m_cells[static_cast<size_t>(row) * numColumns() + column];
  }
  // Rebuilds the cell array for a new grid: cell (r, c) of the new grid
  // takes old cell (rowMap[r], colMap[c]) when both are >= 0.
  void remap(const std::vector<int>& rowMap, const std::vector<int>& colMap,
             std::vector<double> rowHeights, std::vector<double> columnWidths);

  std::vector<Cell> m_cells;  // row-major
  std::vector<double> m_rowHeights;
  std::vector<double> m_columnWidths;
  std::vector<CellRange> m_merged;
  YqDbObjectId m_tableStyle;
};
