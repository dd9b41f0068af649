/*
 * Plan geometry for object snaps. It builds segments, full circles and arcs, and derives their
 * ends, midpoints, quadrant points, nearest points and mutual intersections. An arc keeps its
 * start normalized to [0, 2π) and a signed sweep. Every circular query filters candidate angles
 * through holdsAngle, so points off the arc are dropped. Intersections are found on the full lines
 * and circles first, and then only points lying on both pieces are kept. Z comes from
 * interpolating the segment or from the circle's center.
 */
#include "YqEdSnapGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kAngleTol = 1e-9;

// fmod keeps the sign of a, so the correction is needed: -π/2 gives -π/2 + 2π = 3π/2.
double normalized(double a) {
  a = std::fmod(a, kTwoPi);
  return a < 0 ? a + kTwoPi : a;
}
YqGePoint3d onCircle(const YqGePoint3d& c, double r, double angle) {
  return {c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z};
}
// Where a point of the segment at parameter t lies (heights interpolated).
YqGePoint3d along(const YqEdSnapPiece& s, double t) { return s.from + (s.to - s.from) * t; }

// The segment's parameter of the plan point p on its line.
double paramOf(const YqEdSnapPiece& s, const YqGePoint3d& p) {
  // Projects p onto the segment's plan direction. For example, from (0,0) to (2,0) with p at (1,5)
  // gives t = 0.5. A zero-length segment gives 0.
  const double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
  const double len2 = dx * dx + dy * dy;
  return len2 > 0 ? ((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / len2 : 0.0;
}
// The tolerance is measured in parameter units, not in length, so it scales with the segment.
bool onSegment(double t) { return t >= -1e-9 && t <= 1 + 1e-9; }

bool onPiece(const YqEdSnapPiece& p, const YqGePoint3d& q) {
  if (p.kind == YqEdSnapPiece::kSegment) return onSegment(paramOf(p, q));
  return p.holdsAngle(std::atan2(q.y - p.center.y, q.x - p.center.x));
}
}  // namespace

double yqedPlanDistance(const YqGePoint3d& a, const YqGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

YqEdSnapPiece YqEdSnapPiece::segment(const YqGePoint3d& a, const YqGePoint3d& b) {
  YqEdSnapPiece p;
  p.kind = kSegment;
  p.from = a;
  p.to = b;
  return p;
}
YqEdSnapPiece YqEdSnapPiece::circle(const YqGePoint3d& c, double r) {
  YqEdSnapPiece p;
  p.kind = kCircle;
  p.center = c;
  p.radius = r;
  return p;
}
// Only the start is normalized. The sweep is stored as given, with its sign.
YqEdSnapPiece YqEdSnapPiece::arc(const YqGePoint3d& c, double r, double startAngle, double sweep) {
  YqEdSnapPiece p;
  p.kind = kArc;
  p.center = c;
  p.radius = r;
  p.startAngle = normalized(startAngle);
  p.sweep = sweep;
  return p;
}

YqGePoint3d YqEdSnapPiece::start() const {
  return kind == kSegment ? from : onCircle(center, radius, startAngle);
}
YqGePoint3d YqEdSnapPiece::end() const {
  return kind == kSegment ? to : onCircle(center, radius, startAngle + sweep);
}
YqGePoint3d YqEdSnapPiece::midpoint() const {
  return kind == kSegment ? along(*this, 0.5) : onCircle(center, radius, startAngle + sweep / 2);
}

bool YqEdSnapPiece::holdsAngle(double angle) const {
  if (kind == kCircle) return true;
  if (kind != kArc) return false;
  // How far along the sweep's direction the angle lies from the start.
  const double from = sweep >= 0 ? normalized(angle - startAngle) : normalized(startAngle - angle);
  return from <= std::fabs(sweep) + kAngleTol || from >= kTwoPi - kAngleTol;
}

std::vector<YqGePoint3d> YqEdSnapPiece::quadrants() const {
  std::vector<YqGePoint3d> out;
  if (kind == kSegment) return out;
  // A circle always yields four points. An arc yields only those of 0, π/2, π and 3π/2 that its
  // sweep passes.
  for (int i = 0; i < 4; ++i) {
    const double a = i * std::numbers::pi / 2;
    if (holdsAngle(a)) out.push_back(onCircle(center, radius, a));
  }
  return out;
}

// A segment clamps the projection to its ends. A circle or arc projects radially. A point at the
// center, or an angle outside the arc, gives the angle-0 point for a circle and the nearer end for
// an arc, with ties going to the start.
YqGePoint3d YqEdSnapPiece::nearest(const YqGePoint3d& p) const {
  if (kind == kSegment) return along(*this, std::clamp(paramOf(*this, p), 0.0, 1.0));
  const double a = std::atan2(p.y - center.y, p.x - center.x);
  if (!(p.x == center.x && p.y == center.y) && holdsAngle(a)) return onCircle(center, radius, a);
  if (kind == kCircle) return onCircle(center, radius, 0.0);
  const YqGePoint3d s = start(), e = end();
  return yqedPlanDistance(p, s) <= yqedPlanDistance(p, e) ? s : e;
}

std::vector<YqGePoint3d> yqedSnapIntersections(const YqEdSnapPiece& a, const YqEdSnapPiece& b) {
  using K = YqEdSnapPiece;
  std::vector<YqGePoint3d> found;
  if (a.kind == K::kSegment && b.kind == K::kSegment) {
    const double rx = a.to.x - a.from.x, ry = a.to.y - a.from.y;
    const double sx = b.to.x - b.from.x, sy = b.to.y - b.from.y;
    const double den = rx * sy - ry * sx;
    // Makes the parallel test relative to the segments' lengths. A zero-length segment gives scale
    // 0 and den 0, so it yields nothing.
    const double scale = std::hypot(rx, ry) * std::hypot(sx, sy);
    if (std::fabs(den) <= 1e-12 * scale) return found;  // parallel
    const double qx = b.from.x - a.from.x, qy = b.from.y - a.from.y;
    // t and u are the crossing's parameters along a and b. Both must lie within their segments.
    const double t = (qx * sy - qy * sx) / den, u = (qx * ry - qy * rx) / den;
    if (onSegment(t) && onSegment(u)) found.push_back(along(a, t));
    return found;
  }
  // Puts the segment first so that the segment-circle case below handles both orders.
  if (a.kind != K::kSegment && b.kind == K::kSegment) return yqedSnapIntersections(b, a);
  if (a.kind == K::kSegment) {
    // The line a.from + t (a.to - a.from) against the circle of b.
    const double dx = a.to.x - a.from.x, dy = a.to.y - a.from.y;
    const double fx = a.from.x - b.center.x, fy = a.from.y - b.center.y;
    // Coefficients of |from + t·d − center|² = r², solved for t.
    const double qa = dx * dx + dy * dy, qb = 2 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - b.radius * b.radius;
    if (qa <= 0) return found;
    double disc = qb * qb - 4 * qa * qc;
    // A discriminant only slightly negative, relative to qb², is treated as a tangent. Clamping it
    // to 0 then gives one root.
    if (disc < -1e-12 * qb * qb) return found;
    disc = std::sqrt(std::max(0.0, disc));
    const double roots[2] = {(-qb - disc) / (2 * qa), (-qb + disc) / (2 * qa)};
    for (int i = 0; i < (disc == 0 ? 1 : 2); ++i) {
      if (!onSegment(roots[i])) continue;
      const YqGePoint3d p = along(a, roots[i]);
      if (onPiece(b, p)) found.push_back(p);
    }
    return found;
  }
  // Two circles.
  const double dx = b.center.x - a.center.x, dy = b.center.y - a.center.y;
  const double d = std::hypot(dx, dy);
  // No points for shared centers, for circles too far apart, or for one circle inside the other.
  // Each test allows a small tolerance relative to d.
  if (d <= 0 || d > a.radius + b.radius + 1e-12 * d || d < std::fabs(a.radius - b.radius) - 1e-12 * d)
    return found;
  // Distance from a's center to the chord, along the line of centers. For example, radii 5 and 5
  // with d = 6 give along = 3 and h = 4.
  const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
  const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
  const double mx = a.center.x + along * dx / d, my = a.center.y + along * dy / d;
  // The two points lie at ±h perpendicular to the line of centers. Their height is taken from a's
  // center.
  const YqGePoint3d candidates[2] = {{mx + h * dy / d, my - h * dx / d, a.center.z},
                                     {mx - h * dy / d, my + h * dx / d, a.center.z}};
  for (int i = 0; i < (h == 0 ? 1 : 2); ++i)
    if (onPiece(a, candidates[i]) && onPiece(b, candidates[i])) found.push_back(candidates[i]);
  return found;
}
