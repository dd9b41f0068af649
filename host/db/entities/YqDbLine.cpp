/*
 * Stores a straight segment between two points with an optional extrusion given by a unit normal
 * and a signed thickness. Each setter returns eNotOpenForWrite when assertWriteEnabled() fails and
 * otherwise stores its value. Extents and transforms both treat normal times thickness as one
 * extrusion vector.
 */
#include "YqDbLine.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbLine, YqDbEntity, "LINE")

YqDbLine::YqDbLine() = default;
YqDbLine::YqDbLine(const YqGePoint3d& start, const YqGePoint3d& end) : m_start(start), m_end(end) {}
YqDbLine::~YqDbLine() = default;

Yqx::ErrorStatus YqDbLine::setStartPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_start = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLine::setEndPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_end = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLine::setThickness(double t) {
  // Non-finite input is rejected before the write check, so a bad value reports eInvalidInput even
  // on a read-only object.
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLine::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLine::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  ext.addPoint(m_start).addPoint(m_end);
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLine::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  // Transforming normal times thickness as one vector lets a negative thickness fold into the
  // direction. For example, thickness -2 with normal (0,0,1) under an identity transform gives
  // thickness 2 with normal (0,0,-1).
  const YqGeVector3d extrusion = xform * (m_normal * m_thickness);
  if (m_thickness != 0.0 && !extrusion.isZeroLength()) {
    m_thickness = extrusion.length();
    m_normal = extrusion / m_thickness;
  } else {
    const YqGeVector3d n = xform * m_normal;
    if (!n.isZeroLength()) m_normal = yqent::unitNormal(n);
    m_thickness = 0.0;
  }
  return Yqx::eOk;
}
