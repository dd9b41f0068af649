/*
 * Moves 3D points. Rotation and scaling work on the offset from the center, and matrix transforms
 * use homogeneous coordinates.
 */
#include "YqGePoint3d.h"

#include "YqGeMatrix3d.h"

constinit const YqGePoint3d YqGePoint3d::kOrigin(0.0, 0.0, 0.0);

YqGePoint3d& YqGePoint3d::rotateBy(double angle, const YqGeVector3d& axis, const YqGePoint3d& center) {
  return *this = center + (*this - center).rotateBy(angle, axis);
}

YqGePoint3d& YqGePoint3d::scaleBy(double factor, const YqGePoint3d& center) {
  return *this = center + (*this - center) * factor;
}

YqGePoint3d& YqGePoint3d::transformBy(const YqGeMatrix3d& m) {
  const auto& e = m.entry;
  double nx = e[0][0] * x + e[0][1] * y + e[0][2] * z + e[0][3];
  double ny = e[1][0] * x + e[1][1] * y + e[1][2] * z + e[1][3];
  double nz = e[2][0] * x + e[2][1] * y + e[2][2] * z + e[2][3];
  const double w = e[3][0] * x + e[3][1] * y + e[3][2] * z + e[3][3];
  // The projective divide is skipped for w = 1, where it changes nothing, and for w = 0, where it
  // would give infinite or NaN coordinates.
  if (w != 1.0 && w != 0.0) {
    nx /= w;
    ny /= w;
    nz /= w;
  }
  return set(nx, ny, nz);
}
