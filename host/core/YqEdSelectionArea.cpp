#include "YqEdSelectionArea.h"

#include <optional>

#include <algorithm>
#include <cmath>

#include "YqGeExtents3d.h"

namespace {

constexpr double kRelativeTolerance = 1e-10;
// Polygons with a coordinate beyond this are judged scaled (see polygon()).
constexpr double kScaleAbove = 1e100;

double cross(double ax, double ay, double bx, double by) { return ax * by - ay * bx; }

double distanceToSegment(const YqGePoint2d& p, const YqGePoint2d& a, const YqGePoint2d& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Whether segment ab has a point in the box [x0,x1] x [y0,y1]; with open,
// in its interior (x0,x1) x (y0,y1). The parameters t in [0,1] of the
// segment inside the box along each axis form an interval; the segment meets
// the box when the intervals of both axes and [0,1] overlap.
bool segmentMeetsBox(const YqGePoint2d& a, const YqGePoint2d& b, double x0, double y0, double x1,
                     double y1, bool open) {
  double lo = -INFINITY, hi = INFINITY;
  const double from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
  const double min[2] = {x0, y0}, max[2] = {x1, y1};
  for (int axis = 0; axis < 2; ++axis) {
    if (delta[axis] == 0.0) {
      const double v = from[axis];
      const bool in = open ? (min[axis] < v && v < max[axis]) : (min[axis] <= v && v <= max[axis]);
      if (!in) return false;
      continue;
    }
    double t0 = (min[axis] - from[axis]) / delta[axis];
    double t1 = (max[axis] - from[axis]) / delta[axis];
    if (t0 > t1) std::swap(t0, t1);
    lo = std::max(lo, t0);
    hi = std::min(hi, t1);
  }
  // Open axis intervals (lo, hi) against the closed [0, 1].
  if (open) return lo < hi && lo < 1.0 && hi > 0.0;
  return std::max(lo, 0.0) <= std::min(hi, 1.0);
}

bool finitePoint(const YqGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

YqEdSelectionArea YqEdSelectionArea::window(YqGePoint3d a, YqGePoint3d b) {
  YqEdSelectionArea area;
  area.m_kind = kWindow;
  area.m_valid = finitePoint(a) && finitePoint(b);
  area.m_points = {{std::min(a.x, b.x), std::min(a.y, b.y)},
                   {std::max(a.x, b.x), std::max(a.y, b.y)}};
  for (const YqGePoint2d& p : area.m_points)
    area.m_magnitude = std::max({area.m_magnitude, std::fabs(p.x), std::fabs(p.y)});
  return area;
}

YqEdSelectionArea YqEdSelectionArea::polygon(std::vector<YqGePoint3d> points) {
  YqEdSelectionArea area;
  area.m_kind = kPolygon;
  area.m_valid = std::all_of(points.begin(), points.end(), finitePoint);
  if (!area.m_valid) return area;
  for (const YqGePoint3d& p : points)
    area.m_magnitude = std::max({area.m_magnitude, std::fabs(p.x), std::fabs(p.y)});
  // Products of coordinates (cross products, squared lengths) overflow far
  // below the largest double: huge polygons are judged scaled by a power of
  // two (exact), boxes scaled alike in boxOf.
  if (area.m_magnitude > kScaleAbove) {
    area.m_scale = std::ldexp(1.0, -std::ilogb(area.m_magnitude));
    for (YqGePoint3d& p : points) p = YqGePoint3d(p.x * area.m_scale, p.y * area.m_scale, 0.0);
    area.m_magnitude *= area.m_scale;
  }
  const double tol = kRelativeTolerance * std::max(1.0, area.m_magnitude);

  std::vector<YqGePoint2d>& pts = area.m_points;
  for (const YqGePoint3d& p : points) {
    const YqGePoint2d q(p.x, p.y);
    if (pts.empty() || q.distanceTo(pts.back()) > tol) pts.push_back(q);
  }
  while (pts.size() > 1 && pts.back().distanceTo(pts.front()) <= tol) pts.pop_back();

  // Not all on one line: some point lies off the line through the first
  // point and the point farthest from it.
  area.m_valid = false;
  if (pts.size() >= 3) {
    const YqGePoint2d& p0 = pts.front();
    const YqGePoint2d* far = &p0;
    for (const YqGePoint2d& p : pts)
      if (p.distanceTo(p0) > far->distanceTo(p0)) far = &p;
    const double ux = far->x - p0.x, uy = far->y - p0.y, len = std::hypot(ux, uy);
    for (const YqGePoint2d& p : pts)
      if (std::fabs(cross(ux, uy, p.x - p0.x, p.y - p0.y)) > tol * len) area.m_valid = true;
  }
  return area;
}

double YqEdSelectionArea::tolerance(const Box& b) const {
  const double m = std::max(
      {1.0, m_magnitude, std::fabs(b.x0), std::fabs(b.y0), std::fabs(b.x1), std::fabs(b.y1)});
  return kRelativeTolerance * m;
}

std::optional<YqEdSelectionArea::Box> YqEdSelectionArea::boxOf(const YqGeExtents3d& ext) const {
  if (!m_valid || !ext.isValid() || !finitePoint(ext.minPoint()) || !finitePoint(ext.maxPoint()))
    return std::nullopt;
  const double k = m_scale;
  return Box{ext.minPoint().x * k, ext.minPoint().y * k, ext.maxPoint().x * k, ext.maxPoint().y * k};
}

bool YqEdSelectionArea::containsWholly(const YqGeExtents3d& ext) const {
  const std::optional<Box> box = boxOf(ext);
  if (!box) return false;
  const Box& b = *box;
  const double tol = tolerance(b);
  if (m_kind == kWindow) {
    const YqGePoint2d &lo = m_points[0], &hi = m_points[1];
    return b.x0 >= lo.x - tol && b.y0 >= lo.y - tol && b.x1 <= hi.x + tol && b.y1 <= hi.y + tol;
  }
  return polygonContains(b, tol);
}

bool YqEdSelectionArea::crosses(const YqGeExtents3d& ext) const {
  const std::optional<Box> box = boxOf(ext);
  if (!box) return false;
  const Box& b = *box;
  const double tol = tolerance(b);
  if (m_kind == kWindow) {
    const YqGePoint2d &lo = m_points[0], &hi = m_points[1];
    return b.x1 >= lo.x - tol && b.y1 >= lo.y - tol && b.x0 <= hi.x + tol && b.y0 <= hi.y + tol;
  }
  return polygonCrosses(b, tol);
}

bool YqEdSelectionArea::contains(const YqGePoint3d& p) const {
  return containsWholly(YqGeExtents3d(p, p));
}

// A box wider and taller than 2 tol is inside when no edge enters its
// interior (shrunk by tol, so edges along its sides do not count) and its
// centre is inside: the interior then lies in one piece on one side of the
// boundary. Checking the corners alone would not do: a box filling a notch
// of the polygon has all four corners on the boundary and lies outside. A
// thinner box is judged as the segment along its middle, a tiny one as its
// centre.
bool YqEdSelectionArea::polygonContains(const Box& b, double tol) const {
  const double w = b.x1 - b.x0, h = b.y1 - b.y0;
  const YqGePoint2d center((b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2);
  if (w > 2 * tol && h > 2 * tol) {
    const size_t n = m_points.size();
    for (size_t i = 0; i < n; ++i) {
      if (segmentMeetsBox(m_points[i], m_points[(i + 1) % n], b.x0 + tol, b.y0 + tol, b.x1 - tol,
                          b.y1 - tol, true))
        return false;
    }
    return insideStrict(center);
  }
  if (w > 2 * tol) return polygonContainsSegment({b.x0, center.y}, {b.x1, center.y}, tol);
  if (h > 2 * tol) return polygonContainsSegment({center.x, b.y0}, {center.x, b.y1}, tol);
  return insideOrOn(center, tol);
}

// Splits pq where it crosses an edge or passes a vertex; between two such
// places the segment stays on one side of the boundary, so the midpoint of
// every piece (and both ends) decides.
bool YqEdSelectionArea::polygonContainsSegment(const YqGePoint2d& p, const YqGePoint2d& q,
                                               double tol) const {
  const double dx = q.x - p.x, dy = q.y - p.y;
  const double len2 = dx * dx + dy * dy;
  std::vector<double> cuts{0.0, 1.0};
  const size_t n = m_points.size();
  for (size_t i = 0; i < n; ++i) {
    const YqGePoint2d& a = m_points[i];
    const YqGePoint2d& b = m_points[(i + 1) % n];
    if (distanceToSegment(a, p, q) <= tol)
      cuts.push_back(std::clamp(((a.x - p.x) * dx + (a.y - p.y) * dy) / len2, 0.0, 1.0));
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double denom = cross(dx, dy, ex, ey);
    if (denom == 0.0) continue;  // parallel: overlaps begin and end at vertices
    const double t = cross(a.x - p.x, a.y - p.y, ex, ey) / denom;
    const double u = cross(a.x - p.x, a.y - p.y, dx, dy) / denom;
    if (t >= 0.0 && t <= 1.0 && u >= 0.0 && u <= 1.0) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  if (!insideOrOn(p, tol) || !insideOrOn(q, tol)) return false;
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    if (cuts[i + 1] <= cuts[i]) continue;
    const double t = (cuts[i] + cuts[i + 1]) / 2;
    if (!insideOrOn({p.x + t * dx, p.y + t * dy}, tol)) return false;
  }
  return true;
}

// When no edge meets the box (grown by tol), the box lies wholly on one side
// of the boundary, and any one of its points tells which.
bool YqEdSelectionArea::polygonCrosses(const Box& b, double tol) const {
  const size_t n = m_points.size();
  for (size_t i = 0; i < n; ++i) {
    if (segmentMeetsBox(m_points[i], m_points[(i + 1) % n], b.x0 - tol, b.y0 - tol, b.x1 + tol,
                        b.y1 + tol, false))
      return true;
  }
  return insideStrict({b.x0, b.y0});
}

bool YqEdSelectionArea::insideOrOn(const YqGePoint2d& p, double tol) const {
  const size_t n = m_points.size();
  for (size_t i = 0; i < n; ++i)
    if (distanceToSegment(p, m_points[i], m_points[(i + 1) % n]) <= tol) return true;
  return insideStrict(p);
}

// Crossings of the ray from p towards +x, each edge taken as half-open in y
// so that a vertex on the ray is counted once.
bool YqEdSelectionArea::insideStrict(const YqGePoint2d& p) const {
  bool inside = false;
  const size_t n = m_points.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const YqGePoint2d& a = m_points[j];
    const YqGePoint2d& b = m_points[i];
    if ((a.y > p.y) != (b.y > p.y)) {
      const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
      if (p.x < x) inside = !inside;
    }
  }
  return inside;
}
