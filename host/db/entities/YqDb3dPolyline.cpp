/*
 * Holds a 3D polyline of plain points with per-vertex flags, polyline flags and a curve type.
 * Vertices are checked for finite coordinates before the write check. drawnPoints() gives the path
 * that extents use: spline-frame vertices left out, and the first point repeated at the end when
 * the polyline is closed. transformBy moves every stored vertex, including frame vertices.
 */
#include "YqDb3dPolyline.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDb3dPolyline, YqDbEntity, "POLYLINE")

namespace {

// Only the point is checked. The vertex's other fields are stored as given.
bool finite(const YqGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

}  // namespace

YqDb3dPolyline::YqDb3dPolyline() = default;
YqDb3dPolyline::~YqDb3dPolyline() = default;

Yqx::ErrorStatus YqDb3dPolyline::appendVertex(const Vertex& v) {
  if (!finite(v.pt)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.push_back(v);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3dPolyline::setVertexAt(unsigned int index, const Vertex& v) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!finite(v.pt)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts[index] = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3dPolyline::removeVertexAt(unsigned int index) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.erase(m_verts.begin() + index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3dPolyline::setPolylineFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_flags = flags;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3dPolyline::setCurveType(int type) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_curveType = type;
  return Yqx::eOk;
}

std::vector<YqGePoint3d> YqDb3dPolyline::drawnPoints() const {
  std::vector<YqGePoint3d> out;
  for (const Vertex& v : m_verts)
    if (!(v.flags & kSplineFrame)) out.push_back(v.pt);
  // Closing needs at least three drawn points. A closed two-point polyline is not doubled back on
  // itself.
  if (isClosed() && out.size() > 2) out.push_back(out.front());
  return out;
}

// With no drawn points nothing is added, so the local stays invalid and the caller's extents are
// left unchanged.
Yqx::ErrorStatus YqDb3dPolyline::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  for (const YqGePoint3d& p : drawnPoints()) ext.addPoint(p);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDb3dPolyline::transformBy(const YqGeMatrix3d& xform) {
  // The matrix is checked before write access. Because only points are stored, any finite affine
  // transform is accepted, including non-uniform scaling.
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  for (Vertex& v : m_verts) v.pt.transformBy(xform);
  return Yqx::eOk;
}
