/*
 * Draws highlighted entities as dashed two-pixel outlines: begin() keeps the painter and viewport,
 * each out* callback turns its primitive into pixel points in m_px, and stroke() paints them in
 * the primitive's colour. After end() the painter is null and stroke() paints nothing, as it also
 * does for an empty point list.
 */
#include "YqUiHighlightDraw.h"

#include <algorithm>
#include <cmath>

#include "YqGeEllipArc3d.h"
#include "YqUiTextBars.h"

void YqUiHighlightDraw::begin(QPainter* painter, const YqGiViewport& viewport) {
  m_painter = painter;
  setViewport(viewport);
}

QPointF YqUiHighlightDraw::toPixel(const YqGePoint3d& p) const {
  YqGePoint2d px;
  viewport().toPixel(p, px);
  return {px.x, px.y};
}

void YqUiHighlightDraw::stroke(const YqGiResolvedTraits& traits, bool closed) {
  if (!m_painter || m_px.empty()) return;
  // traits.rgb holds 0xRRGGBB; each byte becomes one channel.
  QPen pen(QColor((traits.rgb >> 16) & 0xFF, (traits.rgb >> 8) & 0xFF, traits.rgb & 0xFF), 2.0,
           Qt::DashLine);
  m_painter->setPen(pen);
  m_painter->setBrush(Qt::NoBrush);
  if (closed)
    m_painter->drawPolygon(m_px.data(), static_cast<int>(m_px.size()));
  else
    m_painter->drawPolyline(m_px.data(), static_cast<int>(m_px.size()));
}

bool YqUiHighlightDraw::outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                                    const YqGiResolvedTraits& traits) {
  m_px.resize(n);
  for (uint32_t i = 0; i < n; ++i) m_px[i] = toPixel(points[i]);
  stroke(traits, closed);
  return false;
}

void YqUiHighlightDraw::curve(const YqGePoint3d& center, const YqGeVector3d& u, const YqGeVector3d& v,
                              double t0, double sweep) {
  const double radiusPx = std::max(u.length(), v.length()) * viewport().pixelsPerUnit();
  // The chord angle grows as the radius shrinks: a 200-pixel radius gives sqrt(0.01) = 0.1
  // radians, so a full circle takes ceil(6.28 / 0.1) = 63 chords; the count stays within 4 to 4096
  // and a radius of half a pixel or less steps a radian at a time.
  const double step = radiusPx > 0.5 ? std::sqrt(2.0 / radiusPx) : 1.0;
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 4, 4096);
  m_px.resize(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + sweep * i / n;
    m_px[i] = toPixel(center + u * std::cos(t) + v * std::sin(t));
  }
}

bool YqUiHighlightDraw::outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                               const YqGeVector3d& startVector, double sweep, YqGiArcType,
                               const YqGiResolvedTraits& traits) {
  // The second axis is normal × startVector, so the arc starts on startVector at parameter zero
  // and turns toward it.
  curve(center, startVector * radius, normal.crossProduct(startVector) * radius, 0.0, sweep);
  stroke(traits, false);
  return false;
}

bool YqUiHighlightDraw::outEllipticArc(const YqGeEllipArc3d& arc, YqGiArcType,
                                       const YqGiResolvedTraits& traits) {
  curve(arc.center(), arc.majorAxis() * arc.majorRadius(), arc.minorAxis() * arc.minorRadius(),
        arc.startParam(), arc.sweep());
  stroke(traits, false);
  return false;
}

bool YqUiHighlightDraw::outText(const YqGePoint3d& position, const YqGeVector3d& direction,
                                const YqGeVector3d& up, YqStringView string, bool raw,
                                const YqGiTextStyle& style, const YqGiResolvedTraits& traits) {
  // The box of each line, from its baseline to its height.
  yqui::textBarLengths(m_fonts, style, string, raw, m_lengths);
  for (size_t i = 0; i < m_lengths.size(); ++i) {
    if (m_lengths[i] <= 0.0) continue;
    // Line i sits kTextLineStep·i along -up from the first; empty lines, with a length of zero or
    // less, get no box.
    const YqGePoint3d a = position - up * (yqui::kTextLineStep * i);
    const YqGeVector3d along = direction * m_lengths[i];
    m_px = {toPixel(a), toPixel(a + along), toPixel(a + along + up), toPixel(a + up)};
    stroke(traits, true);
  }
  return false;
}
