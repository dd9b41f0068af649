#pragma once
// YqDbEllipse: an ellipse or elliptical arc (DXF ELLIPSE):
//   P(t) = center + cos(t) * majorAxis + sin(t) * minorAxis
//   minorAxis = radiusRatio * |majorAxis| * unit(normal x majorAxis)
// The arc runs counter-clockwise about normal from startParam to endParam
// (radians; parameters, not angles, unless radiusRatio is 1). Equal
// parameters, or 0 and 2pi, make the closed ellipse.
//
// Invariants: majorAxis is non-zero and perpendicular to the unit normal;
// 0 < radiusRatio <= 1.
#include "YqDbEntity.h"

class YqDbEllipse : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbEllipse)
 public:
  YqDbEllipse();
  // An invalid shape (see set) leaves the default: the unit circle about
  // the origin.
  YqDbEllipse(const YqGePoint3d& center, const YqGeVector3d& normal, const YqGeVector3d& majorAxis,
              double radiusRatio, double startParam = 0.0, double endParam = 6.283185307179586);
  YqDbEllipse(const YqDbEllipse&) = default;
  YqDbEllipse& operator=(const YqDbEllipse&) = default;
  ~YqDbEllipse() override;

  // Sets everything at once; eInvalidInput (nothing changed) when the major
  // axis is zero or not perpendicular to the normal, the normal is zero, or
  // the ratio is outside (0, 1].
  Yqx::ErrorStatus set(const YqGePoint3d& center, const YqGeVector3d& normal,
                       const YqGeVector3d& majorAxis, double radiusRatio, double startParam = 0.0,
                       double endParam = 6.283185307179586);

  const YqGePoint3d& center() const { return m_center; }
  Yqx::ErrorStatus setCenter(const YqGePoint3d& c);
  const YqGeVector3d& majorAxis() const { return m_majorAxis; }
  YqGeVector3d minorAxis() const;
  const YqGeVector3d& normal() const { return m_normal; }
  double radiusRatio() const { return m_radiusRatio; }
  Yqx::ErrorStatus setRadiusRatio(double ratio);
  double majorRadius() const { return m_majorAxis.length(); }
  double minorRadius() const { return m_majorAxis.length() * m_radiusRatio; }
  double startParam() const { return m_startParam; }
  Yqx::ErrorStatus setStartParam(double param);
  double endParam() const { return m_endParam; }
  Yqx::ErrorStatus setEndParam(double param);
  // Angles from the major axis (counter-clockwise about the normal) of the
  // end points.
  double startAngle() const;
  double endAngle() const;

  // Counter-clockwise parameter sweep, in (0, 2pi].
  double sweep() const;
  bool isClosed() const;
  bool isFull() const { return isClosed(); }
  YqGePoint3d pointAtParam(double param) const;
  YqGePoint3d startPoint() const { return pointAtParam(m_startParam); }
  YqGePoint3d endPoint() const { return pointAtParam(m_endParam); }
  double length() const;

  // Exact box of the arc (its end points and the extreme points it passes).
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Any non-singular affine transform: the image of an ellipse is an
  // ellipse; its axes are found from the conjugate semi-diameters and the
  // parameters shifted to match. A mirroring keeps the normal on the side of
  // the image of the old normal and reverses the parameters. A singular
  // transform answers eDegenerateGeometry.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbEllipse* clone() const override { return new YqDbEllipse(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  YqGePoint3d m_center;
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  YqGeVector3d m_majorAxis = YqGeVector3d::kXAxis;
  double m_radiusRatio = 1.0;
  double m_startParam = 0.0;
  double m_endParam = 6.283185307179586;
};
