#pragma once
// YqDbOrdinateDimension: the X or Y ordinate of definingPoint() from
// origin() (DXF DIMENSION, type 6), measured along the axes at axisAngle() in
// the object coordinate system of the normal (the X axis of the user system
// the dimension was made in; transformBy turns it along). The measurement
// is the absolute distance. leaderEndPoint() ends the leader at the text.
#include "YqDbDimension.h"

class YqDbOrdinateDimension : public YqDbDimension {
  YQRX_DECLARE_MEMBERS(YqDbOrdinateDimension)
 public:
  YqDbOrdinateDimension();
  YqDbOrdinateDimension(const YqGePoint3d& origin, const YqGePoint3d& definingPoint,
                        const YqGePoint3d& leaderEnd, bool useXAxis = true);
  YqDbOrdinateDimension(const YqDbOrdinateDimension&) = default;
  YqDbOrdinateDimension& operator=(const YqDbOrdinateDimension&) = default;
  ~YqDbOrdinateDimension() override;

  const YqGePoint3d& origin() const { return m_origin; }
  Yqx::ErrorStatus setOrigin(const YqGePoint3d& p);
  const YqGePoint3d& definingPoint() const { return m_definingPoint; }
  Yqx::ErrorStatus setDefiningPoint(const YqGePoint3d& p);
  const YqGePoint3d& leaderEndPoint() const { return m_leaderEndPoint; }
  Yqx::ErrorStatus setLeaderEndPoint(const YqGePoint3d& p);
  double axisAngle() const { return m_axisAngle; }
  Yqx::ErrorStatus setAxisAngle(double angle);
  bool isUsingXAxis() const { return m_isUsingXAxis; }
  Yqx::ErrorStatus setUsingXAxis(bool on);

  double measurement() const override;
  using YqDbDimension::measurement;
  YqDbOrdinateDimension* clone() const override { return new YqDbOrdinateDimension(*this); }

 protected:
  void addDefiningPoints(YqDbExtents& ext) const override;
  void transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) override;

 private:
  YqGePoint3d m_origin;
  YqGePoint3d m_definingPoint;
  YqGePoint3d m_leaderEndPoint;
  double m_axisAngle = 0.0;
  bool m_isUsingXAxis = true;
};
