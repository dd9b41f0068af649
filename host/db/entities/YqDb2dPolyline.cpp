/*
 * Holds a 2D polyline: vertices with a bulge and start and end widths, kept in the plane of a
 * normal at an elevation, plus default widths, flags, curve type and thickness. Each setter checks
 * its input before it checks write access, so bad input returns eInvalidInput even on a closed
 * object. Extents and drawing use only the vertices that are not spline-frame vertices.
 * transformBy works out the new normal before it changes anything, so a failed transform leaves
 * the polyline as it was.
 */
#include "YqDb2dPolyline.h"

#include <cmath>

#include "BulgedGeom.h"
#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDb2dPolyline, YqDbEntity, "POLYLINE")

namespace {

// Rejects NaN or infinite coordinates, bulge and widths, and negative widths. Zero widths are
// allowed.
bool validVertex(const YqDb2dPolyline::Vertex& v) {
  return std::isfinite(v.pt.x) && std::isfinite(v.pt.y) && std::isfinite(v.bulge) &&
         std::isfinite(v.startWidth) && v.startWidth >= 0.0 && std::isfinite(v.endWidth) && v.endWidth >= 0.0;
}

}  // namespace

YqDb2dPolyline::YqDb2dPolyline() = default;
YqDb2dPolyline::~YqDb2dPolyline() = default;

Yqx::ErrorStatus YqDb2dPolyline::appendVertex(const Vertex& v) {
  if (!validVertex(v)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.push_back(v);
  return Yqx::eOk;
}

// The index is checked first, so an out-of-range index reports eInvalidIndex even when the vertex
// is also invalid.
Yqx::ErrorStatus YqDb2dPolyline::setVertexAt(unsigned int index, const Vertex& v) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!validVertex(v)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts[index] = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::removeVertexAt(unsigned int index) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.erase(m_verts.begin() + index);
  return Yqx::eOk;
}

// The stored point is in the polyline's plane. It is carried into WCS through the normal and the
// elevation.
Yqx::ErrorStatus YqDb2dPolyline::getPointAt(unsigned int index, YqGePoint3d& pt) const {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  pt = yqent::bulgedToWcs(m_normal, m_elevation, m_verts[index].pt);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::setPolylineFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flags = flags;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::setCurveType(int type) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_curveType = type;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::setDefaultWidths(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end) || start < 0.0 || end < 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_defaultStart = start;
  m_defaultEnd = end;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::setElevation(double elevation) {
  if (!std::isfinite(elevation)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_elevation = elevation;
  return Yqx::eOk;
}

// A zero or non-finite normal is rejected. The stored normal is always a unit vector.
Yqx::ErrorStatus YqDb2dPolyline::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb2dPolyline::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

// Vertices flagged kSplineFrame are dropped and the order of the rest is kept.
std::vector<YqDb2dPolyline::Vertex> YqDb2dPolyline::drawnVertices() const {
  std::vector<Vertex> out;
  out.reserve(m_verts.size());
  for (const Vertex& v : m_verts)
    if (!(v.flags & kSplineFrame)) out.push_back(v);
  return out;
}

// The extents are built in a local first, so the caller's extents stay untouched when the result
// is invalid. The thickness extrudes the box along the normal.
Yqx::ErrorStatus YqDb2dPolyline::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  yqent::addBulgedExtents(ext, drawnVertices(), isClosed(), m_normal, m_elevation);
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

// The new normal is computed before the write check and before any member changes, so an error
// from it returns with nothing altered.
Yqx::ErrorStatus YqDb2dPolyline::transformBy(const YqGeMatrix3d& xform) {
  YqGeVector3d normal;
  const Yqx::ErrorStatus es = yqent::bulgedTransformNormal(m_verts, xform, m_normal, normal);
  if (es != Yqx::eOk) return es;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  double scale = 1.0;
  bool mirror = false;
  // Default widths scale only under a similarity. For example, a scale of 2 turns a width of 0.5
  // into 1.0. Under other transforms they are left as they were.
  if (yqent::isSimilarity(xform, scale, mirror)) {
    m_defaultStart *= scale;
    m_defaultEnd *= scale;
  }
  yqent::applyBulgedTransform(m_verts, xform, m_normal, normal, m_elevation, m_thickness);
  return Yqx::eOk;
}
