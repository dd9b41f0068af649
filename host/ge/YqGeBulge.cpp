#include "YqGeBulge.h"

#include <cmath>
#include <numbers>

#include "YqGeExtents3d.h"

namespace {

constexpr double kHalfPi = 0.5 * std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// a reduced to [0, 2pi).
double normalizedAngle(double a) {
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  return a >= kTwoPi ? 0.0 : a;
}

bool isFinite(const YqGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

namespace YqGeBulge {

bool toArc(const YqGePoint2d& start, const YqGePoint2d& end, double bulge, Arc& arc) {
  if (!isFinite(start) || !isFinite(end) || !std::isfinite(bulge) || bulge == 0.0) return false;
  const YqGeVector2d chord = end - start;
  const double d = chord.length();
  if (d == 0.0) return false;
  const double b = std::fabs(bulge);
  // With chord length d and b = tan(sweep/4): radius = d (1 + b^2) / (4b), and
  // the center lies (1 - b^2) / (4 bulge) chord lengths left of the chord's
  // midpoint. Both are written so that a huge bulge does not overflow.
  Arc a;
  a.center = start + chord * 0.5 + chord.perpVector() * ((1.0 / bulge - bulge) * 0.25);
  a.radius = d * (1.0 / b + b) * 0.25;
  a.sweep = 4.0 * std::atan(bulge);
  a.clockwise = bulge < 0.0;
  a.startAngle = (start - a.center).angle();
  a.endAngle = (end - a.center).angle();
  a.length = a.radius * std::fabs(a.sweep);
  arc = a;
  return true;
}

double bulgeFromArc(double startAngle, double endAngle, bool clockwise) {
  const double sweep = normalizedAngle(clockwise ? startAngle - endAngle : endAngle - startAngle);
  const double bulge = std::tan(0.25 * sweep);
  return clockwise ? -bulge : bulge;
}

double segmentLength(const YqGePoint2d& start, const YqGePoint2d& end, double bulge) {
  Arc arc;
  return toArc(start, end, bulge, arc) ? arc.length : start.distanceTo(end);
}

YqGePoint2d midPoint(const YqGePoint2d& start, const YqGePoint2d& end, double bulge) {
  const YqGeVector2d chord = end - start;
  // The sagitta |bulge| * d / 2 points right of the chord for a positive bulge.
  return start + chord * 0.5 - chord.perpVector() * (0.5 * bulge);
}

YqGeExtents3d segmentExtents(const YqGePoint2d& start, const YqGePoint2d& end, double bulge) {
  YqGeExtents3d ext;
  if (!isFinite(start) || !isFinite(end) || !std::isfinite(bulge)) return ext;
  ext.addPoint(YqGePoint3d(start));
  ext.addPoint(YqGePoint3d(end));
  Arc arc;
  if (!toArc(start, end, bulge, arc)) return ext;
  static constexpr double kDir[4][2] = {{1.0, 0.0}, {0.0, 1.0}, {-1.0, 0.0}, {0.0, -1.0}};
  const double sweep = std::fabs(arc.sweep);
  for (int q = 0; q < 4; ++q) {
    const double angle = q * kHalfPi;
    const double travelled =
        normalizedAngle(arc.clockwise ? arc.startAngle - angle : angle - arc.startAngle);
    if (travelled <= sweep)
      ext.addPoint({arc.center.x + arc.radius * kDir[q][0], arc.center.y + arc.radius * kDir[q][1], 0.0});
  }
  return ext;
}

}  // namespace YqGeBulge
