#pragma once
// YqDbArcDimension: the length of a circular arc (DXF ARC_DIMENSION): the
// arc about center() from xLine1Point() to xLine2Point() (radius: the
// distance to xLine1Point), on the side that holds arcPoint(), as for
// YqDb3PointAngularDimension; measurement = radius * sweep.
#include "YqDbDimension.h"

class YqDbArcDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbArcDimension)
 public:
  YqDbArcDimension();
  YqDbArcDimension(const YqGePoint3d& center, const YqGePoint3d& xLine1, const YqGePoint3d& xLine2,
                   const YqGePoint3d& arcPoint);
  YqDbArcDimension(const YqDbArcDimension&) = default;
  YqDbArcDimension& operator=(const YqDbArcDimension&) = default;
  ~YqDbArcDimension() override;

  const YqGePoint3d& center() const { return m_center; }
  Yqx::ErrorStatus setCenter(const YqGePoint3d& p);
  const YqGePoint3d& xLine1Point() const { return m_xLine1Point; }
  Yqx::ErrorStatus setXLine1Point(const YqGePoint3d& p);
  const YqGePoint3d& xLine2Point() const { return m_xLine2Point; }
  Yqx::ErrorStatus setXLine2Point(const YqGePoint3d& p);
  const YqGePoint3d& arcPoint() const { return m_arcPoint; }
  Yqx::ErrorStatus setArcPoint(const YqGePoint3d& p);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbArcDimension* clone() const override { return new YqDbArcDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;

 private:
  YqGePoint3d m_center;
  YqGePoint3d m_xLine1Point;
  YqGePoint3d m_xLine2Point;
  YqGePoint3d m_arcPoint;
};
