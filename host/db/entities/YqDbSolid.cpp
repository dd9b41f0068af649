/*
 * Stores a filled planar shape of four corner points with an extrusion normal and a thickness.
 * Points are indexed 0 to 3 and read through corner, and setting index 3 marks the fourth corner
 * as given. Extents combine the four corners with the extrusion along the normal. transformBy
 * moves the corners and recomputes normal and thickness together.
 */
#include "YqDbSolid.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbSolid, YqDbEntity, "SOLID")

YqDbSolid::YqDbSolid() = default;
YqDbSolid::YqDbSolid(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2,
                     const YqGePoint3d& p3)
    : m_points{p0, p1, p2, p3}, m_hasFourth(true) {}
YqDbSolid::~YqDbSolid() = default;

Yqx::ErrorStatus YqDbSolid::getPointAt(unsigned int index, YqGePoint3d& point) const {
  if (index > 3) return Yqx::eInvalidIndex;
  point = corner(index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSolid::setPointAt(unsigned int index, const YqGePoint3d& point) {
  if (index > 3) return Yqx::eInvalidIndex;
  if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_points[index] = point;
  if (index == 3) m_hasFourth = true;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSolid::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSolid::setNormal(const YqGeVector3d& n) {
  // The stored normal is the unit form of n, so a zero or overflowing vector is refused first.
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSolid::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  for (unsigned int i = 0; i < 4; ++i) ext.addPoint(corner(i));
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSolid::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  // Normal and thickness are transformed in copies. The corners change only after both that step
  // and the write check pass, so a degenerate matrix leaves the entity as it was.
  YqGeVector3d normal = m_normal;
  double thickness = m_thickness;
  if (!yqent::transformPlanar(xform, normal, thickness)) return Yqx::eDegenerateGeometry;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  for (YqGePoint3d& p : m_points) p.transformBy(xform);
  m_normal = normal;
  m_thickness = thickness;
  return Yqx::eOk;
}
