#pragma once
// YqEdSelectionArea: the area of a window or polygon selection, in the XY
// plane of the world (Z is ignored everywhere).
//
// Entities are judged by their extents box (YqDbEntity::getGeomExtents),
// not their exact outline: a wholly-inside test is exact for the box, hence
// conservative for shapes that do not fill it (a diagonal line whose box
// pokes out of a polygon is not inside though the line may be); a crossing
// test may likewise find a box crossing where the shape itself does not.
//
// Boundaries count as inside: a box that touches the window edge, or lies
// along a polygon edge, is wholly inside. Comparisons allow a tolerance of
// 1e-10 times the largest coordinate magnitude involved (at least 1e-10), so
// drawings placed around 1e6 (site plans) judge points on edges the same way
// as drawings near the origin. Every test is a fixed sequence of floating
// point operations on its inputs: the same input always gives the same
// answer.
//
// Polygons are closed implicitly (last point to first) and may cross
// themselves; inside is decided by the even-odd rule. Repeated consecutive
// points are dropped. A polygon with fewer than three distinct points, or
// whose points all lie on one line, is invalid; so is an area with a
// coordinate that is not finite. An invalid area contains and crosses
// nothing. Invalid extents are never inside nor crossing.
#include <optional>
#include <vector>

#include "YqGePoint2d.h"
#include "YqGePoint3d.h"

class YqGeExtents3d;

class YqEdSelectionArea {
 public:
  enum Kind { kWindow, kPolygon };

  // The XY box between two opposite corners given in any order.
  static YqEdSelectionArea window(YqGePoint3d a, YqGePoint3d b);
  static YqEdSelectionArea polygon(std::vector<YqGePoint3d> points);

  Kind kind() const { return m_kind; }
  bool isValid() const { return m_valid; }
  // Window: its min and max corners. Polygon: its vertices after repeated
  // points are dropped (scaled by a power of two when a coordinate is
  // beyond 1e100: products of such coordinates would overflow, so the
  // polygon and every box are judged scaled alike).
  const std::vector<YqGePoint2d>& points() const { return m_points; }

  // The box lies wholly inside the area (window / WP selection).
  bool containsWholly(const YqGeExtents3d& box) const;
  // The box and the area have a point in common (crossing / CP selection).
  bool crosses(const YqGeExtents3d& box) const;
  // The point lies in the area: containsWholly of the point's own box.
  bool contains(const YqGePoint3d& p) const;

 private:
  struct Box {
    double x0, y0, x1, y1;
  };

  YqEdSelectionArea() = default;
  // The XY box of ext; nothing for an invalid area or extents.
  std::optional<Box> boxOf(const YqGeExtents3d& ext) const;
  double tolerance(const Box& b) const;
  bool polygonContains(const Box& b, double tol) const;
  bool polygonContainsSegment(const YqGePoint2d& p, const YqGePoint2d& q, double tol) const;
  bool polygonCrosses(const Box& b, double tol) const;
  // Point inside the polygon or within tol of its boundary.
  bool insideOrOn(const YqGePoint2d& p, double tol) const;
  // Even-odd ray cast; meaningful for points off the boundary.
  bool insideStrict(const YqGePoint2d& p) const;

  Kind m_kind = kWindow;
  bool m_valid = false;
  std::vector<YqGePoint2d> m_points;
  double m_scale = 1.0;  // applied to polygon and boxes alike (a power of two)
  double m_magnitude = 0.0;  // largest |coordinate| of m_points
};
