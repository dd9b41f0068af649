/*
 * Paints the drawing context's primitives with a QPainter. begin caches the viewport's flat
 * world-to-pixel matrix and its scale. Each out* call turns world points into pixel points in the
 * reused m_px buffer, and paintPixels then strokes, fills or dashes them, or draws a single dot.
 * Arcs become chords through curvePixels, filled loops become one even-odd path, and texts are
 * drawn run by run under their own transform, or as bars when small. The pen and the dash lists
 * are cached across calls, so code that sets the painter's pen directly must reset m_penAlpha to
 * -1.
 */
#include "YqUiPainterDraw.h"

#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "YqDb.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqGeEllipArc3d.h"
#include "YqMTextParser.h"
#include "YqUiStrings.h"
#include "YqUiTextBars.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Pen width in pixels of a line weight in 1/100 mm at 96 dpi; 0 is Qt's
// one-pixel cosmetic pen.
double penWidthPx(int weight) {
  // Weights of 25 and below, negative ones included, give 0, which Qt draws one pixel wide at any
  // zoom.
  if (weight <= 25) return 0.0;
  // An inch holds 2540 hundredths of a millimetre and 96 pixels, so weight 50 gives 50 × 96 / 2540
  // ≈ 1.89 px.
  return weight * 96.0 / 2540.0;
}


// The points' bounding box must be under one pixel in both directions; px must not be empty, which
// paintPixels checks before calling.
bool belowOnePixel(const std::vector<QPointF>& px) {
  double x0 = px[0].x(), x1 = x0, y0 = px[0].y(), y1 = y0;
  for (const QPointF& p : px) {
    x0 = std::min(x0, p.x());
    x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y());
    y1 = std::max(y1, p.y());
  }
  return x1 - x0 < 1.0 && y1 - y0 < 1.0;
}

}  // namespace

YqUiPainterDraw::YqUiPainterDraw() = default;
YqUiPainterDraw::~YqUiPainterDraw() = default;

void YqUiPainterDraw::begin(QPainter* painter, const YqGiViewport& viewport) {
  m_painter = painter;
  setViewport(viewport);
  const YqGeMatrix3d& m = viewport.worldToPixel();
  // Only the x and y rows are kept, with their x, y and translation columns, so a point's z never
  // moves its pixel.
  m_a = m(0, 0);
  m_b = m(0, 1);
  m_c = m(0, 3);
  m_d = m(1, 0);
  m_e = m(1, 1);
  m_f = m(1, 3);
  m_ppu = viewport.pixelsPerUnit();
  // The cached rgb, alpha and weight no longer describe the painter's pen, so the next usePen sets
  // its own pen.
  m_penAlpha = -1;  // the painter's pen is not ours yet
}

void YqUiPainterDraw::end() { m_painter = nullptr; }

void YqUiPainterDraw::clearCaches() {
  YqGiDrawContext::clearCaches();
  // Dash lists are cached per linetype record and are not re-read otherwise, so an edited linetype
  // shows only after this call.
  m_dashes.clear();
}

QColor YqUiPainterDraw::colorOf(const YqGiResolvedTraits& t) const {
  // rgb packs the channels as 0xRRGGBB; for example, 0x3366CC gives 51, 102, 204.
  return QColor((t.rgb >> 16) & 0xFF, (t.rgb >> 8) & 0xFF, t.rgb & 0xFF, t.alpha);
}

void YqUiPainterDraw::usePen(const YqGiResolvedTraits& t) {
  // setPen is skipped while colour, transparency and weight match the last pen set here.
  if (m_penRgb == t.rgb && m_penAlpha == t.alpha && m_penWeight == t.lineWeight) return;
  QPen pen(colorOf(t));
  pen.setWidthF(penWidthPx(t.lineWeight));
  pen.setCapStyle(Qt::RoundCap);
  pen.setJoinStyle(Qt::RoundJoin);
  m_painter->setPen(pen);
  m_penRgb = t.rgb;
  m_penAlpha = t.alpha;
  m_penWeight = t.lineWeight;
}

