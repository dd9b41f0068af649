#pragma once
// YqDbSpline: a NURBS curve (DXF SPLINE): degree, knots, WCS control points
// with their weights (all 1 unless rational), and the WCS fit points and end
// tangents it was made through, if any. Drawn from the control points when
// they and the knots make a curve, else as the curve of its degree through
// the fit points (global interpolation at chord-length parameters; the end
// tangents are not used).
#include <vector>

#include "YqDbEntity.h"

class YqDbSpline : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbSpline)
 public:
  // DXF 70 bits.
  enum Flags { kClosed = 1, kPeriodic = 2, kRational = 4, kPlanar = 8, kLinear = 16 };

  YqDbSpline();
  YqDbSpline(const YqDbSpline&) = default;
  YqDbSpline& operator=(const YqDbSpline&) = default;
  ~YqDbSpline() override;

  int degree() const { return m_degree; }
  Yqx::ErrorStatus setDegree(int degree);  // 1..25
  int flags() const { return m_flags; }
  Yqx::ErrorStatus setFlags(int flags);
  bool isClosed() const { return m_flags & kClosed; }
  bool isRational() const { return m_flags & kRational; }

  const std::vector<double>& knots() const { return m_knots; }
  const std::vector<YqGePoint3d>& controlPoints() const { return m_controlPoints; }
  // Empty, or one weight per control point.
  const std::vector<double>& weights() const { return m_weights; }
  const std::vector<YqGePoint3d>& fitPoints() const { return m_fitPoints; }
  // Knots non-decreasing and finite, points finite, weights positive (or
  // none); else eInvalidInput.
  Yqx::ErrorStatus setNurbsData(int degree, const std::vector<double>& knots,
                                const std::vector<YqGePoint3d>& controlPoints,
                                const std::vector<double>& weights);
  Yqx::ErrorStatus setFitPoints(const std::vector<YqGePoint3d>& points);

  // Zero vectors: none given.
  const YqGeVector3d& startTangent() const { return m_startTangent; }
  const YqGeVector3d& endTangent() const { return m_endTangent; }
  Yqx::ErrorStatus setStartTangent(const YqGeVector3d& v);
  Yqx::ErrorStatus setEndTangent(const YqGeVector3d& v);
  // The plane's normal of a planar spline ((0, 0, 1) when none given).
  const YqGeVector3d& normal() const { return m_normal; }
  Yqx::ErrorStatus setNormal(const YqGeVector3d& n);
  double knotTolerance() const { return m_knotTol; }
  double controlPointTolerance() const { return m_controlTol; }
  double fitTolerance() const { return m_fitTol; }
  Yqx::ErrorStatus setKnotTolerance(double t);
  Yqx::ErrorStatus setControlPointTolerance(double t);
  Yqx::ErrorStatus setFitTolerance(double t);

  // True when degree, knots and control points make a curve: knots =
  // control points + degree + 1, a non-empty parameter range.
  bool hasNurbsCurve() const;
  // Points along the curve drawn (see above), 32 a knot span; the fit points
  // themselves when there is no curve.
  std::vector<YqGePoint3d> sample() const;

  // Box of the curve drawn (its extreme points found between the samples).
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  // Any affine transform (a NURBS curve follows its control points).
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  YqDbSpline* clone() const override { return new YqDbSpline(*this); }

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  int m_degree = 3;
  int m_flags = 0;
  std::vector<double> m_knots;
  std::vector<YqGePoint3d> m_controlPoints;
  std::vector<double> m_weights;
  std::vector<YqGePoint3d> m_fitPoints;
  YqGeVector3d m_startTangent{0, 0, 0};
  YqGeVector3d m_endTangent{0, 0, 0};
  YqGeVector3d m_normal = YqGeVector3d::kZAxis;
  double m_knotTol = 1e-10;
  double m_controlTol = 1e-10;
  double m_fitTol = 1e-10;
};
