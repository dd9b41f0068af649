#pragma once
// YqDbPoint: a point (DXF POINT). The position is WCS; the thickness extrudes
// it along the normal; ecsRotation turns the point's symbol in the plane of
// the normal.
#include "YqDbEntity.h"

class YqDbPoint : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbPoint)
 public:
  YqDbPoint();
  explicit YqDbPoint(const YqGePoint3d& position);
  YqDbPoint(const YqDbPoint&) = default;
  YqDbPoint& operator=(const YqDbPoint&) = default;
  ~YqDbPoint() override;

  const YqGePoint3d& position() const { return m_position; }
  Yqx::ErrorStatus setPosition(const YqGePoint3d& p);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);  // zero: eInvalidInput
  double ecsRotation() const { return m_rotation; }  // radians
  Yqx::ErrorStatus setEcsRotation(double radians);

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbPoint* clone() const override { return new YqDbPoint(*this); }

 protected:
  // A dot (the drawing's point mode 0).
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_position;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_thickness = 0.0;
  double m_rotation = 0.0;
};
