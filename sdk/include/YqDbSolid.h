#pragma once
// YqDbSolid: a filled triangle or quadrilateral (DXF SOLID). Four WCS corners
// in the order of the file (the third and fourth are swapped against the
// outline: the outline runs 0, 1, 3, 2; a triangle repeats its third corner
// as the fourth, and a fourth corner never set is the third), in the plane
// of the normal, extruded by the thickness.
#include "YqDbEntity.h"

class YqDbSolid : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbSolid)
 public:
  YqDbSolid();
  YqDbSolid(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2, const YqGePoint3d& p3);
  YqDbSolid(const YqDbSolid&) = default;
  YqDbSolid& operator=(const YqDbSolid&) = default;
  ~YqDbSolid() override;

  // index 0..3; eInvalidIndex otherwise.
  Yqx::ErrorStatus getPointAt(unsigned int index, YqGePoint3d& point) const;
  Yqx::ErrorStatus setPointAt(unsigned int index, const YqGePoint3d& point);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);  // zero: eInvalidInput

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Any affine transform; the normal follows the corners' plane.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbSolid* clone() const override { return new YqDbSolid(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  const YqGePoint3d& corner(unsigned int index) const {
    return index == 3 && !m_hasFourth ? m_points[2] : m_points[index];
  }

  YqGePoint3d m_points[4];
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_thickness = 0.0;
  bool m_hasFourth = false;
};
