#pragma once
// A circular arc (or full circle) in space:
//   P(a) = center + radius * (cos(a) * refVec + sin(a) * (normal x refVec))
// The arc runs counter-clockwise about normal from startAng to endAng.
//
// Invariants: normal() and refVec() are perpendicular unit vectors;
// radius() >= 0; sweep() is in (0, 2pi], 2pi for a full circle.
//
// The constructors without a reference vector use the X axis of the normal's
// object coordinate system (YqGeMatrix3d::planeToWorld), so an ARC entity's
// OCS center, radius and angles map onto this class directly once the center
// is converted to WCS.
#include "YqErrorStatus.h"
#include "YqGePoint3d.h"

class YqGeExtents3d;

class YqGeCircArc3d {
 public:
  // A full unit circle about the origin in the XY plane.
  YqGeCircArc3d();
  // Full circle.
  YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal, double radius);
  YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal, double radius,
                double startAng, double endAng);
  YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal, const YqGeVector3d& refVec,
                double radius, double startAng, double endAng);

  // A zero normal becomes (0, 0, 1); refVec is projected into the plane and
  // normalized, and replaced by normal.perpVector() when that leaves nothing;
  // the radius's magnitude is used; equal angles mean the full circle.
  void set(const YqGePoint3d& center, const YqGeVector3d& normal, const YqGeVector3d& refVec,
           double radius, double startAng, double endAng);
  void setCenter(const YqGePoint3d& center) { m_center = center; }
  void setRadius(double radius) { m_radius = radius < 0.0 ? -radius : radius; }
  void setAngles(double startAng, double endAng);

  const YqGePoint3d& center() const { return m_center; }
  const YqGeVector3d& normal() const { return m_normal; }
  const YqGeVector3d& refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  // startAng() + sweep().
  double endAng() const { return m_startAng + m_sweep; }
  double sweep() const { return m_sweep; }
  bool isClosed() const;

  YqGePoint3d evalPoint(double angle) const;
  YqGePoint3d startPoint() const { return evalPoint(m_startAng); }
  YqGePoint3d endPoint() const { return evalPoint(endAng()); }
  YqGePoint3d midPoint() const { return evalPoint(m_startAng + 0.5 * m_sweep); }
  double length() const { return m_radius * m_sweep; }

  // The exact axis-aligned box: the end points plus, per axis, the extreme
  // coordinate where the arc passes it (the quadrant points of an arc in a
  // plane parallel to XY).
  YqGeExtents3d extents() const;

  // Applies m. eCannotScaleNonUniformly (arc unchanged) unless m is affine and
  // uniformly scaled orthogonal; a mirroring keeps the arc's points and flips
  // its normal so that it still runs counter-clockwise.
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& m);

 private:
  YqGePoint3d m_center;
  YqGeVector3d m_normal{0.0, 0.0, 1.0};
  YqGeVector3d m_refVec{1.0, 0.0, 0.0};
  double m_radius = 1.0;
  double m_startAng = 0.0;
  double m_sweep = 6.283185307179586;
};
