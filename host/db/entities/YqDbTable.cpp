/*
 * Holds a table drawn as a block reference: a row-major grid of cells, one height per row, one
 * width per column and a list of merged rectangles. Every insertion, deletion or resize builds
 * old-index maps for rows and columns and hands them to remap. remap moves the cells, replaces the
 * sizes and keeps only merges that survive as ordered runs. Geometry starts at the inherited
 * position, runs along direction, and runs down the rows toward the negative of normal ×
 * direction. transformBy accepts only uniform scaling, with or without mirroring.
 */
#include "YqDbTable.h"

#include <cmath>
#include <numeric>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbTable, YqDbBlockReference, "ACAD_TABLE")

namespace {

bool validSize(double v) { return std::isfinite(v) && v > 0.0; }

// The new indices of old [first, last] when they map to a contiguous run in
// the same order; false otherwise.
bool mapRun(const std::vector<int>& map, int first, int last, int& newFirst, int& newLast) {
  // Finds where old index first landed and requires the following entries to be first + 1 through
  // last. Example: inserting one row at 1 gives the map {0, -1, 1, 2}. A merge of rows 1..2
  // becomes 2..3, while a merge of rows 0..1 meets the inserted -1 and is dropped.
  for (size_t i = 0; i < map.size(); ++i) {
    if (map[i] != first) continue;
    const int span = last - first;
    if (i + span >= map.size()) return false;
    for (int k = 0; k <= span; ++k)
      if (map[i + k] != first + k) return false;
    newFirst = static_cast<int>(i);
    newLast = static_cast<int>(i) + span;
    return true;
  }
  return false;
}

std::vector<int> identityMap(int n) {
  std::vector<int> m(n);
  std::iota(m.begin(), m.end(), 0);
  return m;
}

}  // namespace

YqDbTable::YqDbTable() = default;
YqDbTable::~YqDbTable() = default;

// Each map entry names the old index for that new position, or -1 for a new empty cell, and the
// size vectors must match the maps in length. Cells are moved out through cell, which still reads
// the old layout, so m_cells is replaced only after all moves.
void YqDbTable::remap(const std::vector<int>& rowMap, const std::vector<int>& colMap,
                      std::vector<double> rowHeights, std::vector<double> columnWidths) {
  std::vector<Cell> cells(rowMap.size() * colMap.size());
  for (size_t r = 0; r < rowMap.size(); ++r)
    for (size_t c = 0; c < colMap.size(); ++c)
      if (rowMap[r] >= 0 && colMap[c] >= 0)
        cells[r * colMap.size() + c] = std::move(cell(rowMap[r], colMap[c]));
  std::vector<CellRange> merged;
  for (const CellRange& m : m_merged) {
    CellRange n;
    if (mapRun(rowMap, m.topRow, m.bottomRow, n.topRow, n.bottomRow) &&
        mapRun(colMap, m.leftColumn, m.rightColumn, n.leftColumn, n.rightColumn))
      merged.push_back(n);
  }
  m_cells = std::move(cells);
  m_rowHeights = std::move(rowHeights);
  m_columnWidths = std::move(columnWidths);
  m_merged = std::move(merged);
}

