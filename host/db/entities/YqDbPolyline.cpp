/*
 * Stores a lightweight polyline: 2D vertices in the plane of a unit normal at an elevation. Each
 * vertex carries a bulge for the segment that starts there, plus a start and an end width. Segment
 * i runs from vertex i to vertex segEnd(i). A closed polyline adds one segment from the last
 * vertex back to the first. toWcs lifts stored points to world coordinates, and segType decides
 * whether a segment counts as a line, an arc or degenerate. Extents and transforms go through the
 * shared bulged-geometry helpers.
 */
#include "YqDbPolyline.h"

#include <algorithm>
#include <cmath>

#include "BulgedGeom.h"
#include "EntityGeom.h"
#include "YqGeBulge.h"
#include "YqGeCircArc3d.h"

YQRX_DEFINE_MEMBERS(YqDbPolyline, YqDbEntity, "LWPOLYLINE")

namespace {

bool finite(const YqGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool validWidth(double w) { return std::isfinite(w) && w >= 0.0; }

}  // namespace

YqDbPolyline::YqDbPolyline() = default;
YqDbPolyline::~YqDbPolyline() = default;

unsigned int YqDbPolyline::numSegments() const {
  const unsigned int n = numVerts();
  if (n < 2) return 0;
  // Four vertices give 3 segments when open and 4 when closed. Fewer than two vertices give 0
  // either way.
  return m_closed ? n : n - 1;
}

YqGePoint3d YqDbPolyline::toWcs(const YqGePoint2d& p) const {
  // The 2D point is raised to the elevation and then mapped from the normal's plane to world.
  return YqGeMatrix3d::planeToWorld(m_normal) * YqGePoint3d(p.x, p.y, m_elevation);
}

Yqx::ErrorStatus YqDbPolyline::addVertexAt(unsigned int index, const YqGePoint2d& pt, double bulge,
                                           double startWidth, double endWidth) {
  // An index equal to numVerts() is allowed and appends the vertex.
  if (index > numVerts()) return Yqx::eInvalidIndex;
  if (!finite(pt) || !std::isfinite(bulge) || !validWidth(startWidth) || !validWidth(endWidth))
    return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.insert(m_verts.begin() + index, Vertex{pt, bulge, startWidth, endWidth});
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::removeVertexAt(unsigned int index) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.erase(m_verts.begin() + index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::reset() {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts.clear();
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getPointAt(unsigned int index, YqGePoint2d& pt) const {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  pt = m_verts[index].pt;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getPointAt(unsigned int index, YqGePoint3d& pt) const {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  pt = toWcs(m_verts[index].pt);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setPointAt(unsigned int index, const YqGePoint2d& pt) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!finite(pt)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts[index].pt = pt;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getBulgeAt(unsigned int index, double& bulge) const {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  bulge = m_verts[index].bulge;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setBulgeAt(unsigned int index, double bulge) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!std::isfinite(bulge)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts[index].bulge = bulge;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getWidthsAt(unsigned int index, double& startWidth,
                                           double& endWidth) const {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  startWidth = m_verts[index].startWidth;
  endWidth = m_verts[index].endWidth;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth) {
  if (index >= numVerts()) return Yqx::eInvalidIndex;
  if (!validWidth(startWidth) || !validWidth(endWidth)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_verts[index].startWidth = startWidth;
  m_verts[index].endWidth = endWidth;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setClosed(bool closed) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_closed = closed;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setPlinegen(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_plinegen = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setElevation(double elevation) {
  if (!std::isfinite(elevation)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_elevation = elevation;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getConstantWidth(double& width) const {
  // An empty polyline counts as having constant width 0.
  if (m_verts.empty()) {
    width = 0.0;
    return Yqx::eOk;
  }
  const double w = m_verts.front().startWidth;
  // Every start and end width must equal the first start width exactly. One tapered segment gives
  // eNotApplicable.
  for (const Vertex& v : m_verts)
    if (v.startWidth != w || v.endWidth != w) return Yqx::eNotApplicable;
  width = w;
  return Yqx::eOk;
}

double YqDbPolyline::constantWidth() const {
  double w = 0.0;
  // Mixed widths also give 0, so 0 here does not tell mixed widths apart from a true width of 0.
  return getConstantWidth(w) == Yqx::eOk ? w : 0.0;
}

Yqx::ErrorStatus YqDbPolyline::setConstantWidth(double width) {
  if (!validWidth(width)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // On an empty polyline this changes nothing and still succeeds.
  for (Vertex& v : m_verts) v.startWidth = v.endWidth = width;
  return Yqx::eOk;
}

YqDbPolyline::SegType YqDbPolyline::segType(unsigned int index) const {
  // The vertex-count checks come before the index check, so any index on a one-vertex polyline
  // gives kPoint.
  if (m_verts.empty()) return kEmpty;
  if (m_verts.size() == 1) return kPoint;
  if (index >= numSegments()) return kEmpty;
  const Vertex& a = m_verts[index];
  const Vertex& b = m_verts[segEnd(index)];
  // Equal endpoints give kCoincident even when the bulge is nonzero.
  if (a.pt.isEqualTo(b.pt)) return kCoincident;
  // Any nonzero bulge, however small, makes the segment an arc.
  return a.bulge != 0.0 ? kArc : kLine;
}

Yqx::ErrorStatus YqDbPolyline::getLineSegAt(unsigned int index, YqGePoint3d& start,
                                            YqGePoint3d& end) const {
  const SegType type = segType(index);
  if (type == kEmpty || type == kPoint) return Yqx::eInvalidIndex;
  // A coincident segment is still returned as a line whose start and end are the same point.
  if (type == kArc) return Yqx::eNotApplicable;
  start = toWcs(m_verts[index].pt);
  end = toWcs(m_verts[segEnd(index)].pt);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::getArcSegAt(unsigned int index, YqGePoint3d& center, double& radius,
                                           double& startAngle, double& endAngle,
                                           YqGePoint3d& startPoint, YqGePoint3d& endPoint) const {
  const SegType type = segType(index);
  if (type == kEmpty || type == kPoint) return Yqx::eInvalidIndex;
  if (type != kArc) return Yqx::eNotApplicable;
  const Vertex& a = m_verts[index];
  const Vertex& b = m_verts[segEnd(index)];
  YqGeBulge::Arc arc;
  // If the bulge cannot form an arc, the call reports eNotApplicable rather than an index error.
  if (!YqGeBulge::toArc(a.pt, b.pt, a.bulge, arc)) return Yqx::eNotApplicable;
  center = toWcs(arc.center);
  radius = arc.radius;
  // The angles are reported counter-clockwise whatever the sign of the bulge. startPoint and
  // endPoint keep the vertex order.
  startAngle = arc.ccwStartAngle();
  endAngle = arc.ccwEndAngle();
  startPoint = toWcs(a.pt);
  endPoint = toWcs(b.pt);
  return Yqx::eOk;
}

double YqDbPolyline::length() const {
  double total = 0.0;
  // On a closed polyline the sum includes the closing segment, and each bulge adds its arc length.
  for (unsigned int i = 0; i < numSegments(); ++i)
    total += YqGeBulge::segmentLength(m_verts[i].pt, m_verts[segEnd(i)].pt, m_verts[i].bulge);
  return total;
}

Yqx::ErrorStatus YqDbPolyline::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  // The vertex outline is added first, then the extrusion extends it along normal times thickness.
  yqent::addBulgedExtents(ext, m_verts, m_closed, m_normal, m_elevation);
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbPolyline::transformBy(const YqGeMatrix3d& xform) {
  YqGeVector3d normal;
  // The new normal is worked out before the write check. A failing transform returns its error and
  // changes nothing.
  const Yqx::ErrorStatus es = yqent::bulgedTransformNormal(m_verts, xform, m_normal, normal);
  if (es != Yqx::eOk) return es;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Vertices, elevation and thickness are rewritten together against both the old and the new
  // normal.
  yqent::applyBulgedTransform(m_verts, xform, m_normal, normal, m_elevation, m_thickness);
  return Yqx::eOk;
}