const YqUiPainterDraw::Dashes& YqUiPainterDraw::dashes(YqDbObjectId linetype) {
  // A new key gets an empty entry, so a null id or a record that fails to open stays cached as an
  // empty pattern, which paintPixels draws solid.
  auto [it, inserted] = m_dashes.try_emplace(linetype.stub());
  if (!inserted || linetype.isNull()) return it->second;
  YqDbObjectPointer<YqDbLinetypeTableRecord> rec(linetype, YqDb::kForRead);
  if (!rec) return it->second;
  for (int i = 0; i < rec->numDashes(); ++i) {
    const double len = rec->dashLengthAt(i);
    it->second.lengths.push_back(len);
    // Gaps count too: {0.5, -0.25} gives 0.75 drawing units per repeat.
    it->second.pattern += std::abs(len);
  }
  return it->second;
}

bool YqUiPainterDraw::outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                                  const YqGiResolvedTraits& traits) {
  if (!m_painter) return false;
  m_px.resize(n);
  for (uint32_t i = 0; i < n; ++i) m_px[i] = toPixel(points[i]);
  paintPixels(closed, traits);
  return false;
}

bool YqUiPainterDraw::outPolyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                                     const YqGePoint3d* points, const YqGiResolvedTraits& traits) {
  if (!m_painter) return false;
  if (!traits.filled) return YqGiDrawContext::outPolyPolygon(numLoops, loopSizes, points, traits);
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  // points moves past each loop in the loop header, so a skipped empty loop still advances, by
  // zero.
  for (uint32_t i = 0; i < numLoops; points += loopSizes[i], ++i) {
    if (loopSizes[i] == 0) continue;
    path.moveTo(toPixel(points[0]));
    for (uint32_t k = 1; k < loopSizes[i]; ++k) path.lineTo(toPixel(points[k]));
    path.closeSubpath();
  }
  // fillPath draws no outline; with the odd-even rule, a loop inside another becomes a hole.
  m_painter->fillPath(path, colorOf(traits));
  return false;
}

void YqUiPainterDraw::paintPixels(bool closed, const YqGiResolvedTraits& traits) {
  if (m_px.empty()) return;
  usePen(traits);
  // The dot test comes first, so a filled or dashed primitive under a pixel is still painted as
  // one point.
  if (belowOnePixel(m_px)) {
    m_painter->drawPoint(m_px[0]);
    return;
  }
  if (closed && traits.filled) {
    m_painter->setBrush(colorOf(traits));
    m_painter->drawPolygon(m_px.data(), static_cast<int>(m_px.size()), Qt::OddEvenFill);
    // The brush is cleared again so that later polygons and ellipses stay outlines.
    m_painter->setBrush(Qt::NoBrush);
    return;
  }
  if (!traits.linetype.isNull()) {
    const Dashes& d = dashes(traits.linetype);
    const double scalePx = traits.linetypeScale * m_ppu;
    // Dashing needs one repeat to span at least two pixels and more than one element; a 0.75-unit
    // pattern at scale 1 and 2 px per unit spans 1.5 px and draws solid.
    if (d.pattern * scalePx >= 2.0 && d.lengths.size() > 1) {
      strokeDashed(d, scalePx, closed);
      return;
    }
  }
  if (closed)
    m_painter->drawPolygon(m_px.data(), static_cast<int>(m_px.size()));
  else
    m_painter->drawPolyline(m_px.data(), static_cast<int>(m_px.size()));
}

