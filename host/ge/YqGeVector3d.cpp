#include "YqGeVector3d.h"

#include <algorithm>
#include <numbers>

#include "YqGeMatrix3d.h"

constinit const YqGeVector3d YqGeVector3d::kXAxis(1.0, 0.0, 0.0);
constinit const YqGeVector3d YqGeVector3d::kYAxis(0.0, 1.0, 0.0);
constinit const YqGeVector3d YqGeVector3d::kZAxis(0.0, 0.0, 1.0);

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

bool isExactlyZero(const YqGeVector3d& v) { return v.x == 0.0 && v.y == 0.0 && v.z == 0.0; }

double largestMagnitude(const YqGeVector3d& v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

// v divided by its largest absolute component: same direction, length in
// [1, sqrt 3], so products of such vectors neither overflow nor underflow.
// REQUIRES: v is not the zero vector.
YqGeVector3d scaledDirection(const YqGeVector3d& v) { return v / largestMagnitude(v); }

// The unit vector of v, or the zero vector for the zero vector; no tolerance.
YqGeVector3d unitOrZero(const YqGeVector3d& v) {
  if (isExactlyZero(v)) return {};
  const YqGeVector3d u = scaledDirection(v);
  return u / u.length();
}

}  // namespace

YqGeVector3d YqGeVector3d::normal(const YqGeTol& tol) const {
  if (isExactlyZero(*this)) return {};
  const double m = largestMagnitude(*this);
  const YqGeVector3d u = *this / m;
  const double len = u.length();
  if (!(len * m > tol.equalVector())) return {};  // also refuses NaN
  return u / len;
}

YqGeVector3d YqGeVector3d::perpVector() const {
  const YqGeVector3d n = unitOrZero(*this);
  if (isExactlyZero(n)) return kXAxis;
  constexpr double kLimit = 1.0 / 64.0;
  // Wy x N = (Nz, 0, -Nx); Wz x N = (-Ny, Nx, 0).
  const YqGeVector3d ax = (std::fabs(n.x) < kLimit && std::fabs(n.y) < kLimit)
                              ? YqGeVector3d(n.z, 0.0, -n.x)
                              : YqGeVector3d(-n.y, n.x, 0.0);
  return unitOrZero(ax);
}

double YqGeVector3d::angleTo(const YqGeVector3d& v) const {
  if (isExactlyZero(*this) || isExactlyZero(v)) return 0.0;
  const YqGeVector3d a = scaledDirection(*this);
  const YqGeVector3d b = scaledDirection(v);
  return std::atan2(a.crossProduct(b).length(), a.dotProduct(b));
}

double YqGeVector3d::angleTo(const YqGeVector3d& v, const YqGeVector3d& ref) const {
  if (isExactlyZero(*this) || isExactlyZero(v)) return 0.0;
  const YqGeVector3d a = scaledDirection(*this);
  const YqGeVector3d b = scaledDirection(v);
  const YqGeVector3d cross = a.crossProduct(b);
  double sine = cross.length();
  if (!isExactlyZero(ref) && scaledDirection(ref).dotProduct(cross) < 0.0) sine = -sine;
  double ang = std::atan2(sine, a.dotProduct(b));
  if (ang < 0.0) ang += kTwoPi;
  // 2pi minus a tiny angle may round to 2pi, which is the same angle as 0.
  return ang >= kTwoPi ? 0.0 : ang;
}

YqGeVector3d& YqGeVector3d::rotateBy(double angle, const YqGeVector3d& axis) {
  const YqGeVector3d k = unitOrZero(axis);
  if (isExactlyZero(k)) return *this;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double h = std::sin(0.5 * angle);
  const double oneMinusCos = 2.0 * h * h;  // accurate for small angles
  // Rodrigues: v cos + (k x v) sin + k (k . v)(1 - cos).
  return *this = *this * c + k.crossProduct(*this) * s + k * (k.dotProduct(*this) * oneMinusCos);
}

YqGeVector3d& YqGeVector3d::transformBy(const YqGeMatrix3d& m) {
  const auto& e = m.entry;
  return set(e[0][0] * x + e[0][1] * y + e[0][2] * z,
             e[1][0] * x + e[1][1] * y + e[1][2] * z,
             e[2][0] * x + e[2][1] * y + e[2][2] * z);
}

bool YqGeVector3d::isZeroLength(const YqGeTol& tol) const { return length() <= tol.equalVector(); }

bool YqGeVector3d::isUnitLength(const YqGeTol& tol) const {
  return std::fabs(length() - 1.0) <= tol.equalVector();
}

bool YqGeVector3d::isEqualTo(const YqGeVector3d& v, const YqGeTol& tol) const {
  return (*this - v).length() <= tol.equalVector();
}

bool YqGeVector3d::isParallelTo(const YqGeVector3d& v, const YqGeTol& tol) const {
  const YqGeVector3d a = normal(tol);
  const YqGeVector3d b = v.normal(tol);
  if (isExactlyZero(a) || isExactlyZero(b)) return false;
  return a.crossProduct(b).length() <= tol.equalVector();
}

bool YqGeVector3d::isCodirectionalTo(const YqGeVector3d& v, const YqGeTol& tol) const {
  return isParallelTo(v, tol) && dotProduct(v) > 0.0;
}

bool YqGeVector3d::isPerpendicularTo(const YqGeVector3d& v, const YqGeTol& tol) const {
  const YqGeVector3d a = normal(tol);
  const YqGeVector3d b = v.normal(tol);
  if (isExactlyZero(a) || isExactlyZero(b)) return false;
  return std::fabs(a.dotProduct(b)) <= tol.equalVector();
}
