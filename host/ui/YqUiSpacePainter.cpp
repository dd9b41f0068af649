#include "YqUiSpacePainter.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "YqDbDatabase.h"
#include "YqUiColorProbe.h"
#include "YqUiSpaceIndex.h"

bool YqUiSpacePainter::paintPlain(QPainter& p, const YqUiSpaceIndex& idx, uint32_t i, double ppu) {
  const YqUiSpaceIndex::Entry& e = idx.entry(i);
  // Floats are exact to 2^-24 of what they hold: painted from them only
  // while that stays well under a pixel (the box's corners for a line or a
  // circle, the entity's size for a sketch, which is kept relative to it).
  const double far = e.shape == YqUiColorProbe::kSketch
                         ? std::max(e.x1 - e.x0, e.y1 - e.y0)
                         : std::max({std::abs(e.x0), std::abs(e.x1), std::abs(e.y0), std::abs(e.y1)});
  if (far * ppu * 1.2e-7 > 0.1) return false;
  const double w = (e.x1 - e.x0) * ppu, h = (e.y1 - e.y0) * ppu;
  if (e.shape == YqUiColorProbe::kTextOnly && std::min(w, h) >= 1.0) return false;
  const QPointF lo = m_painter.toPixel(YqGePoint3d(e.x0, e.y0, 0.0));
  const QPointF hi = m_painter.toPixel(YqGePoint3d(e.x1, e.y1, 0.0));
  switch (e.shape) {
    case YqUiColorProbe::kLineRising:
      m_batch.colour(p, e.rgb);
      m_batch.line(lo, hi);
      return true;
    case YqUiColorProbe::kLineFalling:
      m_batch.colour(p, e.rgb);
      m_batch.line(QPointF(lo.x(), hi.y()), QPointF(hi.x(), lo.y()));
      return true;
    case YqUiColorProbe::kCircle: {
      const double r = (e.x1 - e.x0) * 0.5;
      m_batch.colour(p, e.rgb);
      m_batch.curve((lo + hi) / 2.0, m_ux * r, m_uy * r, 0.0, 2.0 * std::numbers::pi, r * ppu);
      return true;
    }
    case YqUiColorProbe::kTextOnly:  // a bar along the text's long side
      m_batch.colour(p, e.rgb);
      if (w >= h)
        m_batch.line(QPointF(lo.x(), (lo.y() + hi.y()) / 2), QPointF(hi.x(), (lo.y() + hi.y()) / 2));
      else
        m_batch.line(QPointF((lo.x() + hi.x()) / 2, lo.y()), QPointF((lo.x() + hi.x()) / 2, hi.y()));
      return true;
    case YqUiColorProbe::kSketch: {
      const std::span<const float> sketch = idx.sketch(i);
      // Bars stand for texts only while these are too low to read.
      if (!sketch.empty() && static_cast<int>(sketch[0]) == YqUiSketches::kTextHeight &&
          sketch[1] * ppu >= YqUiPainterDraw::kMinTextPx)
        return false;
      m_batch.colour(p, e.rgb);
      paintSketch(sketch, lo, ppu);
      return true;
    }
    default:
      return false;
  }
}

void YqUiSpacePainter::paintSketch(std::span<const float> f, const QPointF& origin, double ppu) {
  const QPointF ux = m_ux, uy = m_uy;
  auto at = [&](float x, float y) { return origin + ux * x + uy * y; };
  for (size_t k = 0; k < f.size();) {
    const int kind = static_cast<int>(f[k]);
    if (kind == YqUiSketches::kTextHeight) {
      k += 2;
      continue;
    }
    if (kind == YqUiSketches::kBar) {  // the painter leaves out texts under half a pixel
      if (f[k + 1] * ppu >= 0.5) m_batch.line(at(f[k + 2], f[k + 3]), at(f[k + 4], f[k + 5]));
      k += 6;
      continue;
    }
    if (kind == YqUiSketches::kArc) {
      const double r = f[k + 3];
      m_batch.curve(at(f[k + 1], f[k + 2]), ux * r, uy * r, f[k + 4], f[k + 5], r * ppu);
      k += 6;
      continue;
    }
    const size_t n = static_cast<size_t>(f[k + 1]);
    const float* pts = f.data() + k + 2;
    QPointF first = at(pts[0], pts[1]), prev = first;
    if (n == 1) m_batch.line(first, first + QPointF(0.5, 0.0));  // a dot
    for (size_t v = 1; v < n; ++v) {
      const QPointF next = at(pts[2 * v], pts[2 * v + 1]);
      m_batch.line(prev, next);
      prev = next;
    }
    if (kind == YqUiSketches::kClosed && n > 2) m_batch.line(prev, first);
    k += 2 + 2 * n;
  }
}

namespace {

// The world window of a pixel rectangle of the view (its bounding box when
// twisted); invalid when the view cannot say.
YqUiBox worldWindow(const QRect& local, const YqGiViewport& view) {
  YqUiBox window;
  for (const QPointF& corner : {QPointF(local.left(), local.top()),
                                QPointF(local.right() + 1, local.top()),
                                QPointF(local.left(), local.bottom() + 1),
                                QPointF(local.right() + 1, local.bottom() + 1)}) {
    YqGePoint3d w;
    if (!view.toWorld(YqGePoint2d(corner.x(), corner.y()), w)) return {};
    window.add({w.x, w.y, w.x, w.y});
  }
  return window;
}

}  // namespace

