#include "YqDb3PointAngularDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDb3PointAngularDimension, YqDbDimension, "DIMENSION")

YqDb3PointAngularDimension::YqDb3PointAngularDimension() = default;
YqDb3PointAngularDimension::YqDb3PointAngularDimension(const YqGePoint3d& center,
                                                       const YqGePoint3d& xLine1,
                                                       const YqGePoint3d& xLine2,
                                                       const YqGePoint3d& arcPoint)
    : m_centerPoint(center), m_xLine1Point(xLine1), m_xLine2Point(xLine2), m_arcPoint(arcPoint) {}
YqDb3PointAngularDimension::~YqDb3PointAngularDimension() = default;

Yqx::ErrorStatus YqDb3PointAngularDimension::setCenterPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_centerPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3PointAngularDimension::setXLine1Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3PointAngularDimension::setXLine2Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3PointAngularDimension::setArcPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_arcPoint = p;
  return Yqx::eOk;
}

// If either line point sits on the centre, there is no direction, so the result is NaN.
double YqDb3PointAngularDimension::measurement() const {
  const YqGeVector2d v1 = toPlane(m_xLine1Point - m_centerPoint);
  const YqGeVector2d v2 = toPlane(m_xLine2Point - m_centerPoint);
  if (v1.isZeroLength() || v2.isZeroLength()) return std::nan("");
  const double sweep = yqent::normalizedAngle(v2.angle() - v1.angle());
  const YqGeVector2d va = toPlane(m_arcPoint - m_centerPoint);
  // With the arc point on the centre, the smaller of the two sectors is taken. Lines at 0° and 90°
  // give π/2 rather than 3π/2.
  if (va.isZeroLength()) return std::min(sweep, yqent::kTwoPi - sweep);
  return yqent::normalizedAngle(va.angle() - v1.angle()) <= sweep ? sweep : yqent::kTwoPi - sweep;
}

void YqDb3PointAngularDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_centerPoint);
  ext.addPoint(m_xLine1Point);
  ext.addPoint(m_xLine2Point);
  ext.addPoint(m_arcPoint);
}

// Only the points are transformed. The angle is always recomputed from them.
void YqDb3PointAngularDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                         bool mirror) {
  m_centerPoint.transformBy(xform);
  m_xLine1Point.transformBy(xform);
  m_xLine2Point.transformBy(xform);
  m_arcPoint.transformBy(xform);
}
