#pragma once
// Geometry of polylines whose vertices are 2d points in the OCS of a normal
// at an elevation, each with the bulge and widths of the segment it starts
// (the lightweight and the old-style 2d polyline). Templates over the
// vertex type, which has pt (YqGePoint2d), bulge, startWidth and endWidth.
// Internal to yqdb.
#include <algorithm>
#include <vector>

#include "EntityGeom.h"
#include "YqGeBulge.h"
#include "YqGeCircArc3d.h"
#include "YqGeMatrix3d.h"

namespace yqent {

inline YqGePoint3d bulgedToWcs(const YqGeVector3d& normal, double elevation, const YqGePoint2d& p) {
  return YqGeMatrix3d::planeToWorld(normal) * YqGePoint3d(p.x, p.y, elevation);
}

// Exact box of the centre line (vertices and the extreme points of arc
// segments); a segment with widths adds its edges offset by half its larger
// width (exact for constant widths).
template <class V>
void addBulgedExtents(YqDbExtents& ext, const std::vector<V>& verts, bool closed,
                      const YqGeVector3d& normal, double elevation) {
  const auto wcs = [&](const YqGePoint2d& p) { return bulgedToWcs(normal, elevation, p); };
  for (const V& v : verts) ext.addPoint(wcs(v.pt));
  const size_t n = verts.size();
  const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
  for (size_t i = 0; i < segments; ++i) {
    const V& a = verts[i];
    const V& b = verts[(i + 1) % n];
    const double h1 = 0.5 * a.startWidth;
    const double h2 = 0.5 * a.endWidth;
    YqGeBulge::Arc arc;
    if (YqGeBulge::toArc(a.pt, b.pt, a.bulge, arc)) {
      const YqGePoint3d c = wcs(arc.center);
      const double s = arc.ccwStartAngle();
      const double e = arc.ccwEndAngle();
      const double h = std::max(h1, h2);
      ext.addExt(YqGeCircArc3d(c, normal, arc.radius + h, s, e).extents());
      if (h > 0.0) {
        if (arc.radius > h) ext.addExt(YqGeCircArc3d(c, normal, arc.radius - h, s, e).extents());
        const YqGeVector2d ra = (a.pt - arc.center).normal();
        const YqGeVector2d rb = (b.pt - arc.center).normal();
        ext.addPoint(wcs(a.pt - ra * h1));
        ext.addPoint(wcs(b.pt - rb * h2));
      }
    } else if (h1 > 0.0 || h2 > 0.0) {
      const YqGeVector2d side = (b.pt - a.pt).normal().perpVector();
      ext.addPoint(wcs(a.pt + side * h1)).addPoint(wcs(a.pt - side * h1));
      ext.addPoint(wcs(b.pt + side * h2)).addPoint(wcs(b.pt - side * h2));
    }
  }
}

// The normal such a polyline has after xform: similarity transforms always;
// other affine transforms only when every bulge and width is zero (else
// eCannotScaleNonUniformly).
template <class V>
Yqx::ErrorStatus bulgedTransformNormal(const std::vector<V>& verts, const YqGeMatrix3d& xform,
                                       const YqGeVector3d& normal, YqGeVector3d& out) {
  if (!isFiniteAffine(xform)) return Yqx::eInvalidInput;
  double scale = 1.0;
  bool mirror = false;
  if (isSimilarity(xform, scale, mirror)) {
    out = unitNormal(xform * normal);
    return Yqx::eOk;
  }
  for (const V& v : verts)
    if (v.bulge != 0.0 || v.startWidth != 0.0 || v.endWidth != 0.0) return Yqx::eCannotScaleNonUniformly;
  YqGeMatrix3d inv;
  if (!xform.inverse(inv)) return Yqx::eDegenerateGeometry;
  // Normals follow the inverse transpose; it keeps the side of M * normal.
  out = unitNormal(inv.transpose() * normal);
  return Yqx::eOk;
}

// Moves the vertices by xform into the OCS of newNormal (from
// bulgedTransformNormal); bulges flip under a mirror, widths scale.
template <class V>
void applyBulgedTransform(std::vector<V>& verts, const YqGeMatrix3d& xform, YqGeVector3d& normal,
                          const YqGeVector3d& newNormal, double& elevation, double& thickness) {
  double scale = 1.0;
  bool mirror = false;
  const bool similar = isSimilarity(xform, scale, mirror);
  const YqGeMatrix3d toOcs = YqGeMatrix3d::worldToPlane(newNormal) * xform;
  double newElevation = elevation;
  for (size_t i = 0; i < verts.size(); ++i) {
    const YqGePoint3d p = toOcs * bulgedToWcs(normal, elevation, verts[i].pt);
    verts[i].pt.set(p.x, p.y);
    if (i == 0) newElevation = p.z;
  }
  if (verts.empty()) newElevation = (toOcs * bulgedToWcs(normal, elevation, YqGePoint2d::kOrigin)).z;
  if (similar) {
    for (V& v : verts) {
      if (mirror) v.bulge = -v.bulge;
      v.startWidth *= scale;
      v.endWidth *= scale;
    }
  }
  const YqGeVector3d extrusion = xform * (normal * thickness);
  thickness = extrusion.dotProduct(newNormal);
  normal = newNormal;
  elevation = newElevation;
}

}  // namespace yqent
