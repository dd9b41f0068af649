#include "YqDbArcDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbArcDimension, YqDbDimension, "ARC_DIMENSION")

YqDbArcDimension::YqDbArcDimension() = default;
YqDbArcDimension::YqDbArcDimension(const YqGePoint3d& center, const YqGePoint3d& xLine1,
                                   const YqGePoint3d& xLine2, const YqGePoint3d& arcPoint)
    : m_center(center), m_xLine1Point(xLine1), m_xLine2Point(xLine2), m_arcPoint(arcPoint) {}
YqDbArcDimension::~YqDbArcDimension() = default;

Yqx::ErrorStatus YqDbArcDimension::setCenter(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArcDimension::setXLine1Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArcDimension::setXLine2Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArcDimension::setArcPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_arcPoint = p;
  return Yqx::eOk;
}

double YqDbArcDimension::measurement() const {
  const YqGeVector2d v1 = toPlane(m_xLine1Point - m_center);
  const YqGeVector2d v2 = toPlane(m_xLine2Point - m_center);
  if (v1.isZeroLength() || v2.isZeroLength()) return std::nan("");
  double sweep = yqent::normalizedAngle(v2.angle() - v1.angle());
  const YqGeVector2d va = toPlane(m_arcPoint - m_center);
  // With the arc point on the centre, the shorter sector is taken.
  if (va.isZeroLength())
    sweep = std::min(sweep, yqent::kTwoPi - sweep);
  else if (yqent::normalizedAngle(va.angle() - v1.angle()) > sweep)
    sweep = yqent::kTwoPi - sweep;
  // The radius is the distance from the centre to the first line point only. A radius of 2 with a
  // sweep of π/2 measures π.
  return m_center.distanceTo(m_xLine1Point) * sweep;
}

void YqDbArcDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_center);
  ext.addPoint(m_xLine1Point);
  ext.addPoint(m_xLine2Point);
  ext.addPoint(m_arcPoint);
}

void YqDbArcDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s, bool mirror) {
  m_center.transformBy(xform);
  m_xLine1Point.transformBy(xform);
  m_xLine2Point.transformBy(xform);
  m_arcPoint.transformBy(xform);
}
