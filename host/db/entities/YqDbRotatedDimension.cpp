/*
 * Keeps a rotated linear dimension as two extension-line origins, a point on the dimension line
 * and a rotation angle in the plane of the inherited normal. The constructor, setRotation and
 * setOblique normalize angles through yqent::normalizedAngle, and both setters reject non-finite
 * input before the write check. measurement projects the span between the origins onto the
 * rotation direction.
 */
#include "YqDbRotatedDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbRotatedDimension, YqDbDimension, "DIMENSION")

YqDbRotatedDimension::YqDbRotatedDimension() = default;
YqDbRotatedDimension::YqDbRotatedDimension(const YqGePoint3d& xLine1, const YqGePoint3d& xLine2,
                                           const YqGePoint3d& dimLine, double rotation)
    : m_xLine1Point(xLine1),
      m_xLine2Point(xLine2),
      m_dimLinePoint(dimLine),
      m_rotation(yqent::normalizedAngle(rotation)) {}
YqDbRotatedDimension::~YqDbRotatedDimension() = default;

Yqx::ErrorStatus YqDbRotatedDimension::setXLine1Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRotatedDimension::setXLine2Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRotatedDimension::setDimLinePoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimLinePoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRotatedDimension::setRotation(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_rotation = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRotatedDimension::setOblique(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_oblique = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

// The absolute value makes the order of the origins irrelevant. Example: with dir the unit x axis,
// origins (0,0,0) and (3,4,0) measure 3.
double YqDbRotatedDimension::measurement() const {
  const YqGeVector3d dir = yqent::ocsDirection(m_rotation, normal());
  return std::fabs((m_xLine2Point - m_xLine1Point).dotProduct(dir));
}

void YqDbRotatedDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_xLine1Point);
  ext.addPoint(m_xLine2Point);
  ext.addPoint(m_dimLinePoint);
}

void YqDbRotatedDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                   bool mirror) {
  // The rotation is recomputed by mapping its direction vector through the matrix and reading the
  // angle back in the plane of the transformed normal, so the dimension keeps measuring along the
  // moved line.
  m_rotation = yqent::ocsAngle(xform * yqent::ocsDirection(m_rotation, normal()),
                               yqent::unitNormal(xform * normal()));
  m_xLine1Point.transformBy(xform);
  m_xLine2Point.transformBy(xform);
  m_dimLinePoint.transformBy(xform);
}
