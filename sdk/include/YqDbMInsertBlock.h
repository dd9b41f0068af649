#pragma once
// YqDbMInsertBlock: a rectangular array of one block (DXF INSERT with
// column and row counts, the MINSERT of the command line). Cell (c, r) is
// the block placed with an extra offset (c * columnSpacing, r *
// rowSpacing) along the reference's rotated X and Y axes, before the
// scaling (spacings are drawing units, not scaled by the factors):
//   translation(position) * planeToWorld(normal) * rotation(rotation)
//     * translation(offset) * scaling(scaleFactors) * translation(-origin)
#include "YqDbBlockReference.h"

class YqDbMInsertBlock : public YqDbBlockReference {
  YQRX_DECLARE_MEMBERS(YqDbMInsertBlock)
 public:
  YqDbMInsertBlock();
  YqDbMInsertBlock(const YqGePoint3d& position, YqDbObjectId blockTableRecord, int columns,
                   int rows, double columnSpacing, double rowSpacing);
  YqDbMInsertBlock(const YqDbMInsertBlock&) = default;
  YqDbMInsertBlock& operator=(const YqDbMInsertBlock&) = default;
  ~YqDbMInsertBlock() override;

  int columns() const { return m_columns; }
  Yqx::ErrorStatus setColumns(int n);  // >= 1
  int rows() const { return m_rows; }
  Yqx::ErrorStatus setRows(int n);  // >= 1
  double columnSpacing() const { return m_columnSpacing; }
  Yqx::ErrorStatus setColumnSpacing(double d);
  double rowSpacing() const { return m_rowSpacing; }
  Yqx::ErrorStatus setRowSpacing(double d);

  // The transform of cell (column, row) for the given block origin.
  YqGeMatrix3d cellTransform(int column, int row, const YqGePoint3d& blockOrigin) const;

  // Extents over every cell of the array, plus the attributes.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // As YqDbBlockReference; the spacings scale with the transform and a
  // mirroring negates the column spacing along with the X scale factor.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbMInsertBlock* clone() const override { return new YqDbMInsertBlock(*this); }

 protected:
  // The block in every cell, then the attributes.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  int m_columns = 1;
  int m_rows = 1;
  double m_columnSpacing = 0.0;
  double m_rowSpacing = 0.0;
};
