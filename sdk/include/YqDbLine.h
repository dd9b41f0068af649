#pragma once
// YqDbLine: a straight segment in space (DXF LINE). Points are WCS; the
// thickness extrudes the segment along the normal.
#include "YqDbEntity.h"

class YqDbLine : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbLine)
 public:
  YqDbLine();
  YqDbLine(const YqGePoint3d& start, const YqGePoint3d& end);
  YqDbLine(const YqDbLine&) = default;
  YqDbLine& operator=(const YqDbLine&) = default;
  ~YqDbLine() override;

  const YqGePoint3d& startPoint() const { return m_start; }
  Yqx::ErrorStatus setStartPoint(const YqGePoint3d& p);
  const YqGePoint3d& endPoint() const { return m_end; }
  Yqx::ErrorStatus setEndPoint(const YqGePoint3d& p);
  double thickness() const { return m_thickness; }
  Yqx::ErrorStatus setThickness(double t);
  const YqGeVector3d& normal() const { return m_normal; }
  // A zero normal is eInvalidInput.
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double length() const { return m_start.distanceTo(m_end); }

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Follows any affine transform (the extrusion follows the image of
  // thickness * normal).
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbLine* clone() const override { return new YqDbLine(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_start;
  YqGePoint3d m_end;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_thickness = 0.0;
};
