#pragma once
// YqDbDimension: base of the dimension entities (DXF DIMENSION). Points are
// WCS; angles are radians in the object coordinate system of normal().
//
// Text: dimensionText() is what the user typed. "" means the measurement;
// every "<>" in it stands for the measurement; a single blank shows no text.
//
// displayedText() is the text the drawing shows, still with any MTEXT
// format codes:
//   - the contents of the first MTEXT of the dimension block (dimBlockId())
//     while that block is current: the dimension was read from a file and
//     neither it nor its dimension style has been opened for write since
//     (an edit of the user text, the points, the overrides or the style, or
//     a move leaves the block behind; undoing the edit makes it current
//     again);
//   - otherwise, or when the block has no MTEXT, formattedText(): the user
//     text with formattedMeasurement() put in.
// The measurement is computed from the defining points of each kind and
// formatted by the dimension variables of the style (dimensionStyle(), the
// defaults without one) and of the overrides in the extended data of
// "ACAD" (1000 "DSTYLE", then between 1002 braces pairs of a 1070 group
// code and its value). The variables and the formats are listed in
// YqDbDimStyleTableRecord.h; lengths go through DIMLFAC, DIMRND, DIMLUNIT,
// DIMDEC, DIMZIN, DIMDSEP and DIMPOST, radii get the prefix "R" and
// diameters U+2205 (inside DIMPOST), angles go through DIMAUNIT, DIMADEC
// and DIMAZIN. These calls open the style and the block for read: on a
// reader thread, hold the database's read lock (YqDbDatabase.h).
//
// Graphics: dimBlockId() names the anonymous "*D" block that shows the
// dimension; its entities are placed by dimBlockTransform() (identity, the
// block's insertion point of DXF group 12, and every transformBy since).
#include "YqDbEntity.h"

class YqDbDimension : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbDimension)
 public:
  ~YqDbDimension() override;

  YqString dimensionText() const { return m_text; }
  const YqString& dimensionTextConst() const { return m_text; }
  Yqx::ErrorStatus setDimensionText(YqStringView text);

  // The value measured by the defining points (radians for angles); NaN
  // when they are degenerate.
  virtual double measurement() const = 0;
  // eDegenerateGeometry when the measurement is NaN.
  Yqx::ErrorStatus measurement(double& value) const;
  // The decimal places of the measurement: DIMDEC (DIMADEC for angles, or
  // DIMDEC when that is -1) of the overrides, else of the style.
  int decimalPlaces() const;
  // Sets that variable (0..8) as an override in the extended data.
  Yqx::ErrorStatus setDecimalPlaces(int places);
  // The measurement as formatted by the dimension variables, with the kind's
  // prefix or suffix; empty when the measurement is NaN.
  YqString formattedMeasurement() const;
  // dimensionText() with "<>" (or an empty text) replaced by
  // formattedMeasurement(); a single blank gives "".
  YqString formattedText() const;
  // See above: the dimension block's text while it is current, else
  // formattedText().
  YqString displayedText() const;
  // Whether displayedText() is the dimension block's text.
  bool showsBlockText() const;

  const YqGePoint3d& textPosition() const { return m_textPosition; }
  Yqx::ErrorStatus setTextPosition(const YqGePoint3d& p);
  double textRotation() const { return m_textRotation; }
  Yqx::ErrorStatus setTextRotation(double angle);
  YqDbObjectId dimBlockId() const { return m_dimBlockId; }
  Yqx::ErrorStatus setDimBlockId(YqDbObjectId block);
  const YqGePoint3d& dimBlockPosition() const { return m_dimBlockPosition; }
  Yqx::ErrorStatus setDimBlockPosition(const YqGePoint3d& p);
  YqGeMatrix3d dimBlockTransform() const;
  YqDbObjectId dimensionStyle() const { return m_dimStyle; }
  Yqx::ErrorStatus setDimensionStyle(YqDbObjectId style);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);

  // The dimension block's entities through dimBlockTransform() when the
  // block can be read and has any, else the defining points and the text
  // position.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only; every point, the normal, the text rotation
  // and the block transform follow.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;

 protected:
  YqDbDimension();
  YqDbDimension(const YqDbDimension&) = default;
  YqDbDimension& operator=(const YqDbDimension&) = default;

  virtual void addDefiningPoints(YqDbExtents& ext) const = 0;
  // REQUIRES: xform is a similarity (scale s, mirror as given).
  virtual void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) = 0;
  // Angular kinds measure radians and format them as angles.
  virtual bool isAngular() const { return false; }
  // The number with the kind's prefix (lengths: none).
  virtual YqString decorate(YqString number) const { return number; }
  // v in the plane of the normal: its object coordinate system X and Y.
  YqGeVector2d toPlane(const YqGeVector3d& v) const;

 protected:
  // Its "*D" block when it has one, else its defining lines and its text.
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqString m_text;
  YqGePoint3d m_textPosition;
  YqGePoint3d m_dimBlockPosition;
  YqGeMatrix3d m_blockXform;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  YqDbObjectId m_dimBlockId;
  YqDbObjectId m_dimStyle;
  double m_textRotation = 0.0;
};
