// LxDbSheet filing (after the LxDbEntity section):
//
//   code  value
//   100   "LxDbSheet"
//   3..1  title (250-unit chunks: 3 for each but the last, 1 for the last)
//   10    position: the grid's top-left corner (WCS)
//   11    direction of the columns (unit vector, as a point)
//   40    row height
//   41    column width
//   42    text height
//   90    rows
//   91    columns
//   92    number K of non-empty cells, then K times, row by row:
//     93    row
//     94    column
//     3..1  text
//
// Reading is all or nothing: on any error the sheet keeps its old data.
#include "LxDbSheet.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"
#include "LxDxfIo.h"
#include "YqTextMetrics.h"

YQRX_DEFINE_MEMBERS(LxDbSheet, LxDbEntity, "LXDBSHEET")

namespace {
// Row height, column width and text height must all be finite and positive.
bool validSize(double v) { return std::isfinite(v) && v > 0.0; }
// Cap on rows * columns, shared by setSize and dxfInFields.
constexpr int64_t kMaxCells = 10'000'000;
}  // namespace

LxDbSheet::LxDbSheet() = default;
LxDbSheet::~LxDbSheet() = default;

// The product is computed in 64 bits, so two large ints cannot overflow before the comparison.
// Zero rows or columns give an empty grid.
Yqx::ErrorStatus LxDbSheet::setSize(int rows, int columns) {
  if (rows < 0 || columns < 0 || static_cast<int64_t>(rows) * columns > kMaxCells)
    return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Cells are stored row by row at index r * columns + c. The overlapping top-left block moves
  // into a vector with the new stride. Example: going from 2x3 to 3x2 moves cell (1, 1) from 4 to
  // 3, drops column 2 and leaves row 2 empty.
  std::vector<YqString> cells(static_cast<size_t>(rows) * columns);
  for (int r = 0; r < std::min(rows, m_rows); ++r)
    for (int c = 0; c < std::min(columns, m_columns); ++c)
      cells[static_cast<size_t>(r) * columns + c] =
          std::move(m_cells[static_cast<size_t>(r) * m_columns + c]);
  m_cells = std::move(cells);
  m_rows = rows;
  m_columns = columns;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setTitle(YqStringView title) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_title.assign(title);
  return Yqx::eOk;
}

LxGridCell LxDbSheet::getCell(int row, int column) const {
  // Out-of-range coordinates give a default LxGridCell.
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return {};
  return {row, column, m_cells[static_cast<size_t>(row) * m_columns + column]};
}

