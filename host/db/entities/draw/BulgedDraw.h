#pragma once
// Drawing of polylines made of bulged, possibly wide segments in the OCS of a
// normal (the lightweight and the old-style 2d polyline): runs of straight
// segments as one polyline, bulges as arcs, any width as one filled outline
// per segment. Vertex type as in BulgedGeom.h.
#include <vector>

#include "../BulgedGeom.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

namespace yqdraw {

// Points along a wide segment's side: the arc (or line) offset by half the
// width towards the left (or right) of the way it runs, in OCS.
void bulgedSidePoints(const YqGePoint2d& a, const YqGePoint2d& b, double bulge, double w0, double w1,
                      bool left, std::vector<YqGePoint2d>& out);

template <class V>
void drawBulged(YqGiWorldDraw* wd, const std::vector<V>& verts, bool closed, const YqGeVector3d& normal,
                double elevation) {
  const size_t n = verts.size();
  if (n == 0) return;
  const auto wcs = [&](const YqGePoint2d& p) { return yqent::bulgedToWcs(normal, elevation, p); };
  YqGiGeometry& geo = wd->geometry();
  const size_t segments = n < 2 ? 0 : (closed ? n : n - 1);
  bool wide = false;
  for (const V& v : verts) wide = wide || v.startWidth > 0.0 || v.endWidth > 0.0;
  if (wide) {
    YqGiSubEntityTraits& traits = wd->subEntityTraits();
    const YqGiFillType fill = traits.fillType();
    traits.setFillType(kYqGiFillAlways);
    std::vector<YqGePoint2d> side, other;
    std::vector<YqGePoint3d> outline;
    for (size_t i = 0; i < segments; ++i) {
      const V& a = verts[i];
      const V& b = verts[(i + 1) % n];
      side.clear();
      other.clear();
      bulgedSidePoints(a.pt, b.pt, a.bulge, a.startWidth, a.endWidth, true, side);
      bulgedSidePoints(a.pt, b.pt, a.bulge, a.startWidth, a.endWidth, false, other);
      outline.clear();
      for (const YqGePoint2d& p : side) outline.push_back(wcs(p));
      for (auto it = other.rbegin(); it != other.rend(); ++it) outline.push_back(wcs(*it));
      if (outline.size() >= 3 && geo.polygon(static_cast<uint32_t>(outline.size()), outline.data())) break;
    }
    traits.setFillType(fill);
    return;
  }
  std::vector<YqGePoint3d> run;
  auto flush = [&]() {
    if (run.size() >= 2) geo.polyline(static_cast<uint32_t>(run.size()), run.data(), &normal);
    run.clear();
  };
  if (segments == 0) {  // a single vertex: a dot
    const YqGePoint3d p = wcs(verts[0].pt);
    const YqGePoint3d dot[] = {p, p};
    geo.polyline(2, dot, &normal);
    return;
  }
  for (size_t i = 0; i < segments; ++i) {
    const V& a = verts[i];
    const V& b = verts[(i + 1) % n];
    YqGeBulge::Arc arc;
    if (a.bulge != 0.0 && YqGeBulge::toArc(a.pt, b.pt, a.bulge, arc)) {
      flush();
      const YqGePoint3d c = wcs(arc.center);
      geo.circularArc(c, arc.radius, normal, wcs(a.pt) - c, arc.sweep);
      continue;
    }
    if (run.empty()) run.push_back(wcs(a.pt));
    run.push_back(wcs(b.pt));
  }
  flush();
}

}  // namespace yqdraw
