#pragma once
// The one tolerance of figure matching: two values are equal when the
// absolute value of their difference is strictly below 1e-8. Points and
// vectors compare coordinate by coordinate; there is no relative tolerance.
// NaN equals nothing.
#include <cmath>

#include "YqGePoint3d.h"
#include "YqGeVector3d.h"

namespace findent {

inline constexpr double kTol = 1e-8;
inline constexpr double kTwoPi = 6.283185307179586;

inline bool equal(double a, double b) { return std::fabs(a - b) < kTol; }

inline bool equal(const YqGePoint3d& a, const YqGePoint3d& b) {
  return equal(a.x, b.x) && equal(a.y, b.y) && equal(a.z, b.z);
}

inline bool equal(const YqGeVector3d& a, const YqGeVector3d& b) {
  return equal(a.x, b.x) && equal(a.y, b.y) && equal(a.z, b.z);
}

// Two angles (radians) name the same direction within the tolerance: their
// difference is compared after reducing it to [-pi, pi], so 2pi - 1e-15 and
// 0 are equal.
inline bool sameAngle(double a, double b) {
  return std::fabs(std::remainder(a - b, kTwoPi)) < kTol;
}

}  // namespace findent