// The pattern runs on across vertices, as a CAD linetype does along one
// polyline; a dot is a half-pixel stroke. A primitive needing more than
// kMaxDashes dashes (a long line at a tiny scale) draws the rest solid.
void YqUiPainterDraw::strokeDashed(const Dashes& d, double scalePx, bool closed) {
  constexpr size_t kMaxDashes = 200000;
  // A closed outline repeats its first point so that the last edge is dashed; the next primitive
  // rebuilds m_px.
  if (closed) m_px.push_back(m_px.front());
  m_lines.clear();
  const size_t count = d.lengths.size();
  size_t k = 0;
  // k is the current pattern element and left is the pixels it still needs; both carry over across
  // vertices.
  double left = std::abs(d.lengths[0]) * scalePx;  // of the current dash or gap
  for (size_t i = 0; i + 1 < m_px.size(); ++i) {
    const QPointF a = m_px[i], b = m_px[i + 1];
    const double segment = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Repeated points would divide by zero when dir is computed.
    if (segment <= 0.0) continue;
    const QPointF dir = (b - a) / segment;
    double pos = 0.0;
    while (segment - pos > 1e-9) {
      // Past the cap, the rest of this segment is drawn as one line, and every later segment meets
      // the test at pos 0 and is drawn whole.
      if (m_lines.size() > kMaxDashes) {
        m_lines.emplace_back(a + dir * pos, b);
        break;
      }
      const double len = d.lengths[k];
      if (len == 0.0) {
        // A dot uses no length, so the next element starts at the same pos.
        m_lines.emplace_back(a + dir * pos, a + dir * (pos + 0.5));
      } else {
        const double step = std::min(left, segment - pos);
        if (len > 0.0) m_lines.emplace_back(a + dir * pos, a + dir * (pos + step));
        pos += step;
        left -= step;
        if (left > 1e-9) continue;
      }
      // For example, lengths {0.5, -0.25} at 4 px per unit on a 5 px segment give a dash over 0–2,
      // a gap over 2–3 and a dash over 3–5, and the next segment opens with the 1 px gap.
      k = (k + 1) % count;
      left = std::abs(d.lengths[k]) * scalePx;
    }
  }
  if (!m_lines.empty()) m_painter->drawLines(m_lines.data(), static_cast<int>(m_lines.size()));
}

void YqUiPainterDraw::curvePixels(const YqGePoint3d& center, const YqGeVector3d& u,
                                  const YqGeVector3d& v, double t0, double sweep,
                                  double radiusPx) {
  // Chords whose sagitta stays under a quarter pixel.
  const double step = radiusPx > 0.5 ? 2.0 * std::acos(std::max(0.0, 1.0 - 0.25 / radiusPx)) : kTwoPi;
  // The chord count stays between 4 and 4096; abs lets a negative sweep run the parameter
  // backwards.
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 4, 4096);
  m_px.resize(n + 1);
  for (int i = 0; i <= n; ++i) {
    const double t = t0 + sweep * i / n;
    m_px[i] = toPixel(center + u * std::cos(t) + v * std::sin(t));
  }
}

bool YqUiPainterDraw::outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                             const YqGeVector3d& startVector, double sweep, YqGiArcType type,
                             const YqGiResolvedTraits& traits) {
  if (!m_painter) return false;
  const double rpx = radius * m_ppu;
  // plan means the normal lies along ±z, so the circle is flat in the plane that toPixel maps.
  const bool full = sweep >= kTwoPi - 1e-12;
  const bool plan = std::abs(normal.z) > 1.0 - 1e-12;
  // QPainter's own ellipse is used only for a solid, full, plan circle of at least one pixel
  // radius.
  if (full && plan && traits.linetype.isNull() && rpx >= 1.0) {
    usePen(traits);
    if (traits.filled) m_painter->setBrush(colorOf(traits));
    m_painter->drawEllipse(toPixel(center), rpx, rpx);
    if (traits.filled) m_painter->setBrush(Qt::NoBrush);
    return false;
  }
  // v = normal × start is a quarter turn from u in the arc's plane, so the points run
  // counterclockwise about normal.
  curvePixels(center, startVector * radius, normal.crossProduct(startVector) * radius, 0.0, sweep,
              rpx);
  // The last point of a full turn repeats the first, and the closed polygon joins them itself.
  if (full) m_px.pop_back();
  // A sector closes through the centre; any other non-simple type closes straight across.
  if (!full && type == kYqGiArcSector) m_px.push_back(toPixel(center));
  paintPixels(full || type != kYqGiArcSimple, traits);
  return false;
}

