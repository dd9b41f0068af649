/*
 * Places a grid of copies of one block: columns by rows cells, spaced along the insert's own
 * plane. Placement, rotation, normal and scale come from the YqDbBlockReference base.
 * cellTransform builds the matrix for one cell, the base class computes extents over the array,
 * and transformBy lets the base move the insert before it rescales the spacings.
 */
#include "YqDbMInsertBlock.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbMInsertBlock, YqDbBlockReference, "INSERT")

YqDbMInsertBlock::YqDbMInsertBlock() = default;
YqDbMInsertBlock::YqDbMInsertBlock(const YqGePoint3d& position, YqDbObjectId blockTableRecord,
                                   int columns, int rows, double columnSpacing, double rowSpacing)
    : YqDbBlockReference(position, blockTableRecord),
      m_columns(columns >= 1 ? columns : 1),
      m_rows(rows >= 1 ? rows : 1),
      m_columnSpacing(std::isfinite(columnSpacing) ? columnSpacing : 0.0),
      m_rowSpacing(std::isfinite(rowSpacing) ? rowSpacing : 0.0) {}
YqDbMInsertBlock::~YqDbMInsertBlock() = default;

Yqx::ErrorStatus YqDbMInsertBlock::setColumns(int n) {
  if (n < 1 || n > 32767) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columns = n;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMInsertBlock::setRows(int n) {
  if (n < 1 || n > 32767) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rows = n;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMInsertBlock::setColumnSpacing(double d) {
  if (!std::isfinite(d)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_columnSpacing = d;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMInsertBlock::setRowSpacing(double d) {
  if (!std::isfinite(d)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rowSpacing = d;
  return Yqx::eOk;
}

YqGeMatrix3d YqDbMInsertBlock::cellTransform(int column, int row,
                                             const YqGePoint3d& blockOrigin) const {
  const YqGeScale3d& s = scaleFactors();
  // Applied right to left: move the block origin to zero, scale, shift by the cell offset in the
  // insert plane, rotate about Z, map the plane to world, then move to position. Because the cell
  // offset is added after scaling, spacing is not multiplied by the scale factors. For example,
  // column 2 with spacing 5 shifts by 10 whatever the scale.
  return YqGeMatrix3d::translation(position().asVector()) * YqGeMatrix3d::planeToWorld(normal()) *
         YqGeMatrix3d::rotation(rotation(), YqGeVector3d::kZAxis) *
         YqGeMatrix3d::translation(
             YqGeVector3d(column * m_columnSpacing, row * m_rowSpacing, 0.0)) *
         YqGeMatrix3d::scaling(s.sx, s.sy, s.sz) *
         YqGeMatrix3d::translation(-blockOrigin.asVector());
}

Yqx::ErrorStatus YqDbMInsertBlock::getGeomExtents(YqDbExtents& extents) const {
  // The reference helper walks every cell of an array.
  return YqDbBlockReference::getGeomExtents(extents);
}

Yqx::ErrorStatus YqDbMInsertBlock::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  // Only similarity transforms are accepted, because one scalar s has to rescale both spacings.
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  const Yqx::ErrorStatus es = YqDbBlockReference::transformBy(xform);
  if (es != Yqx::eOk) return es;
  // This runs only after the base transform succeeds, so a failure leaves the spacings untouched.
  // A mirror flips the column direction: s=2 with a mirror turns column spacing 3 into -6 and row
  // spacing 4 into 8.
  m_columnSpacing *= mirror ? -s : s;
  m_rowSpacing *= s;
  return Yqx::eOk;
}
