/*
 * Holds an aligned linear dimension: two extension-line points, a point on the dimension line and
 * an oblique angle. The setters store values only when the object is open for write. The oblique
 * angle must be finite and is kept normalized. measurement() is the straight 3D distance between
 * the two extension-line points. The extents and transform hooks use all three points.
 */
#include "YqDbAlignedDimension.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbAlignedDimension, YqDbDimension, "DIMENSION")

YqDbAlignedDimension::YqDbAlignedDimension() = default;
YqDbAlignedDimension::YqDbAlignedDimension(const YqGePoint3d& xLine1, const YqGePoint3d& xLine2,
                                           const YqGePoint3d& dimLine)
    : m_xLine1Point(xLine1), m_xLine2Point(xLine2), m_dimLinePoint(dimLine) {}
YqDbAlignedDimension::~YqDbAlignedDimension() = default;

Yqx::ErrorStatus YqDbAlignedDimension::setXLine1Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine1Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAlignedDimension::setXLine2Point(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_xLine2Point = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAlignedDimension::setDimLinePoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimLinePoint = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbAlignedDimension::setOblique(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_oblique = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

// The dimension-line point and the oblique angle do not affect the measured length. For example,
// points (0,0,0) and (3,4,0) measure 5.
double YqDbAlignedDimension::measurement() const { return m_xLine1Point.distanceTo(m_xLine2Point); }

void YqDbAlignedDimension::addDefiningPoints(YqDbExtents& ext) const {
  ext.addPoint(m_xLine1Point);
  ext.addPoint(m_xLine2Point);
  ext.addPoint(m_dimLinePoint);
}

// The oblique angle is left as it is; only the three points move.
void YqDbAlignedDimension::transformDefiningPoints(const YqGeMatrix3d& xform, double s,
                                                   bool mirror) {
  m_xLine1Point.transformBy(xform);
  m_xLine2Point.transformBy(xform);
  m_dimLinePoint.transformBy(xform);
}
