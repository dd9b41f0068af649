#pragma once
// YqDbRotatedDimension: a linear dimension measured along a fixed direction
// (DXF DIMENSION, type 0): the distance between the extension line origins
// xLine1Point and xLine2Point projected on the direction at rotation() in the
// object coordinate system of the normal. dimLinePoint() lies on the
// dimension line; oblique() is the angle of the extension lines (0 = normal to
// the dimension line).
#include "YqDbDimension.h"

class YqDbRotatedDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbRotatedDimension)
 public:
  YqDbRotatedDimension();
  YqDbRotatedDimension(const YqGePoint3d& xLine1, const YqGePoint3d& xLine2,
                       const YqGePoint3d& dimLine, double rotation = 0.0);
  YqDbRotatedDimension(const YqDbRotatedDimension&) = default;
  YqDbRotatedDimension& operator=(const YqDbRotatedDimension&) = default;
  ~YqDbRotatedDimension() override;

  const YqGePoint3d& xLine1Point() const { return m_xLine1Point; }
  Yqx::ErrorStatus setXLine1Point(const YqGePoint3d& p);
  const YqGePoint3d& xLine2Point() const { return m_xLine2Point; }
  Yqx::ErrorStatus setXLine2Point(const YqGePoint3d& p);
  const YqGePoint3d& dimLinePoint() const { return m_dimLinePoint; }
  Yqx::ErrorStatus setDimLinePoint(const YqGePoint3d& p);
  double rotation() const { return m_rotation; }
  Yqx::ErrorStatus setRotation(double angle);
  double oblique() const { return m_oblique; }
  Yqx::ErrorStatus setOblique(double angle);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbRotatedDimension* clone() const override { return new YqDbRotatedDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;

 private:
  YqGePoint3d m_xLine1Point;
  YqGePoint3d m_xLine2Point;
  YqGePoint3d m_dimLinePoint;
  double m_rotation = 0.0;
  double m_oblique = 0.0;
};
