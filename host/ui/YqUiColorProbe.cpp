/*
 * Listens to what a drawable draws and sums it up in one Result. seen records the first color and
 * narrows the shape to a line, circle, text or other. The sketch methods pack same-color plain
 * geometry into m_sketch as tagged records of doubles. probe resets this state, draws, and then
 * turns a mixed drawing into a sketch. It keeps a single line or circle only when it fills the
 * given box.
 */
#include "YqUiColorProbe.h"

#include <cmath>
#include <numbers>

#include "YqUiSketches.h"
#include "YqUiTextBars.h"

bool YqUiColorProbe::plain(const YqGiResolvedTraits& t) {
  return t.linetype.isNull() && t.lineWeight <= 25 && t.alpha == 255 && !t.filled;
}

void YqUiColorProbe::seen(const YqGiResolvedTraits& t, Shape shape) {
  // The first primitive fixes the color every later one is checked against. After it, only text
  // following text keeps kTextOnly, so two lines become kOther.
  if (m_count++ == 0) {
    m_result.rgb = t.rgb;
    m_result.shape = shape;
  } else if (!(shape == kTextOnly && m_result.shape == kTextOnly)) {
    m_result.shape = kOther;
  }
}

void YqUiColorProbe::sketchPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                                    const YqGiResolvedTraits& t) {
  if (!m_sketchable) return;
  // A record takes 2 + 2n doubles: the tag, the count, then x and y of each point with z dropped,
  // so three points need 8.
  if (!plain(t) || t.rgb != m_result.rgb || n == 0 ||
      m_sketch.size() + 2 + 2 * n > YqUiSketches::kMaxDoubles)
    return unsketchable();
  m_sketch.push_back(closed ? YqUiSketches::kClosed : YqUiSketches::kPolyline);
  m_sketch.push_back(n);
  for (uint32_t i = 0; i < n; ++i) {
    m_sketch.push_back(points[i].x);
    m_sketch.push_back(points[i].y);
  }
}

void YqUiColorProbe::sketchArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                               const YqGeVector3d& startVector, double sweep, YqGiArcType type,
                               const YqGiResolvedTraits& t) {
  if (!m_sketchable) return;
  // In the plan only: the normal along z, so the arc stays a circular arc.
  if (!plain(t) || t.rgb != m_result.rgb || type != kYqGiArcSimple ||
      std::abs(normal.z) < 1.0 - 1e-12 || m_sketch.size() + 6 > YqUiSketches::kMaxDoubles)
    return unsketchable();
  m_sketch.push_back(YqUiSketches::kArc);
  m_sketch.push_back(center.x);
  m_sketch.push_back(center.y);
  m_sketch.push_back(radius);
  // The start angle comes from the xy of startVector, and a normal along -z flips the sign of the
  // sweep, since the arc then runs clockwise seen from +z.
  m_sketch.push_back(std::atan2(startVector.y, startVector.x));
  m_sketch.push_back(normal.z > 0.0 ? sweep : -sweep);
}

bool YqUiColorProbe::outText(const YqGePoint3d& position, const YqGeVector3d& direction,
                             const YqGeVector3d& up, YqStringView string, bool raw,
                             const YqGiTextStyle& style, const YqGiResolvedTraits& t) {
  // Text is counted before any sketch check, so it still shapes the result when it cannot be
  // sketched.
  seen(t, kTextOnly);
  if (!m_sketchable) return false;
  if (t.alpha != 255 || t.rgb != m_result.rgb) {
    unsketchable();
    return false;
  }
  yqui::textBarLengths(m_fonts, style, string, raw, m_barLengths);
  for (size_t i = 0; i < m_barLengths.size(); ++i) {
    if (m_barLengths[i] <= 0.0) continue;
    // Each text line with a positive length becomes a bar. Line i is offset along up by 0.25 -
    // kTextLineStep * i and is stored as the tag, up's length and the two end points.
    const YqGePoint3d a = position + up * (0.25 - yqui::kTextLineStep * i);
    const YqGePoint3d b = a + direction * m_barLengths[i];
    if (m_sketch.size() + 6 > YqUiSketches::kMaxDoubles) {
      unsketchable();
      return false;
    }
    m_sketch.insert(m_sketch.end(), {double(YqUiSketches::kBar), up.length(), a.x, a.y, b.x, b.y});
  }
  m_textHeight = std::max(m_textHeight, up.length());
  return false;
}

