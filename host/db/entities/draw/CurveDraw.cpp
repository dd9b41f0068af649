// Drawing of the curve entities: lines, arcs, circles, ellipses and
// lightweight polylines (bulges as arcs; widths as filled outlines).
#include <cmath>
#include <vector>

#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "YqGeBulge.h"
#include "YqGeEllipArc3d.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

namespace {

// Points along a wide segment's side: the arc (or line) offset by `offset`
// towards the left of the way it runs, in OCS.
void sidePoints(const YqGePoint2d& a, const YqGePoint2d& b, double bulge, double w0, double w1,
                bool left, std::vector<YqGePoint2d>& out) {
  YqGeBulge::Arc arc;
  if (!YqGeBulge::toArc(a, b, bulge, arc)) {
    YqGeVector2d d(b.x - a.x, b.y - a.y);
    const double len = std::hypot(d.x, d.y);
    if (len == 0.0) return;
    const YqGeVector2d n(-d.y / len, d.x / len);
    const double s = left ? 0.5 : -0.5;
    out.emplace_back(a.x + n.x * w0 * s, a.y + n.y * w0 * s);
    out.emplace_back(b.x + n.x * w1 * s, b.y + n.y * w1 * s);
    return;
  }
  const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(arc.sweep) / (M_PI / 32))));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double ang = arc.startAngle + arc.sweep * t;
    const double w = w0 + (w1 - w0) * t;
    // Left of a counter-clockwise arc is towards the centre.
    const double toCentre = (arc.sweep > 0) == left ? -0.5 * w : 0.5 * w;
    const double r = arc.radius + toCentre;
    out.emplace_back(arc.center.x + r * std::cos(ang), arc.center.y + r * std::sin(ang));
  }
}

}  // namespace

bool YqDbLine::subWorldDraw(YqGiWorldDraw* wd) {
  const YqGePoint3d pts[] = {m_start, m_end};
  wd->geometry().polyline(2, pts, &m_normal);
  return true;
}

bool YqDbCircle::subWorldDraw(YqGiWorldDraw* wd) {
  wd->geometry().circle(m_center, m_radius, m_normal);
  return true;
}

bool YqDbArc::subWorldDraw(YqGiWorldDraw* wd) {
  wd->geometry().circularArc(m_center, m_radius, m_normal, startPoint() - m_center, totalAngle());
  return true;
}

bool YqDbEllipse::subWorldDraw(YqGiWorldDraw* wd) {
  const YqGeEllipArc3d arc(m_center, m_majorAxis, m_radiusRatio, m_normal, m_startParam,
                           isClosed() ? m_startParam : m_endParam);
  wd->geometry().ellipticArc(arc);
  return true;
}

bool YqDbPolyline::subWorldDraw(YqGiWorldDraw* wd) {
  const unsigned n = numVerts();
  if (n == 0) return true;
  YqGiGeometry& geo = wd->geometry();
  const unsigned segments = numSegments();
  bool wide = false;
  for (unsigned i = 0; i < n && !wide; ++i) {
    double s = 0, e = 0;
    getWidthsAt(i, s, e);
    wide = s > 0.0 || e > 0.0;
  }
  if (wide) {
    YqGiSubEntityTraits& traits = wd->subEntityTraits();
    const YqGiFillType fill = traits.fillType();
    traits.setFillType(kYqGiFillAlways);
    std::vector<YqGePoint2d> side, other;
    std::vector<YqGePoint3d> outline;
    for (unsigned i = 0; i < segments; ++i) {
      YqGePoint2d a, b;
      double bulge = 0, w0 = 0, w1 = 0;
      getPointAt(i, a);
      getPointAt(segEnd(i), b);
      getBulgeAt(i, bulge);
      getWidthsAt(i, w0, w1);
      side.clear();
      other.clear();
      sidePoints(a, b, bulge, w0, w1, true, side);
      sidePoints(a, b, bulge, w0, w1, false, other);
      outline.clear();
      for (const YqGePoint2d& p : side) outline.push_back(toWcs(p));
      for (auto it = other.rbegin(); it != other.rend(); ++it) outline.push_back(toWcs(*it));
      if (outline.size() >= 3 && geo.polygon(static_cast<uint32_t>(outline.size()), outline.data()))
        break;
    }
    traits.setFillType(fill);
    return true;
  }
  // Runs of straight segments as one polyline; arc segments as arcs.
  std::vector<YqGePoint3d> run;
  auto flush = [&]() {
    if (run.size() >= 2) geo.polyline(static_cast<uint32_t>(run.size()), run.data(), &m_normal);
    run.clear();
  };
  if (segments == 0) {  // a single vertex: a dot
    const YqGePoint3d p = toWcs(m_verts[0].pt);
    const YqGePoint3d dot[] = {p, p};
    geo.polyline(2, dot, &m_normal);
    return true;
  }
  for (unsigned i = 0; i < segments; ++i) {
    YqGePoint2d a, b;
    double bulge = 0;
    getPointAt(i, a);
    getPointAt(segEnd(i), b);
    getBulgeAt(i, bulge);
    YqGeBulge::Arc arc;
    if (bulge != 0.0 && YqGeBulge::toArc(a, b, bulge, arc)) {
      flush();
      const YqGePoint3d c = toWcs(arc.center);
      geo.circularArc(c, arc.radius, m_normal, toWcs(a) - c, arc.sweep);
      continue;
    }
    if (run.empty()) run.push_back(toWcs(a));
    run.push_back(toWcs(b));
  }
  flush();
  return true;
}