Yqx::ErrorStatus YqDbTable::setSize(int rows, int columns) {
  if (rows < 0 || columns < 0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<int> rowMap(rows, -1), colMap(columns, -1);
  std::vector<double> heights(rows), widths(columns);
  // New rows and columns copy the last existing size, or 1.0 in an empty table. Example: heights
  // {3, 5} resized to 4 rows give {3, 5, 5, 5}, and shrinking cuts from the end.
  const double lastHeight = m_rowHeights.empty() ? 1.0 : m_rowHeights.back();
  const double lastWidth = m_columnWidths.empty() ? 1.0 : m_columnWidths.back();
  for (int r = 0; r < rows; ++r) {
    rowMap[r] = r < numRows() ? r : -1;
    heights[r] = r < numRows() ? m_rowHeights[r] : lastHeight;
  }
  for (int c = 0; c < columns; ++c) {
    colMap[c] = c < numColumns() ? c : -1;
    widths[c] = c < numColumns() ? m_columnWidths[c] : lastWidth;
  }
  remap(rowMap, colMap, std::move(heights), std::move(widths));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::insertRows(int row, double height, int count) {
  // row may equal numRows, which appends after the last row.
  if (row < 0 || row > numRows()) return Yqx::eInvalidIndex;
  if (count < 1 || !validSize(height)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<int> rowMap = identityMap(numRows());
  rowMap.insert(rowMap.begin() + row, count, -1);
  std::vector<double> heights = m_rowHeights;
  heights.insert(heights.begin() + row, count, height);
  remap(rowMap, identityMap(numColumns()), std::move(heights), m_columnWidths);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::deleteRows(int row, int count) {
  // A merge is kept only if none of its rows is deleted. Example: deleting row 0 moves a merge of
  // rows 2..3 to 1..2, while deleting row 2 drops a merge of rows 1..3.
  if (count < 1 || row < 0 || row + count > numRows()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<int> rowMap = identityMap(numRows());
  rowMap.erase(rowMap.begin() + row, rowMap.begin() + row + count);
  std::vector<double> heights = m_rowHeights;
  heights.erase(heights.begin() + row, heights.begin() + row + count);
  remap(rowMap, identityMap(numColumns()), std::move(heights), m_columnWidths);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::insertColumns(int column, double width, int count) {
  if (column < 0 || column > numColumns()) return Yqx::eInvalidIndex;
  if (count < 1 || !validSize(width)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<int> colMap = identityMap(numColumns());
  colMap.insert(colMap.begin() + column, count, -1);
  std::vector<double> widths = m_columnWidths;
  widths.insert(widths.begin() + column, count, width);
  remap(identityMap(numRows()), colMap, m_rowHeights, std::move(widths));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::deleteColumns(int column, int count) {
  if (count < 1 || column < 0 || column + count > numColumns()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  std::vector<int> colMap = identityMap(numColumns());
  colMap.erase(colMap.begin() + column, colMap.begin() + column + count);
  std::vector<double> widths = m_columnWidths;
  widths.erase(widths.begin() + column, widths.begin() + column + count);
  remap(identityMap(numRows()), colMap, m_rowHeights, std::move(widths));
  return Yqx::eOk;
}

YqString YqDbTable::textString(int row, int column) const {
  // Out-of-range cells read as an empty string here, while the overload below reports
  // eInvalidIndex.
  return validCell(row, column) ? cell(row, column).text : YqString();
}

Yqx::ErrorStatus YqDbTable::textString(int row, int column, YqString& text) const {
  if (!validCell(row, column)) return Yqx::eInvalidIndex;
  text = cell(row, column).text;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::setTextString(int row, int column, YqStringView text) {
  if (!validCell(row, column)) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  cell(row, column).text.assign(text);
  return Yqx::eOk;
}

YqDbTable::CellType YqDbTable::cellType(int row, int column) const {
  // Out-of-range cells report kTextCell.
  return validCell(row, column) ? cell(row, column).type : kTextCell;
}

Yqx::ErrorStatus YqDbTable::setCellType(int row, int column, CellType type) {
  if (!validCell(row, column)) return Yqx::eInvalidIndex;
  if (type != kTextCell && type != kBlockCell) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  cell(row, column).type = type;
  return Yqx::eOk;
}

YqDbObjectId YqDbTable::blockTableRecordId(int row, int column) const {
  return validCell(row, column) ? cell(row, column).block : YqDbObjectId();
}

Yqx::ErrorStatus YqDbTable::setBlockTableRecordId(int row, int column, YqDbObjectId block) {
  if (!validCell(row, column)) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  cell(row, column).block = block;
  return Yqx::eOk;
}

double YqDbTable::rowHeight(int row) const {
  // Out-of-range rows read as height 0, and columnWidth does the same for columns.
  return row >= 0 && row < numRows() ? m_rowHeights[row] : 0.0;
}

Yqx::ErrorStatus YqDbTable::setRowHeight(int row, double height) {
  if (row < 0 || row >= numRows()) return Yqx::eInvalidIndex;
  if (!validSize(height)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rowHeights[row] = height;
  return Yqx::eOk;
}

double YqDbTable::columnWidth(int column) const {
  return column >= 0 && column < numColumns() ? m_columnWidths[column] : 0.0;
}

Yqx::ErrorStatus YqDbTable::setColumnWidth(int column, double width) {
  if (column < 0 || column >= numColumns()) return Yqx::eInvalidIndex;
  if (!validSize(width)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnWidths[column] = width;
  return Yqx::eOk;
}

double YqDbTable::height() const {
  return std::accumulate(m_rowHeights.begin(), m_rowHeights.end(), 0.0);
}
double YqDbTable::width() const {
  return std::accumulate(m_columnWidths.begin(), m_columnWidths.end(), 0.0);
}

YqGeVector3d YqDbTable::direction() const { return yqent::ocsDirection(rotation(), normal()); }

Yqx::ErrorStatus YqDbTable::setDirection(const YqGeVector3d& dir) {
  // The part of dir along normal() is removed, so only its in-plane heading sets the angle; a
  // direction parallel to the normal leaves nothing and is refused.
  const YqGeVector3d inPlane = dir - normal() * normal().dotProduct(dir);
  if (!std::isfinite(inPlane.length()) || inPlane.isZeroLength()) return Yqx::eInvalidInput;
  return setRotation(yqent::ocsAngle(inPlane, normal()));
}

Yqx::ErrorStatus YqDbTable::setTableStyle(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_tableStyle = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::mergeCells(int topRow, int bottomRow, int leftColumn, int rightColumn) {
  // The range must lie in the table, be ordered, cover more than one cell and overlap no existing
  // merge. Example: with rows 0..1 and columns 0..1 already merged, a request for rows 1..2 and
  // columns 1..3 overlaps and is refused.
  if (!validCell(topRow, leftColumn) || !validCell(bottomRow, rightColumn))
    return Yqx::eInvalidIndex;
  if (topRow > bottomRow || leftColumn > rightColumn) return Yqx::eInvalidInput;
  if (topRow == bottomRow && leftColumn == rightColumn) return Yqx::eInvalidInput;
  for (const CellRange& m : m_merged)
    if (topRow <= m.bottomRow && m.topRow <= bottomRow && leftColumn <= m.rightColumn &&
        m.leftColumn <= rightColumn)
      return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_merged.push_back({topRow, leftColumn, bottomRow, rightColumn});
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::unmergeCells(int topRow, int bottomRow, int leftColumn,
                                         int rightColumn) {
  if (!validCell(topRow, leftColumn) || !validCell(bottomRow, rightColumn))
    return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Removes each merge that lies wholly inside the given rectangle. Merges that only overlap it
  // stay, and finding none still returns eOk.
  std::erase_if(m_merged, [&](const CellRange& m) {
    return m.topRow >= topRow && m.bottomRow <= bottomRow && m.leftColumn >= leftColumn &&
           m.rightColumn <= rightColumn;
  });
  return Yqx::eOk;
}

bool YqDbTable::isMergedCell(int row, int column, CellRange* range) const {
  // Returns the first range in m_merged that contains the cell.
  for (const CellRange& m : m_merged)
    if (row >= m.topRow && row <= m.bottomRow && column >= m.leftColumn &&
        column <= m.rightColumn) {
      if (range) *range = m;
      return true;
    }
  return false;
}

Yqx::ErrorStatus YqDbTable::hitTest(const YqGePoint3d& wcsPoint, int& row, int& column) const {
  const YqGeVector3d xDir = direction();
  const YqGeVector3d yDir = normal().crossProduct(xDir);
  const YqGeVector3d v = wcsPoint - position();
  double x = v.dotProduct(xDir);
  // Rows run toward -yDir, so down is the distance below the top edge. Points outside the
  // width-by-height box are refused.
  double down = -v.dotProduct(yDir);
  if (x < 0.0 || down < 0.0 || x > width() || down > height()) return Yqx::eInvalidInput;
  // Walking subtracts sizes until the remainder fits. A point exactly on a row line stays in the
  // upper row, and the last row or column takes whatever is left. Example: heights {2, 3} with
  // down 2.5 give row 1.
  int r = 0;
  while (r + 1 < numRows() && down > m_rowHeights[r]) down -= m_rowHeights[r++];
  int c = 0;
  while (c + 1 < numColumns() && x > m_columnWidths[c]) x -= m_columnWidths[c++];
  CellRange m;
  // A hit inside a merge reports the merge's top-left cell.
  if (isMergedCell(r, c, &m)) {
    r = m.topRow;
    c = m.leftColumn;
  }
  row = r;
  column = c;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::getGeomExtents(YqDbExtents& extents) const {
  if (numRows() == 0 || numColumns() == 0) return Yqx::eInvalidExtents;
  const YqGeVector3d xDir = direction();
  const YqGeVector3d yDir = normal().crossProduct(xDir);
  YqDbExtents ext;
  // In the table's own axes, the box spans x from 0 to the total width and y from minus the total
  // height to 0.
  yqent::addLocalBox(ext, position(), xDir, yDir, 0.0, -height(), width(), 0.0);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTable::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  // s is the uniform scale factor of the matrix and later multiplies every row height and column
  // width.
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The grid's axes go to their images; a mirroring keeps the rows running
  // down the image of the old "down" direction by turning the table over
  // (normal negated) rather than scaling the block by -1.
  const YqGeVector3d xDir = xform * direction();
  YqGeVector3d normalImage = yqent::unitNormal(xform * normal());
  if (mirror) normalImage.negate();
  YqGePoint3d p = position();
  p.transformBy(xform);
  YqDbBlockReference::setPosition(p);
  YqDbBlockReference::setNormal(normalImage);
  // The rotation is read again in the plane of the new normal, so the first column still runs
  // along the image of the old direction.
  YqDbBlockReference::setRotation(yqent::ocsAngle(xDir, normalImage));
  for (double& h : m_rowHeights) h *= s;
  for (double& w : m_columnWidths) w *= s;
  return Yqx::eOk;
}
