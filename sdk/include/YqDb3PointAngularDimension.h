#pragma once
// YqDb3PointAngularDimension: the angle at centerPoint() between the rays
// to xLine1Point() and xLine2Point() (DXF DIMENSION, type 5), measured in the
// plane of the normal on the side that holds arcPoint(): the counter-
// clockwise sweep from the first ray to the second when the arc point lies
// in it, else the rest of the full turn.
#include "YqDbDimension.h"

class YqDb3PointAngularDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDb3PointAngularDimension)
 public:
  YqDb3PointAngularDimension();
  YqDb3PointAngularDimension(const YqGePoint3d& center, const YqGePoint3d& xLine1,
                             const YqGePoint3d& xLine2, const YqGePoint3d& arcPoint);
  YqDb3PointAngularDimension(const YqDb3PointAngularDimension&) = default;
  YqDb3PointAngularDimension& operator=(const YqDb3PointAngularDimension&) = default;
  ~YqDb3PointAngularDimension() override;

  const YqGePoint3d& centerPoint() const { return m_centerPoint; }
  Yqx::ErrorStatus setCenterPoint(const YqGePoint3d& p);
  const YqGePoint3d& xLine1Point() const { return m_xLine1Point; }
  Yqx::ErrorStatus setXLine1Point(const YqGePoint3d& p);
  const YqGePoint3d& xLine2Point() const { return m_xLine2Point; }
  Yqx::ErrorStatus setXLine2Point(const YqGePoint3d& p);
  const YqGePoint3d& arcPoint() const { return m_arcPoint; }
  Yqx::ErrorStatus setArcPoint(const YqGePoint3d& p);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDb3PointAngularDimension* clone() const override {
    return new YqDb3PointAngularDimension(*this);
  }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;
  bool isAngular() const override { return true; }

 private:
  YqGePoint3d m_centerPoint;
  YqGePoint3d m_xLine1Point;
  YqGePoint3d m_xLine2Point;
  YqGePoint3d m_arcPoint;
};
