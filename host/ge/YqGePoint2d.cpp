/*
 * Moves 2D points by rotation or scaling about a center, or by a 3D matrix read with z taken as 0.
 */
#include "YqGePoint2d.h"

#include "YqGeMatrix3d.h"

constinit const YqGePoint2d YqGePoint2d::kOrigin(0.0, 0.0);

YqGePoint2d& YqGePoint2d::rotateBy(double angle, const YqGePoint2d& center) {
  return *this = center + (*this - center).rotateBy(angle);
}

YqGePoint2d& YqGePoint2d::scaleBy(double factor, const YqGePoint2d& center) {
  return *this = center + (*this - center) * factor;
}

YqGePoint2d& YqGePoint2d::transformBy(const YqGeMatrix3d& m) {
  const auto& e = m.entry;
  double nx = e[0][0] * x + e[0][1] * y + e[0][3];
  double ny = e[1][0] * x + e[1][1] * y + e[1][3];
  const double w = e[3][0] * x + e[3][1] * y + e[3][3];
  // The point is divided by w only when w is neither 1 nor 0, so w = 0 leaves it undivided.
  if (w != 1.0 && w != 0.0) {
    nx /= w;
    ny /= w;
  }
  return set(nx, ny);
}
