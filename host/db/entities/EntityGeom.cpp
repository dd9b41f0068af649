/*
 * Implements the angle, normal and matrix helpers that the entity classes share. Angles are
 * reduced into [0, 2pi) or turned into sweeps. Normals are made unit, falling back to the Z axis.
 * Directions pass between WCS and an OCS through planeToWorld and worldToPlane. isSimilarity
 * builds on isFiniteAffine, and addExtrusion and transformPlanar rely on unitNormal. No state is
 * kept between calls.
 */
#include "EntityGeom.h"

#include <cfloat>
#include <cmath>

namespace yqent {

namespace {
// Zero tolerances mean normal and isZeroLength treat only an exactly zero vector as zero, not
// merely a short one.
constexpr YqGeTol kExact(0.0, 0.0);
}

double normalizedAngle(double a) {
  if (!std::isfinite(a)) return 0.0;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0) a += kTwoPi;
  // A tiny negative remainder such as -1e-20 plus 2pi rounds to exactly 2pi, so this maps it back
  // to 0 to keep the result below 2pi.
  return a >= kTwoPi ? 0.0 : a;
}

double sweepOf(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return kTwoPi;
  double d = std::fmod(end - start, kTwoPi);
  if (d < 0.0) d += kTwoPi;
  // The rounding allowance grows with the larger input magnitude, about 1.1e-14 for angles up to
  // 2pi. Example: start 0 and end 2pi give d = 0, which is within the allowance, so the result is
  // a full turn.
  const double roundoff =
      8.0 * DBL_EPSILON * std::max(kTwoPi, std::max(std::fabs(start), std::fabs(end)));
  if (d <= roundoff || d >= kTwoPi - roundoff) return kTwoPi;
  return d;
}

YqGeVector3d unitNormal(const YqGeVector3d& n) {
  if (!std::isfinite(n.x) || !std::isfinite(n.y) || !std::isfinite(n.z))
    return YqGeVector3d::kZAxis;
  const YqGeVector3d u = n.normal(kExact);
  return u.isZeroLength(kExact) ? YqGeVector3d::kZAxis : u;
}

YqGeVector3d ocsDirection(double angle, const YqGeVector3d& normal) {
  // Angle 0 gives the OCS x axis expressed in WCS.
  return YqGeMatrix3d::planeToWorld(normal) * YqGeVector3d(std::cos(angle), std::sin(angle), 0.0);
}

double ocsAngle(const YqGeVector3d& dir, const YqGeVector3d& normal) {
  const YqGeVector3d local = YqGeMatrix3d::worldToPlane(normal) * dir;
  // A direction parallel to the normal has no part in the plane, so it gets 0 rather than atan2(0,
  // 0).
  if (local.x == 0.0 && local.y == 0.0) return 0.0;
  return normalizedAngle(std::atan2(local.y, local.x));
}

bool isFiniteAffine(const YqGeMatrix3d& m) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      if (!std::isfinite(m.entry[r][c])) return false;
  // All 16 entries are checked, including the bottom row, before isAffine is asked.
  return m.isAffine();
}

bool isSimilarity(const YqGeMatrix3d& m, double& scale, bool& mirror) {
  if (!isFiniteAffine(m) || !m.isUniScaledOrtho()) return false;
  const double det = m.det();
  // A singular uniform matrix (zero scale) is rejected. A negative determinant marks a mirroring,
  // e.g. diag(2, 2, -2) has det -8.
  if (det == 0.0) return false;
  scale = m.scale();
  mirror = det < 0.0;
  return scale > 0.0;
}

void addExtrusion(YqDbExtents& ext, const YqGeVector3d& normal, double thickness) {
  // A zero or non-finite thickness, or empty extents, leave ext unchanged.
  if (thickness == 0.0 || !std::isfinite(thickness) || !ext.isValid()) return;
  const YqGeVector3d shift = unitNormal(normal) * thickness;
  YqDbExtents moved(ext.minPoint() + shift, ext.maxPoint() + shift);
  ext.addExt(moved);
}

void addLocalBox(YqDbExtents& ext, const YqGePoint3d& origin, const YqGeVector3d& xDir,
                 const YqGeVector3d& yDir, double x0, double y0, double x1, double y1,
                 double oblique) {
  // A non-finite oblique angle means no shear. Example: oblique pi/4 gives shear 1, so the corner
  // (x0, y1) moves to x0 + y1 along xDir.
  const double shear = std::isfinite(oblique) ? std::tan(oblique) : 0.0;
  const double xs[2] = {x0, x1};
  const double ys[2] = {y0, y1};
  for (double y : ys)
    for (double x : xs) ext.addPoint(origin + xDir * (x + y * shear) + yDir * y);
}

bool transformPlanar(const YqGeMatrix3d& xform, YqGeVector3d& normal, double& thickness) {
  YqGeMatrix3d inv;
  if (!xform.inverse(inv)) return false;
  // Normals map by the inverse transpose so they stay perpendicular to the transformed plane even
  // under non-uniform scaling.
  const YqGeVector3d n = unitNormal(inv.transpose() * normal);
  const YqGeVector3d extrusion = xform * (normal * thickness);
  // Example: a uniform scale by 2 keeps the unit normal and doubles the extrusion vector, so the
  // thickness becomes 2 * thickness.
  thickness = extrusion.dotProduct(n);
  normal = n;
  return true;
}

}  // namespace yqent
