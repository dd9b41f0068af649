#pragma once
// An elliptical arc in space, in the form DXF stores an ELLIPSE:
//   P(t) = center + cos(t) * majorAxis + sin(t) * minorAxis
//   minorAxis = ratio * |majorAxis| * unit(normal x majorAxis)
// The arc runs counter-clockwise about normal from startParam to endParam.
// Parameters are not angles unless ratio is 1 (see paramOf/angleOf).
//
// Invariants: majorAxis() and minorAxis() are perpendicular unit vectors,
// normal() = majorAxis() x minorAxis(); majorRadius() >= 0, minorRadius() >= 0;
// sweep() is in (0, 2pi], 2pi for a closed ellipse.
#include "YqErrorStatus.h"
#include "YqGePoint3d.h"

class YqGeExtents3d;

class YqGeEllipArc3d {
 public:
  // A full unit circle about the origin in the XY plane.
  YqGeEllipArc3d();
  // majorAxisVector: from the center to the end of the major axis (its length
  // is the major radius). ratio: minor radius / major radius; its magnitude is
  // used. A normal parallel to the major axis or zero is replaced by a normal
  // perpendicular to it (majorAxisVector.perpVector()); a zero major axis
  // vector gives a degenerate ellipse at the center (isDegenerate()).
  // Equal start and end parameters mean the closed ellipse.
  YqGeEllipArc3d(const YqGePoint3d& center, const YqGeVector3d& majorAxisVector, double ratio,
                 const YqGeVector3d& normal, double startParam = 0.0,
                 double endParam = 6.283185307179586 /* 2pi */);

  const YqGePoint3d& center() const { return m_center; }
  const YqGeVector3d& majorAxis() const { return m_majorAxis; }
  const YqGeVector3d& minorAxis() const { return m_minorAxis; }
  YqGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  // minorRadius / majorRadius; 0 for a degenerate ellipse.
  double radiusRatio() const;
  double startParam() const { return m_startParam; }
  // startParam() + sweep().
  double endParam() const { return m_startParam + m_sweep; }
  double sweep() const { return m_sweep; }
  bool isClosed() const;
  bool isDegenerate(const YqGeTol& tol = YqGeContext::gTol) const;

  YqGePoint3d evalPoint(double param) const;
  YqGePoint3d startPoint() const { return evalPoint(m_startParam); }
  YqGePoint3d endPoint() const { return evalPoint(endParam()); }
  // Arc length, by adaptive Gauss-Legendre quadrature (relative error < 1e-12).
  double length() const;

  // The exact axis-aligned box of the arc: its end points plus, per axis, the
  // extreme value center +- hypot(majorAxis*a, minorAxis*b) where the arc
  // passes the parameter at which that coordinate is extreme.
  YqGeExtents3d extents() const;

  // The parameter of the point at the given angle from the major axis
  // (counter-clockwise about the normal), and back. ratio must be > 0.
  static double paramOf(double angle, double ratio);
  static double angleOf(double param, double ratio);

 private:
  YqGePoint3d m_center;
  YqGeVector3d m_majorAxis{1.0, 0.0, 0.0};
  YqGeVector3d m_minorAxis{0.0, 1.0, 0.0};
  double m_majorRadius = 1.0;
  double m_minorRadius = 1.0;
  double m_startParam = 0.0;
  double m_sweep = 6.283185307179586;
};