Yqx::ErrorStatus LxDbSheet::setCellText(int row, int column, YqStringView text) {
  // The range check comes before the write check, so a bad index reports eInvalidIndex even on a
  // read-only sheet.
  if (row < 0 || column < 0 || row >= m_rows || column >= m_columns) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_cells[static_cast<size_t>(row) * m_columns + column].assign(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setPosition(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setDirection(const YqGeVector3d& dir) {
  // The part along the normal is removed so the direction lies in the sheet's plane. Example: with
  // normal (0, 0, 1), the direction (1, 0, 1) becomes (1, 0, 0).
  const YqGeVector3d inPlane = dir - normal() * normal().dotProduct(dir);
  if (!std::isfinite(inPlane.length()) || inPlane.isZeroLength()) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_direction = inPlane.normal();
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setRowHeight(double h) {
  if (!validSize(h)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rowHeight = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setColumnWidth(double w) {
  if (!validSize(w)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnWidth = w;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::setTextHeight(double h) {
  if (!validSize(h)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_textHeight = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::cellAtPoint(const YqGePoint3d& wcsPoint, int& row, int& column) const {
  const YqGeVector3d v = wcsPoint - m_position;
  const double x = v.dotProduct(m_direction);
  // The grid hangs down from m_position: x runs along m_direction, and rows go against upAxis().
  const double down = -v.dotProduct(upAxis());
  if (m_rows == 0 || m_columns == 0 || x < 0.0 || down < 0.0 || x > m_columns * m_columnWidth ||
      down > m_rows * m_rowHeight)
    return Yqx::eInvalidInput;
  // A point exactly on the bottom or right edge gives a quotient equal to the count, so min clamps
  // it. Example: 3 rows of height 2 with down = 6 gives 3, which becomes row 2.
  row = std::min(m_rows - 1, static_cast<int>(down / m_rowHeight));
  column = std::min(m_columns - 1, static_cast<int>(x / m_columnWidth));
  return Yqx::eOk;
}

// The box's bottom-left corner is given in grid coordinates (x along the columns, y up). g centres
// the text vertically, and inset uses the same gap horizontally but at most half a column.
// Example: row height 10, text height 4 and column width 5 give g 3 and inset 2.5.
LxDbSubText::Data LxDbSheet::partData(int index, const YqString& text, double boxLeft,
                                      double boxBottom) const {
  const double g = std::max(0.0, 0.5 * (m_rowHeight - m_textHeight));
  const double inset = std::min(g, 0.5 * m_columnWidth);
  LxDbSubText::Data d;
  d.index = index;
  d.text = text;
  d.position = m_position + m_direction * (boxLeft + inset) + upAxis() * (boxBottom + g);
  d.height = m_textHeight;
  // The rotation is the OCS angle of the column direction, so the text runs along the rows.
  d.rotation = yqent::ocsAngle(m_direction, normal());
  return d;
}

// Parts come out in this order: the entity's own sub-texts, then the title (index -1), then
// non-empty cells row by row with index r * columns + c.
Yqx::ErrorStatus LxDbSheet::explodeSubTexts(std::vector<LxDbSubText*>& parts) const {
  const Yqx::ErrorStatus es = LxDbEntity::explodeSubTexts(parts);
  if (es != Yqx::eOk) return es;
  if (!m_title.empty())
    parts.push_back(makePart(partData(-1, m_title, 0.0, 0.0), LxDbSubText::kTitle, -1, -1));
  for (int r = 0; r < m_rows; ++r)
    for (int c = 0; c < m_columns; ++c) {
      const YqString& text = m_cells[static_cast<size_t>(r) * m_columns + c];
      if (text.empty()) continue;
      parts.push_back(
          makePart(partData(r * m_columns + c, text, c * m_columnWidth, -(r + 1) * m_rowHeight),
                   LxDbSubText::kCell, r, c));
    }
  return Yqx::eOk;
}

// Edited parts go back by role into the title or a cell, and other roles go to the base class. A
// cell part whose row or column is now out of range gets eInvalidIndex.
Yqx::ErrorStatus LxDbSheet::applySubText(const LxDbSubText& part) {
  switch (part.role()) {
    case LxDbSubText::kTitle: return setTitle(part.text());
    case LxDbSubText::kCell: return setCellText(part.row(), part.column(), part.text());
    default: return LxDbEntity::applySubText(part);
  }
}

Yqx::ErrorStatus LxDbSheet::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  // The base status is ignored. ext simply stays empty when there are no sub-texts, and the boxes
  // below grow it.
  LxDbEntity::getGeomExtents(ext);
  // The title takes one row height above the grid.
  const double top = m_title.empty() ? 0.0 : m_rowHeight;
  if (m_rows > 0 && m_columns > 0)
    yqent::addLocalBox(ext, m_position, m_direction, upAxis(), 0.0, -m_rows * m_rowHeight,
                       m_columns * m_columnWidth, top);
  else if (!m_title.empty())
    yqent::addLocalBox(ext, m_position, m_direction, upAxis(), 0.0, 0.0,
                       std::max(m_columnWidth, YqTextMetrics::current().width(m_title, YqDbObjectId(), m_textHeight, 1.0)),
                       top);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The direction maps as a vector, so translation does not affect it, and it is renormalized
  // because the xform scales it by s.
  const YqGeVector3d dir = (xform * m_direction).normal();
  const Yqx::ErrorStatus es = LxDbEntity::transformBy(xform);
  if (es != Yqx::eOk) return es;
  m_position.transformBy(xform);
  m_direction = dir;
  // Sizes scale by the same s that isSimilarity found, so the text keeps its proportions within
  // the cells.
  m_rowHeight *= s;
  m_columnWidth *= s;
  m_textHeight *= s;
  return Yqx::eOk;
}

Yqx::ErrorStatus LxDbSheet::dxfOutFields(YqDbDxfFiler* filer) const {
  if (!filer) return Yqx::eNullObjectPointer;
  Yqx::ErrorStatus es = LxDbEntity::dxfOutFields(filer);
  if (es == Yqx::eOk) es = filer->writeString(100, u"LxDbSheet");
  if (es == Yqx::eOk) es = yqent::writeLongText(filer, m_title);
  if (es == Yqx::eOk) es = filer->writePoint3d(10, m_position);
  if (es == Yqx::eOk) es = filer->writePoint3d(11, YqGePoint3d::kOrigin + m_direction);
  if (es == Yqx::eOk) es = filer->writeDouble(40, m_rowHeight);
  if (es == Yqx::eOk) es = filer->writeDouble(41, m_columnWidth);
  if (es == Yqx::eOk) es = filer->writeDouble(42, m_textHeight);
  if (es == Yqx::eOk) es = filer->writeInt(90, m_rows);
  if (es == Yqx::eOk) es = filer->writeInt(91, m_columns);
  // The count of filled cells is written before the cells, so a reader knows how many 93, 94 and
  // text groups follow.
  int64_t filled = 0;
  for (const YqString& text : m_cells)
    if (!text.empty()) ++filled;
  if (es == Yqx::eOk) es = filer->writeInt(92, filled);
  // Both loops stop at the first failed write.
  for (int r = 0; r < m_rows && es == Yqx::eOk; ++r)
    for (int c = 0; c < m_columns && es == Yqx::eOk; ++c) {
      const YqString& text = m_cells[static_cast<size_t>(r) * m_columns + c];
      if (text.empty()) continue;
      es = filer->writeInt(93, r);
      if (es == Yqx::eOk) es = filer->writeInt(94, c);
      if (es == Yqx::eOk) es = yqent::writeLongText(filer, text);
    }
  return es;
}

Yqx::ErrorStatus LxDbSheet::dxfInFields(YqDbDxfFiler* filer) {
  if (!filer) return Yqx::eNullObjectPointer;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Everything is read into a copy, including the LxDbEntity part, so any failure leaves this
  // sheet unchanged. The copy is assigned back only at the end.
  LxDbSheet next(*this);
  Yqx::ErrorStatus es = next.LxDbEntity::dxfInFields(filer);
  if (es == Yqx::eOk) es = yqent::seekSubclass(filer, u"LxDbSheet");
  if (es != Yqx::eOk) return es;
  YqDbDxfFiler::Item item;
  if ((es = yqent::readLongText(filer, next.m_title)) != Yqx::eOk) return es;
  if ((es = yqent::expectItem(filer, 10, item)) != Yqx::eOk) return es;
  next.m_position = item.point;
  if ((es = yqent::expectItem(filer, 11, item)) != Yqx::eOk) return es;
  next.m_direction = yqent::filedNormal(item.point);
  if ((es = yqent::expectItem(filer, 40, item)) != Yqx::eOk) return es;
  next.m_rowHeight = item.real;
  if ((es = yqent::expectItem(filer, 41, item)) != Yqx::eOk) return es;
  next.m_columnWidth = item.real;
  if ((es = yqent::expectItem(filer, 42, item)) != Yqx::eOk) return es;
  next.m_textHeight = item.real;
  // All three sizes are checked together after they are read.
  if (!validSize(next.m_rowHeight) || !validSize(next.m_columnWidth) ||
      !validSize(next.m_textHeight))
    return Yqx::eBadDxfFile;
  if ((es = yqent::expectItem(filer, 90, item)) != Yqx::eOk) return es;
  const int64_t rows = item.integer;
  if ((es = yqent::expectItem(filer, 91, item)) != Yqx::eOk) return es;
  const int64_t columns = item.integer;
  // Each count is capped before multiplying, so the product stays at most 1e14 and cannot overflow
  // int64.
  if (rows < 0 || columns < 0 || rows > kMaxCells || columns > kMaxCells ||
      rows * columns > kMaxCells)
    return Yqx::eBadDxfFile;
  next.m_rows = static_cast<int>(rows);
  next.m_columns = static_cast<int>(columns);
  next.m_cells.assign(static_cast<size_t>(rows * columns), YqString());
  if ((es = yqent::expectItem(filer, 92, item)) != Yqx::eOk) return es;
  const int64_t filled = item.integer;
  // More filled entries than cells rejects the file.
  if (filled < 0 || filled > rows * columns) return Yqx::eBadDxfFile;
  for (int64_t k = 0; k < filled; ++k) {
    if ((es = yqent::expectItem(filer, 93, item)) != Yqx::eOk) return es;
    const int64_t r = item.integer;
    if ((es = yqent::expectItem(filer, 94, item)) != Yqx::eOk) return es;
    const int64_t c = item.integer;
    // Entries are not required in row order, and a repeated (r, c) overwrites the earlier text.
    if (r < 0 || c < 0 || r >= rows || c >= columns) return Yqx::eBadDxfFile;
    if ((es = yqent::readLongText(filer, next.m_cells[static_cast<size_t>(r * columns + c)])) !=
        Yqx::eOk)
      return es;
  }
  *this = next;
  return Yqx::eOk;
}
