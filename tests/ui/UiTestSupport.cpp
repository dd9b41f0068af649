/*
 * Two test entities and the pixel helpers. Shape draws one primitive in world coordinates, with
 * extents derived from its size. PixelSquare draws nothing in world draw. On each viewport draw it
 * maps its anchor to pixels and four pixel corners back to world, so its square has the same pixel
 * size at any zoom. freshPicture repaints the visible window in a new view, and the counting
 * helpers compare the results.
 */
#include "UiTestSupport.h"

#include <cstdlib>
#include <cmath>

#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiTextStyle.h"
#include "YqGiViewport.h"
#include "YqGiViewportDraw.h"
#include "YqGiWorldDraw.h"
#include "YqUiDrawingView.h"

namespace uitest {

QtMetrics::QtMetrics() {
  ensureApp();
  // The destructor sets nullptr rather than restoring an earlier service.
  YqTextMetrics::setCurrent(&metrics);
}

QtMetrics::~QtMetrics() { YqTextMetrics::setCurrent(nullptr); }

QImage freshPicture(YqUiDrawingView& view, YqDbDatabase* db) {
  YqUiDrawingView other;
  other.resize(view.size());
  other.setDatabase(db);
  YqGePoint3d a, b;
  // Pixel (0, height) and (width, 0) are opposite corners of the view, so a and b span exactly the
  // window shown.
  view.viewport().toWorld({0, static_cast<double>(view.height())}, a);
  view.viewport().toWorld({static_cast<double>(view.width()), 0}, b);
  other.zoomWindow({a.x, a.y}, {b.x, b.y});
  // The copy outlives the local view, which is destroyed on return.
  return other.image().copy();
}

Yqx::ErrorStatus Shape::getGeomExtents(YqDbExtents& extents) const {
  // Text width is estimated at 0.9 × size per character, with at least one character. For size 2
  // and "abc", w is 5.4, giving x from centre to centre + 5.4 and y of centre ± 2.
  const double w = m_kind == kText ? m_size * 0.9 * std::max<size_t>(1, m_text.size()) : m_size;
  extents = YqDbExtents(YqGePoint3d(m_centre.x - (m_kind == kText ? 0 : w), m_centre.y - m_size, 0),
                        YqGePoint3d(m_centre.x + w, m_centre.y + m_size, 0));
  return Yqx::eOk;
}

Yqx::ErrorStatus Shape::transformBy(const YqGeMatrix3d& xform) {
  assertWriteEnabled();
  // Only the centre moves; the size is kept under scaling.
  m_centre.transformBy(xform);
  return Yqx::eOk;
}

bool Shape::subWorldDraw(YqGiWorldDraw* wd) {
  YqGiGeometry& g = wd->geometry();
  const double s = m_size;
  const double x = m_centre.x, y = m_centre.y;
  switch (m_kind) {
    case kCircle:
      g.circle(m_centre, s, YqGeVector3d::kZAxis);
      break;
    case kSquare: {
      const YqGePoint3d sq[] = {{x - s, y - s, 0}, {x + s, y - s, 0}, {x + s, y + s, 0}, {x - s, y + s, 0}};
      wd->subEntityTraits().setFillType(kYqGiFillAlways);
      g.polygon(4, sq);
      break;
    }
    case kFallingLine: {
      const YqGePoint3d line[] = {{x - s, y + s, 0}, {x + s, y - s, 0}};
      g.polyline(2, line);
      break;
    }
    case kText:
      g.text(m_centre, YqGeVector3d::kZAxis, YqGeVector3d::kXAxis, s, 1.0, 0.0, m_text, true,
             YqGiTextStyle());
      break;
  }
  return true;
}

Yqx::ErrorStatus PixelSquare::getGeomExtents(YqDbExtents& extents) const {
  extents = YqDbExtents(m_at, m_at);
  return Yqx::eOk;
}

Yqx::ErrorStatus PixelSquare::transformBy(const YqGeMatrix3d& xform) {
  assertWriteEnabled();
  m_at.transformBy(xform);
  return Yqx::eOk;
}

uint32_t PixelSquare::subSetAttributes(YqGiDrawableTraits* traits) {
  // This flag is what makes the view call subViewportDraw.
  return YqDbEntity::subSetAttributes(traits) | kDrawableViewDependentViewportDraw;
}

void PixelSquare::subViewportDraw(YqGiViewportDraw* vd) {
  // This counts every call, including those that return before drawing.
  ++viewportDraws;
  const YqGiViewport& v = vd->viewport();
  YqGePoint2d p;
  if (!v.toPixel(m_at, p)) return;
  YqGePoint3d corners[4];
  // Pixel y grows downward, so the square lies right of and above its anchor. An anchor at (200.4,
  // 149.6) spans x 200.4 to 215.4 and y 134.6 to 149.6.
  const YqGePoint2d pixels[4] = {p, {p.x + kSide, p.y}, {p.x + kSide, p.y - kSide}, {p.x, p.y - kSide}};
  for (int i = 0; i < 4; ++i)
    if (!v.toWorld(pixels[i], corners[i])) return;
  YqGiSubEntityTraits& traits = vd->subEntityTraits();
  const YqGiFillType fill = traits.fillType();
  traits.setFillType(kYqGiFillAlways);
  vd->geometry().polygon(4, corners);
  // The previous fill type is restored so that later geometry is not filled.
  traits.setFillType(fill);
}

std::string difference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  int n = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.pixel(x, y) != b.pixel(x, y) && n++ == 0)
        first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                QColor(a.pixel(x, y)).name().toStdString() + " vs " + QColor(b.pixel(x, y)).name().toStdString();
  return std::to_string(n) + " pixels differ" + first;
}

int countColour(const QImage& image, const QRect& rect, QColor colour, int tolerance) {
  int n = 0;
  // A rect outside the image clips to empty and counts zero.
  const QRect r = rect & image.rect();
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++n;
    }
  return n;
}

int countInk(const QImage& image, const QRect& rect, QColor background) {
  const QRect r = rect & image.rect();
  // Tolerance is fixed at 8 per channel.
  return r.width() * r.height() - countColour(image, r, background, 8);
}

}  // namespace uitest