bool YqUiColorProbe::outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                                 const YqGiResolvedTraits& t) {
  const bool line = n == 2 && !closed && plain(t);
  // seen runs before the sketch call, so the first primitive's color is set before sketchPolyline
  // compares against it.
  seen(t, line ? kLineRising : kOther);
  sketchPolyline(points, n, closed, t);
  if (line) m_geom[0] = points[0].x, m_geom[1] = points[0].y, m_geom[2] = points[1].x, m_geom[3] = points[1].y;
  return false;
}

bool YqUiColorProbe::outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                            const YqGeVector3d& startVector, double sweep, YqGiArcType type,
                            const YqGiResolvedTraits& t) {
  // A full circle needs a sweep of 2pi to within 1e-12, a normal along plus or minus z, a simple
  // arc and plain traits.
  const bool circle = sweep >= 2.0 * std::numbers::pi - 1e-12 && std::abs(normal.z) > 1.0 - 1e-12 &&
                      type == kYqGiArcSimple && plain(t);
  seen(t, circle ? kCircle : kOther);
  sketchArc(center, radius, normal, startVector, sweep, type, t);
  if (circle) m_geom[0] = center.x, m_geom[1] = center.y, m_geom[2] = radius;
  return false;
}

YqUiColorProbe::Result YqUiColorProbe::probe(YqGiDrawable* drawable, const double box[4]) {
  m_count = 0;
  m_result = Result{};
  m_sketchable = true;
  m_sketch.clear();
  m_textHeight = 0.0;
  draw(drawable);
  // The probe has no view: what a drawable draws by the view is not drawn
  // here, and it is taken to draw.
  m_result.viewDependent = viewportDrawn();
  m_result.draws = m_count > 0 || m_result.viewDependent;
  // Mixed or text-only drawings become a sketch when every primitive fitted; the text height
  // record is put in front of all the others.
  if ((m_result.shape == kOther || m_result.shape == kTextOnly) && m_sketchable &&
      !m_sketch.empty()) {
    m_result.shape = kSketch;
    if (m_textHeight > 0.0) m_sketch.insert(m_sketch.begin(), {double(YqUiSketches::kTextHeight), m_textHeight});
  }
  // What depends on the view is drawn anew in every view.
  if (m_result.viewDependent) m_result.shape = kOther;
  // A plain shape is kept only when its box says where it is exactly.
  const double tol = 1e-9 * (1.0 + std::abs(box[0]) + std::abs(box[1]) + std::abs(box[2]) + std::abs(box[3]));
  auto same = [tol](double a, double b) { return std::abs(a - b) <= tol; };
  if (m_result.shape == kLineRising) {
    const double x0 = std::min(m_geom[0], m_geom[2]), x1 = std::max(m_geom[0], m_geom[2]);
    const double y0 = std::min(m_geom[1], m_geom[3]), y1 = std::max(m_geom[1], m_geom[3]);
    // The line's bounding box must match box. A negative dx * dy, as for a line from (0, 10) to
    // (10, 0), makes the line kLineFalling.
    if (!same(x0, box[0]) || !same(y0, box[1]) || !same(x1, box[2]) || !same(y1, box[3]))
      m_result.shape = kOther;
    else if ((m_geom[2] - m_geom[0]) * (m_geom[3] - m_geom[1]) < 0.0)
      m_result.shape = kLineFalling;
  } else if (m_result.shape == kCircle) {
    const double cx = m_geom[0], cy = m_geom[1], r = m_geom[2];
    // The circle's square of side 2r must match box on every side.
    if (!same(cx - r, box[0]) || !same(cy - r, box[1]) || !same(cx + r, box[2]) || !same(cy + r, box[3]))
      m_result.shape = kOther;
  }
  return m_result;
}
