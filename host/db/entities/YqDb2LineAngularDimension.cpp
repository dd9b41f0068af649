/*
 * Holds an angular dimension defined by two lines, each given by a start and an end point, and by
 * a point on its arc. The setters store points only after the object is open for write.
 * measurement() finds where the two lines cross and returns the angle of the sector of the
 * crossing that holds the arc point. The extents and transform hooks pass over all five points
 * alike.
 */
#include "YqDb2LineAngularDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDb2LineAngularDimension, YqDbDimension, "DIMENSION")

YqDb2LineAngularDimension::YqDb2LineAngularDimension() = default;
YqDb2LineAngularDimension::YqDb2LineAngularDimension(const YqGePoint3d& xLine1Start,
                                                     const YqGePoint3d& xLine1End,
                                                     const YqGePoint3d& xLine2Start,
                                                     const YqGePoint3d& xLine2End,
                                                     const YqGePoint3d& arcPoint)
    : m_xLine1Start(xLine1Start),
      m_xLine1End(xLine1End),
      m_xLine2Start(xLine2Start),
      m_xLine2End(xLine2End),
      m_arcPoint(arcPoint) {}
YqDb2LineAngularDimension::~YqDb2LineAngularDimension() = default;

Yqx::ErrorStatus YqDb2LineAngularDimension::setXLine1Start(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1Start = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2LineAngularDimension::setXLine1End(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1End = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2LineAngularDimension::setXLine2Start(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2Start = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2LineAngularDimension::setXLine2End(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2End = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2LineAngularDimension::setArcPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_arcPoint = p;
  return Yqx::eOk;
}

// The lines are taken in the plane through toPlane. Parallel or zero-length lines have no
// crossing, so the result is NaN.
double YqDb2LineAngularDimension::measurement() const {
  const YqGeVector2d d1 = toPlane(m_xLine1End - m_xLine1Start);
  const YqGeVector2d d2 = toPlane(m_xLine2End - m_xLine2Start);
  const double cross = d1.x * d2.y - d1.y * d2.x;
  // The test is scaled by both lengths, so it checks the sine of the angle (at most 1e-12), not
  // the raw cross product.
  if (d1.isZeroLength() || d2.isZeroLength() ||
      std::fabs(cross) <= 1e-12 * d1.length() * d2.length())
    return std::nan("");
  const YqGeVector2d w = toPlane(m_xLine2Start - m_xLine1Start);
  const double t = (w.x * d2.y - w.y * d2.x) / cross;
  const YqGePoint3d center = m_xLine1Start + (m_xLine1End - m_xLine1Start) * t;
  const YqGeVector2d toArc = toPlane(m_arcPoint - center);
  // An arc point on the crossing picks no sector, so the angle between the two directions is used.
  if (toArc.isZeroLength()) return std::fabs(d1.angleTo(d2));
  // The four rays from the crossing, sorted by angle; the sector holding
  // the arc point lies between two neighbours.
  double rays[4] = {d1.angle(), yqent::normalizedAngle(d1.angle() + yqent::kPi), d2.angle(),
                    yqent::normalizedAngle(d2.angle() + yqent::kPi)};
  std::sort(rays, rays + 4);
  const double a = toArc.angle();
  for (int i = 0; i < 4; ++i) {
    const double lo = rays[i];
    // The last sector wraps from the largest ray round to the smallest plus a full turn. Adding a
    // full turn to the arc angle catches points below rays[0] that fall in it. For example, with
    // rays at 0, π/2, π and 3π/2, an arc point at 100° lies in [π/2, π) and gives π/2.
    const double hi = i < 3 ? rays[i + 1] : rays[0] + yqent::kTwoPi;
    if ((a >= lo && a < hi) || (i == 3 && a + yqent::kTwoPi >= lo && a + yqent::kTwoPi < hi))
      return hi - lo;
  }
  // Reached only when the arc angle falls in no sector.
  return rays[1] - rays[0];
}

void YqDb2LineAngularDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_xLine1Start);
  ext.addPoint(m_xLine1End);
  ext.addPoint(m_xLine2Start);
  ext.addPoint(m_xLine2End);
  ext.addPoint(m_arcPoint);
}

// Only the points are moved. The measured angle is always worked out again from them.
void YqDb2LineAngularDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                        bool mirror) {
  m_xLine1Start.transformBy(xform);
  m_xLine1End.transformBy(xform);
  m_xLine2Start.transformBy(xform);
  m_xLine2End.transformBy(xform);
  m_arcPoint.transformBy(xform);
}
