#pragma once
// YqDbDimension: base of the dimension entities (DXF DIMENSION). Points are
// WCS; angles are radians in the object coordinate system of normal().
//
// Text: dimensionText() is what the user typed. "" means the measurement;
// every "<>" in it stands for the measurement; a single blank shows no text.
// displayedText() is that text with the measurement put in, still with any
// MTEXT format codes the user wrote. The measurement is computed from the
// defining points of each kind and formatted with decimalPlaces() digits
// (4 by default, 0 for angles): lengths plainly, radii with the prefix "R",
// diameters with U+2205, angles in degrees followed by U+00B0.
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
  int decimalPlaces() const { return m_decimalPlaces; }
  Yqx::ErrorStatus setDecimalPlaces(int places);  // 0..8
  // The measurement as shown, with the kind's prefix or suffix; empty when
  // the measurement is NaN.
  YqString formattedMeasurement() const;
  // dimensionText() with "<>" (or an empty text) replaced by
  // formattedMeasurement(); a single blank gives "".
  YqString displayedText() const;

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
  // The measurement in the units it is shown in (angles: degrees).
  virtual double displayValue(double measurement) const { return measurement; }
  // The number with the kind's prefix or suffix (lengths: none).
  virtual YqString decorate(YqString number) const { return number; }
  // value rounded to decimalPlaces() digits (no "-" for a value that rounds
  // to zero).
  YqString formatNumber(double value) const;
  // v in the plane of the normal: its object coordinate system X and Y.
  YqGeVector2d toPlane(const YqGeVector3d& v) const;
  // For the angular kinds, whose default is 0.
  void initDecimalPlaces(int places) { m_decimalPlaces = places; }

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
  int m_decimalPlaces = 4;
};
