#pragma once
// LxDbSheet: the architecture table (DXF class "LXDBSHEET"): a grid of
// numRows() x numColumns() text cells under a title, plus the sub-texts of
// its LxDbEntity base.
//
// Layout: position() is the grid's top-left corner (WCS); columns run along
// direction() and rows down from it (along normal() x direction() reversed),
// every row rowHeight() high and every column columnWidth() wide. A
// non-empty title sits in a band of one row height above the grid. Texts
// are textHeight() high, left-aligned at (min(g, columnWidth / 2), g) in
// their box, g = half of what the row height leaves free.
#include "LxDbEntity.h"
#include "LxGridCell.h"

class LxDbSheet : public LxDbEntity {
  YQRX_DECLARE_MEMBERS(LxDbSheet)
 public:
  LxDbSheet();
  LxDbSheet(const LxDbSheet&) = default;
  LxDbSheet& operator=(const LxDbSheet&) = default;
  ~LxDbSheet() override;

  int numRows() const { return m_rows; }
  int numColumns() const { return m_columns; }
  // Keeps the texts of the cells that remain; eInvalidInput for a negative
  // count.
  Yqx::ErrorStatus setSize(int rows, int columns);

  const YqString& title() const { return m_title; }
  Yqx::ErrorStatus setTitle(YqStringView title);
  // The cell, or an invalid cell (row and column -1) outside the table.
  LxGridCell getCell(int row, int column) const;
  Yqx::ErrorStatus setCellText(int row, int column, YqStringView text);  // eInvalidIndex outside

  const YqGePoint3d& position() const { return m_position; }
  Yqx::ErrorStatus setPosition(const YqGePoint3d& p);
  const YqGeVector3d& direction() const { return m_direction; }
  // Kept as a unit vector in the plane; eInvalidInput when it has no part
  // there.
  Yqx::ErrorStatus setDirection(const YqGeVector3d& dir);
  double rowHeight() const { return m_rowHeight; }
  Yqx::ErrorStatus setRowHeight(double h);  // > 0
  double columnWidth() const { return m_columnWidth; }
  Yqx::ErrorStatus setColumnWidth(double w);  // > 0
  double textHeight() const { return m_textHeight; }
  Yqx::ErrorStatus setTextHeight(double h);  // > 0

  // The cell whose box holds the point (projected on the plane);
  // eInvalidInput outside the grid.
  Yqx::ErrorStatus cellAtPoint(const YqGePoint3d& wcsPoint, int& row, int& column) const;

  // The own sub-texts, then the title (role kTitle, index -1) when not
  // empty, then every non-empty cell row by row (role kCell, index row *
  // numColumns() + column).
  Yqx::ErrorStatus explodeSubTexts(std::vector<LxDbSubText*>& parts) const override;
  Yqx::ErrorStatus applySubText(const LxDbSubText& part) override;

  // The grid, the title band and the sub-texts.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  LxDbSheet* clone() const override { return new LxDbSheet(*this); }

  // Filing: see the table in LxDbSheet.cpp.
  Yqx::ErrorStatus dxfInFields(YqDbDxfFiler* filer) override;
  Yqx::ErrorStatus dxfOutFields(YqDbDxfFiler* filer) const override;

 private:
  YqGeVector3d upAxis() const { return normal().crossProduct(m_direction); }
  LxDbSubText::Data partData(int index, const YqString& text, double boxLeft,
                             double boxBottom) const;

  std::vector<YqString> m_cells;  // row-major, numRows() * numColumns()
  YqString m_title;
  YqGePoint3d m_position;
  YqGeVector3d m_direction = YqGeVector3d::kXAxis;
  double m_rowHeight = 8.0;
  double m_columnWidth = 30.0;
  double m_textHeight = 3.5;
  int m_rows = 0;
  int m_columns = 0;
};
