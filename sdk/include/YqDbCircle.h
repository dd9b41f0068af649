#pragma once
// YqDbCircle: a full circle (DXF CIRCLE). The center is WCS; the circle lies
// in the plane through it normal to normal().
#include "YqDbEntity.h"

class YqDbCircle : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbCircle)
 public:
  YqDbCircle();
  // A zero normal is taken as (0, 0, 1), a radius that is not > 0 as 1.
  YqDbCircle(const YqGePoint3d& center, const YqGeVector3d& normal, double radius);
  YqDbCircle(const YqDbCircle&) = default;
  YqDbCircle& operator=(const YqDbCircle&) = default;
  ~YqDbCircle() override;

  const YqGePoint3d& center() const { return m_center; }
  Yqx::ErrorStatus setCenter(const YqGePoint3d& c);
  double radius() const { return m_radius; }
  // eInvalidInput unless radius > 0 and finite.
  Yqx::ErrorStatus setRadius(double radius);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  double circumference() const;
  double area() const;

  // Exact: the extreme point of the circle along each axis.
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Similarity transforms only (else eCannotScaleNonUniformly).
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbCircle* clone() const override { return new YqDbCircle(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_center;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_radius = 1.0;
  double m_thickness = 0.0;
};