bool YqUiPainterDraw::outEllipticArc(const YqGeEllipArc3d& arc, YqGiArcType type,
                                     const YqGiResolvedTraits& traits) {
  if (!m_painter) return false;
  curvePixels(arc.center(), arc.majorAxis() * arc.majorRadius(),
              arc.minorAxis() * arc.minorRadius(), arc.startParam(), arc.sweep(),
              arc.majorRadius() * m_ppu);
  const bool full = arc.isClosed();
  if (full) m_px.pop_back();
  if (!full && type == kYqGiArcSector) m_px.push_back(toPixel(arc.center()));
  paintPixels(full || type != kYqGiArcSimple, traits);
  return false;
}

bool YqUiPainterDraw::outText(const YqGePoint3d& position, const YqGeVector3d& direction,
                              const YqGeVector3d& up, YqStringView string, bool raw,
                              const YqGiTextStyle& style, const YqGiResolvedTraits& traits) {
  if (!m_painter) return false;
  const QPointF origin = toPixel(position);
  // dirPx and upPx are the pixel images of the direction and up vectors, so the length of upPx is
  // the on-screen text height.
  const QPointF dirPx = toPixel(position + direction) - origin;
  const QPointF upPx = toPixel(position + up) - origin;
  const double heightPx = std::hypot(upPx.x(), upPx.y());
  if (heightPx < 0.5) return false;

  const YqUiFontMap::Face& face = m_fonts.face(style);
  if (heightPx < kMinTextPx) {
    // Level of detail: a one-pixel bar along each line (YqUiTextBars).
    yqui::textBarLengths(m_fonts, style, string, raw, m_barLengths);
    m_painter->setPen(QPen(colorOf(traits), 0.0));
    for (size_t i = 0; i < m_barLengths.size(); ++i) {
      if (m_barLengths[i] <= 0.0) continue;
      // Each bar sits a quarter height above its line's baseline, and lines step down by
      // kTextLineStep heights.
      const YqGePoint3d a = position + up * (0.25 - yqui::kTextLineStep * i);
      m_painter->drawLine(toPixel(a), toPixel(a + direction * m_barLengths[i]));
    }
    // The pen was set directly, so the cached pen is marked unknown.
    m_penAlpha = -1;
    return false;
  }
  m_painter->save();
  m_painter->setFont(face.font);
  m_painter->setPen(colorOf(traits));
  m_painter->setRenderHint(QPainter::TextAntialiasing, true);
  const YqString plain = raw ? YqString(string) : YqMTextParser::toPlainText(string);
  const QStringList lines = yqui::toQString(plain).split(QStringLiteral("\r\n"));
  const QTransform base = m_painter->transform();
  for (int i = 0; i < lines.size(); ++i) {
    // Each run in glyph space (x right, y down) onto the text's em vectors
    // in pixels, at its own scale (YqUiFontMap::Face::scaleFor).
    YqUiFontMap::runsOf(lines[i], m_runs);
    QPointF at = origin - upPx * (i * yqui::kTextLineStep);
    for (const YqUiFontMap::Run& r : m_runs) {
      const double k = r.wide ? face.wideScale(1.0) : face.scale(1.0);
      const QString run = lines[i].mid(r.from, r.length);
      // Glyph x maps to dirPx·k and glyph y, which points down, maps to −upPx·k, then the origin
      // moves to at; the painter's own transform base is applied after that.
      m_painter->setTransform(QTransform(dirPx.x() * k, dirPx.y() * k, -upPx.x() * k, -upPx.y() * k,
                                         at.x(), at.y()) * base);
      m_painter->drawText(QPointF(0.0, 0.0), run);
      // The next run starts at this run's advance width, scaled by the same k.
      at += dirPx * (face.metrics->horizontalAdvance(run) * k);
    }
  }
  m_painter->restore();
  m_penAlpha = -1;
  return false;
}
