/*
 * Stores a point entity: a position with an optional extrusion, given by a unit normal and
 * thickness, and an ECS rotation for its symbol. transformBy maps the normal and thickness through
 * the yqent planar helper before changing anything, then re-derives the rotation so the symbol's
 * axis follows the transform.
 */
#include "YqDbPoint.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbPoint, YqDbEntity, "POINT")

YqDbPoint::YqDbPoint() = default;
YqDbPoint::YqDbPoint(const YqGePoint3d& position) : m_position(position) {}
YqDbPoint::~YqDbPoint() = default;

Yqx::ErrorStatus YqDbPoint::setPosition(const YqGePoint3d& p) {
  // Non-finite coordinates are rejected; the constructor applies no such check.
  if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPoint::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPoint::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPoint::setEcsRotation(double radians) {
  if (!std::isfinite(radians)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Stored as given, with no normalization, unlike the angle setters in other entities.
  m_rotation = radians;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPoint::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  ext.addPoint(m_position);
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPoint::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  // The normal and thickness are transformed as copies, so a degenerate result returns
  // eDegenerateGeometry with the entity unchanged.
  YqGeVector3d normal = m_normal;
  double thickness = m_thickness;
  if (!yqent::transformPlanar(xform, normal, thickness)) return Yqx::eDegenerateGeometry;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The symbol's x axis keeps its direction in the new plane.
  const YqGeVector3d axis = xform * yqent::ocsDirection(m_rotation, m_normal);
  m_position.transformBy(xform);
  m_normal = normal;
  m_thickness = thickness;
  // If the axis collapses to zero, the old rotation is kept.
  if (!axis.isZeroLength()) m_rotation = yqent::ocsAngle(axis, m_normal);
  return Yqx::eOk;
}
