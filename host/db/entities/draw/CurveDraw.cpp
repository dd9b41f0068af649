// Drawing of the curve entities: lines, arcs, circles, ellipses, lightweight
// and old-style polylines (bulges as arcs; widths as filled outlines), and
// splines.
#include <cmath>
#include <vector>

#include "BulgedDraw.h"
#include "YqDb2dPolyline.h"
#include "YqDb3dPolyline.h"
#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "YqDbSpline.h"
#include "YqGeBulge.h"
#include "YqGeEllipArc3d.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

namespace yqdraw {

// A straight segment (toArc fails) offsets each end by half its own width along the unit left
// normal: a=(0,0), b=(10,0), w0=2, w1=4 on the left gives (0,1) and (10,2). A zero-length segment
// adds no points.
void bulgedSidePoints(const YqGePoint2d& a, const YqGePoint2d& b, double bulge, double w0, double w1,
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
  // One step per pi/32 of sweep, with at least 4: a half circle (sweep pi) gives 32 steps and 33
  // points, and the width is interpolated linearly along t.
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

}  // namespace yqdraw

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
  // The arc starts from the vector to its start point and sweeps through totalAngle().
  wd->geometry().circularArc(m_center, m_radius, m_normal, startPoint() - m_center, totalAngle());
  return true;
}

bool YqDbEllipse::subWorldDraw(YqGiWorldDraw* wd) {
  // A closed ellipse passes its start parameter as both start and end.
  const YqGeEllipArc3d arc(m_center, m_majorAxis, m_radiusRatio, m_normal, m_startParam,
                           isClosed() ? m_startParam : m_endParam);
  wd->geometry().ellipticArc(arc);
  return true;
}

bool YqDbPolyline::subWorldDraw(YqGiWorldDraw* wd) {
  yqdraw::drawBulged(wd, m_verts, m_closed, m_normal, m_elevation);
  return true;
}

bool YqDb2dPolyline::subWorldDraw(YqGiWorldDraw* wd) {
  // The old-style polyline is drawn from drawnVertices() rather than its stored vertex list.
  yqdraw::drawBulged(wd, drawnVertices(), isClosed(), m_normal, m_elevation);
  return true;
}

bool YqDb3dPolyline::subWorldDraw(YqGiWorldDraw* wd) {
  const std::vector<YqGePoint3d> pts = drawnPoints();
  // A single point is drawn as a two-point polyline on the same spot, like a dot; an empty list
  // draws nothing.
  if (pts.size() == 1) {
    const YqGePoint3d dot[] = {pts[0], pts[0]};
    wd->geometry().polyline(2, dot);
  } else if (pts.size() >= 2) {
    wd->geometry().polyline(static_cast<uint32_t>(pts.size()), pts.data());
  }
  return true;
}

bool YqDbSpline::subWorldDraw(YqGiWorldDraw* wd) {
  // The spline is drawn as its sampled points; fewer than two draw nothing.
  const std::vector<YqGePoint3d> pts = sample();
  if (pts.size() >= 2) wd->geometry().polyline(static_cast<uint32_t>(pts.size()), pts.data());
  return true;
}
