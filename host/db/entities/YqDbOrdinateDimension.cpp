/*
 * Stores an ordinate dimension: a feature point measured from an origin along one axis, plus a
 * leader end. The axis is the OCS direction at m_axisAngle in the dimension's plane, or the
 * in-plane perpendicular to it when the Y axis is chosen. Normal and the rest of the dimension
 * behaviour come from the YqDbDimension base, which calls the defining-point hooks for extents and
 * transforms.
 */
#include "YqDbOrdinateDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbOrdinateDimension, YqDbDimension, "DIMENSION")

YqDbOrdinateDimension::YqDbOrdinateDimension() = default;
YqDbOrdinateDimension::YqDbOrdinateDimension(const YqGePoint3d& origin,
                                             const YqGePoint3d& definingPoint,
                                             const YqGePoint3d& leaderEnd, bool useXAxis)
    : m_origin(origin),
      m_definingPoint(definingPoint),
      m_leaderEndPoint(leaderEnd),
      m_isUsingXAxis(useXAxis) {}
YqDbOrdinateDimension::~YqDbOrdinateDimension() = default;

Yqx::ErrorStatus YqDbOrdinateDimension::setOrigin(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_origin = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbOrdinateDimension::setDefiningPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_definingPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbOrdinateDimension::setLeaderEndPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_leaderEndPoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbOrdinateDimension::setAxisAngle(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_axisAngle = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbOrdinateDimension::setUsingXAxis(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_isUsingXAxis = on;
  return Yqx::eOk;
}

double YqDbOrdinateDimension::measurement() const {
  const YqGeVector3d xDir = yqent::ocsDirection(m_axisAngle, normal());
  // normal × xDir is the in-plane axis at 90 degrees to xDir.
  const YqGeVector3d dir = m_isUsingXAxis ? xDir : normal().crossProduct(xDir);
  // The absolute value of the projection of (definingPoint - origin) onto the axis. With xDir
  // along (1,0,0) and the normal along Z, origin 0 and point (3,4,0) measure 3 on X and 4 on Y.
  return std::fabs((m_definingPoint - m_origin).dotProduct(dir));
}

void YqDbOrdinateDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_origin);
  ext.addPoint(m_definingPoint);
  ext.addPoint(m_leaderEndPoint);
}

void YqDbOrdinateDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                    bool mirror) {
  // The old axis direction is mapped and re-expressed as an angle in the plane of the mapped
  // normal, so the axis keeps its direction through rotations.
  m_axisAngle = yqent::ocsAngle(xform * yqent::ocsDirection(m_axisAngle, normal()),
                                yqent::unitNormal(xform * normal()));
  m_origin.transformBy(xform);
  m_definingPoint.transformBy(xform);
  m_leaderEndPoint.transformBy(xform);
}