void YqUiSpacePainter::paint(QImage& image, std::span<const QRect> clips, const QPoint& offset,
                             const YqUiSpaceIndex& idx, const YqGiViewport& view, bool shortcuts,
                             const YqDbDatabase* db, YqUiLayer layer) {
  m_stats = {};
  if (clips.empty()) return;
  // Dots go straight into the pixels; taken before the painter holds the image.
  uchar* bits = image.bits();
  QPainter p(&image);
  p.translate(offset);
  m_painter.begin(&p, view);
  m_painter.setGlobalLinetypeScale(db ? db->ltscale() : 1.0);
  if (layer == YqUiLayer::kOver) {
    paintOver(p, clips, offset, idx, view);
  } else {
    const QPointF zero = m_painter.toPixel(YqGePoint3d(0.0, 0.0, 0.0));
    m_ux = m_painter.toPixel(YqGePoint3d(1.0, 0.0, 0.0)) - zero;
    m_uy = m_painter.toPixel(YqGePoint3d(0.0, 1.0, 0.0)) - zero;
    for (const QRect& clip : clips) paintDrawing(image, bits, p, clip, offset, idx, view, shortcuts);
  }
  m_painter.end();
}

// Each entity once, clipped to every rectangle: a mark drawn twice where
// rectangles meet would blend its edges twice.
void YqUiSpacePainter::paintOver(QPainter& p, std::span<const QRect> clips, const QPoint& offset,
                                 const YqUiSpaceIndex& idx, const YqGiViewport& view) {
  const double margin = kViewMarginPx / view.pixelsPerUnit();
  QRegion region;
  m_hits.clear();
  for (const QRect& clip : clips) {
    const YqUiBox window = worldWindow(clip.translated(-offset), view);
    if (!window.valid()) continue;
    region += clip.translated(-offset);
    idx.query(window, m_more, margin, YqUiSpaceIndex::Which::kViewDependent);
    m_hits.insert(m_hits.end(), m_more.begin(), m_more.end());
  }
  std::sort(m_hits.begin(), m_hits.end());
  m_hits.erase(std::unique(m_hits.begin(), m_hits.end()), m_hits.end());
  m_stats.candidates += m_hits.size();
  p.setClipRegion(region);
  for (uint32_t i : m_hits) {
    const YqUiSpaceIndex::Entry& e = idx.entry(i);
    if (e.flags & YqUiSpaceIndex::kInvisible) continue;
    m_painter.penChanged();
    m_painter.drawEntity(YqDbObjectId(e.stub));
    ++m_stats.drawn;
    ++m_stats.viewDrawn;
  }
}

void YqUiSpacePainter::paintDrawing(const QImage& image, uchar* bits, QPainter& p, const QRect& clip,
                                    const QPoint& offset, const YqUiSpaceIndex& idx,
                                    const YqGiViewport& view, bool dots) {
  const YqUiBox window = worldWindow(clip.translated(-offset), view);
  if (!window.valid()) return;
  const double ppu = view.pixelsPerUnit();
  idx.query(window, m_hits, 0.0, YqUiSpaceIndex::Which::kNotViewDependent);
  m_stats.candidates += m_hits.size();
  p.setClipRect(clip.translated(-offset));
  const qsizetype stride = image.bytesPerLine();
  const bool rgb32 = image.format() == QImage::Format_RGB32 ||
                     image.format() == QImage::Format_ARGB32_Premultiplied;
  const int left = clip.left(), right = clip.right(), top = clip.top(), bottom = clip.bottom();
  if (rgb32)
    m_batch.setTarget(reinterpret_cast<uint32_t*>(bits), stride / 4, clip & image.rect(), offset);
  for (uint32_t i : m_hits) {
    const YqUiSpaceIndex::Entry& e = idx.entry(i);
    if (e.flags & YqUiSpaceIndex::kInvisible) continue;
    // A dot needs the drawable's own layer visibility, which a viewport's
    // frozen layers can change: inside viewports every entity is drawn.
    if (dots && rgb32 && (e.x1 - e.x0) * ppu < 1.0 && (e.y1 - e.y0) * ppu < 1.0) {
      const QPointF at =
          m_painter.toPixel(YqGePoint3d((e.x0 + e.x1) * 0.5, (e.y0 + e.y1) * 0.5, 0.0)) + offset;
      const int x = static_cast<int>(std::floor(at.x())), y = static_cast<int>(std::floor(at.y()));
      if (x >= left && x <= right && y >= top && y <= bottom) {
        reinterpret_cast<uint32_t*>(bits + y * stride)[x] = 0xFF000000u | e.rgb;
        ++m_stats.dots;
      }
      continue;
    }
    // Inside viewports the layers frozen there decide: every entity draws itself.
    if (dots && e.shape != YqUiColorProbe::kOther && paintPlain(p, idx, i, ppu)) {
      ++m_stats.plain;
      continue;
    }
    m_batch.flush(p);
    m_painter.penChanged();
    m_painter.drawEntity(YqDbObjectId(e.stub));
    ++m_stats.drawn;
  }
  m_batch.flush(p);
  m_batch.setTarget(nullptr, 0, {}, {});
}
