#include "YqGeVector2d.h"

#include <algorithm>
#include <numbers>

#include "YqGeMatrix3d.h"

constinit const YqGeVector2d YqGeVector2d::kXAxis(1.0, 0.0);
constinit const YqGeVector2d YqGeVector2d::kYAxis(0.0, 1.0);

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// v divided by its largest absolute component: same direction, length in
// [1, sqrt 2], so products of such vectors neither overflow nor underflow.
// REQUIRES: v is not the zero vector.
YqGeVector2d scaledDirection(const YqGeVector2d& v) {
  return v / std::max(std::fabs(v.x), std::fabs(v.y));
}

bool isExactlyZero(const YqGeVector2d& v) { return v.x == 0.0 && v.y == 0.0; }

}  // namespace

YqGeVector2d YqGeVector2d::normal(const YqGeTol& tol) const {
  if (isExactlyZero(*this)) return {};
  const double m = std::max(std::fabs(x), std::fabs(y));
  const YqGeVector2d u = *this / m;
  const double len = u.length();
  if (!(len * m > tol.equalVector())) return {};  // also refuses NaN
  return u / len;
}

double YqGeVector2d::angle() const {
  if (isExactlyZero(*this)) return 0.0;
  double a = std::atan2(y, x);
  if (a < 0.0) a += kTwoPi;
  // A tiny negative angle rounds to 2pi, which is the same direction as 0.
  return a >= kTwoPi ? 0.0 : a;
}

double YqGeVector2d::angleTo(const YqGeVector2d& v) const {
  if (isExactlyZero(*this) || isExactlyZero(v)) return 0.0;
  const YqGeVector2d a = scaledDirection(*this);
  const YqGeVector2d b = scaledDirection(v);
  const double cross = a.x * b.y - a.y * b.x;
  const double dot = a.x * b.x + a.y * b.y;
  const double ang = std::atan2(cross, dot);
  // atan2 gives -pi for a negative zero cross product; the range is (-pi, pi].
  return ang <= -kPi ? kPi : ang;
}

YqGeVector2d& YqGeVector2d::rotateBy(double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return set(x * c - y * s, x * s + y * c);
}

YqGeVector2d& YqGeVector2d::transformBy(const YqGeMatrix3d& m) {
  return set(m.entry[0][0] * x + m.entry[0][1] * y, m.entry[1][0] * x + m.entry[1][1] * y);
}

bool YqGeVector2d::isZeroLength(const YqGeTol& tol) const { return length() <= tol.equalVector(); }

bool YqGeVector2d::isUnitLength(const YqGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool YqGeVector2d::isEqualTo(const YqGeVector2d& v, const YqGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool YqGeVector2d::isParallelTo(const YqGeVector2d& v, const YqGeTol& tol) const {
  const YqGeVector2d a = normal(tol);
  const YqGeVector2d b = v.normal(tol);
  if (isExactlyZero(a) || isExactlyZero(b)) return false;
  return std::fabs(a.x * b.y - a.y * b.x) <= tol.equalVector();
}

bool YqGeVector2d::isCodirectionalTo(const YqGeVector2d& v, const YqGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool YqGeVector2d::isPerpendicularTo(const YqGeVector2d& v, const YqGeTol& tol) const {
  const YqGeVector2d a = normal(tol);
  const YqGeVector2d b = v.normal(tol);
  if (isExactlyZero(a) || isExactlyZero(b)) return false;
  return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}
