#include "YqGeEllipArc3d.h"

#include <algorithm>
#include <cfloat>
#include <numbers>

#include "YqGeExtents3d.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr YqGeTol kExact(0.0, 0.0);

// The counter-clockwise sweep from start to end, in (0, 2pi]. Equal
// parameters (up to the rounding of their difference) and non-finite ones
// give 2pi.
double sweepOf(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return kTwoPi;
  double d = std::fmod(end - start, kTwoPi);
  if (d < 0.0) d += kTwoPi;
  const double roundoff = 8.0 * DBL_EPSILON * std::max({kTwoPi, std::fabs(start), std::fabs(end)});
  if (d <= roundoff || d >= kTwoPi - roundoff) return kTwoPi;
  return d;
}

// t shifted by a multiple of 2pi to lie within pi of near.
double nearestTurn(double t, double near) { return t + kTwoPi * std::round((near - t) / kTwoPi); }

// 5-point Gauss-Legendre rule on [lo, hi].
template <class F>
double gauss5(const F& f, double lo, double hi) {
  static constexpr double kNode[3] = {0.0, 0.5384693101056831, 0.9061798459386640};
  static constexpr double kWeight[3] = {0.5688888888888889, 0.4786286704993665, 0.2369268850561891};
  const double c = 0.5 * (lo + hi);
  const double h = 0.5 * (hi - lo);
  double sum = kWeight[0] * f(c);
  for (int i = 1; i < 3; ++i) sum += kWeight[i] * (f(c - h * kNode[i]) + f(c + h * kNode[i]));
  return sum * h;
}

template <class F>
double adaptiveGauss(const F& f, double lo, double hi, double whole, double tol, int depth) {
  const double mid = 0.5 * (lo + hi);
  const double left = gauss5(f, lo, mid);
  const double right = gauss5(f, mid, hi);
  const double both = left + right;
  // The floor keeps rounding noise from forcing a refinement that cannot help.
  if (depth == 0 || std::fabs(both - whole) <= std::max(tol, 16.0 * DBL_EPSILON * std::fabs(both)))
    return both;
  return adaptiveGauss(f, lo, mid, left, 0.5 * tol, depth - 1) +
         adaptiveGauss(f, mid, hi, right, 0.5 * tol, depth - 1);
}

}  // namespace

YqGeEllipArc3d::YqGeEllipArc3d() = default;

YqGeEllipArc3d::YqGeEllipArc3d(const YqGePoint3d& center, const YqGeVector3d& majorAxisVector,
                               double ratio, const YqGeVector3d& normal, double startParam,
                               double endParam)
    : m_center(center) {
  const YqGeVector3d major = majorAxisVector.normal(kExact);
  if (!major.isZeroLength(kExact)) {
    YqGeVector3d minor = normal.crossProduct(major).normal(kExact);
    if (minor.isZeroLength(kExact)) minor = major.perpVector().crossProduct(major).normal(kExact);
    m_majorAxis = major;
    m_minorAxis = minor;
    m_majorRadius = majorAxisVector.length();
    m_minorRadius = std::fabs(ratio) * m_majorRadius;
    if (!std::isfinite(m_minorRadius)) m_minorRadius = 0.0;
  } else {
    m_majorRadius = 0.0;
    m_minorRadius = 0.0;
  }
  m_startParam = std::isfinite(startParam) ? startParam : 0.0;
  m_sweep = sweepOf(startParam, endParam);
}

double YqGeEllipArc3d::radiusRatio() const {
  return m_majorRadius > 0.0 ? m_minorRadius / m_majorRadius : 0.0;
}

bool YqGeEllipArc3d::isClosed() const { return m_sweep == kTwoPi; }

bool YqGeEllipArc3d::isDegenerate(const YqGeTol& tol) const {
  return m_majorRadius <= tol.equalPoint() || m_minorRadius <= tol.equalPoint();
}

YqGePoint3d YqGeEllipArc3d::evalPoint(double param) const {
  return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) +
         m_minorAxis * (m_minorRadius * std::sin(param));
}

double YqGeEllipArc3d::length() const {
  const double a = m_majorRadius;
  const double b = m_minorRadius;
  if (a == 0.0) return 0.0;
  if (a == b) return a * m_sweep;
  const auto speed = [a, b](double t) { return std::hypot(a * std::sin(t), b * std::cos(t)); };
  // Integrate piecewise between the ends of the axes, where the speed has its
  // extremes and, for a flat ellipse, its sharp turns.
  // The speed has period 2pi; a reduced start keeps the steps below exact.
  const double start = std::fmod(m_startParam, kTwoPi);
  const double end = start + m_sweep;
  const double tol = 1e-13 * a * m_sweep;
  double total = 0.0;
  double lo = start;
  double next = std::floor(start / (0.5 * kPi)) * (0.5 * kPi);
  while (lo < end) {
    while (next <= lo) next += 0.5 * kPi;
    const double hi = std::min(next, end);
    total += adaptiveGauss(speed, lo, hi, gauss5(speed, lo, hi), tol, 40);
    lo = hi;
  }
  return total;
}

YqGeExtents3d YqGeEllipArc3d::extents() const {
  const YqGePoint3d s = startPoint();
  const YqGePoint3d e = endPoint();
  YqGePoint3d lo(std::min(s.x, e.x), std::min(s.y, e.y), std::min(s.z, e.z));
  YqGePoint3d hi(std::max(s.x, e.x), std::max(s.y, e.y), std::max(s.z, e.z));
  const YqGeVector3d a = m_majorAxis * m_majorRadius;
  const YqGeVector3d b = m_minorAxis * m_minorRadius;
  const auto passes = [this](double t) {
    if (isClosed()) return true;
    double off = std::fmod(t - m_startParam, kTwoPi);
    if (off < 0.0) off += kTwoPi;
    return off <= m_sweep;
  };
  for (int i = 0; i < 3; ++i) {
    // Coordinate i is center[i] + a[i] cos t + b[i] sin t: its maximum
    // center[i] + hypot(a[i], b[i]) is at t = atan2(b[i], a[i]), its minimum
    // half a turn later.
    const double amplitude = std::hypot(a[i], b[i]);
    if (amplitude == 0.0) continue;
    const double tMax = std::atan2(b[i], a[i]);
    if (passes(tMax)) hi[i] = std::max(hi[i], m_center[i] + amplitude);
    if (passes(tMax + kPi)) lo[i] = std::min(lo[i], m_center[i] - amplitude);
  }
  YqGeExtents3d ext;
  ext.set(lo, hi);  // leaves the box invalid for non-finite input
  return ext;
}

double YqGeEllipArc3d::paramOf(double angle, double ratio) {
  if (!(ratio > 0.0)) return angle;
  return nearestTurn(std::atan2(std::sin(angle), ratio * std::cos(angle)), angle);
}

double YqGeEllipArc3d::angleOf(double param, double ratio) {
  if (!(ratio > 0.0)) return param;
  return nearestTurn(std::atan2(ratio * std::sin(param), std::cos(param)), param);
}
