/*
 * Finds the object snap under the cursor and draws its marker. track() asks yqedObjectSnap for a
 * snap only while a point is being requested and at least one snap mode is on, searching a world
 * radius worked out from a fixed pixel aperture. It reports whether the result differs from the
 * previous one, so the caller repaints only on a change. paint() draws the stored snap as a yellow
 * outline 12 pixels across, its shape chosen by the snap kind, at the pixel the viewport maps its
 * point to.
 */
#include "YqUiSnapMarker.h"

#include <QPainter>
#include <QPolygonF>

#include "YqDbDatabase.h"
#include "YqGiViewport.h"
#include "YqUiDrawingView.h"

namespace {
// Two empty snaps are equal; otherwise both must be present with the same kind and point.
bool sameSnap(const std::optional<YqEdSnap>& a, const std::optional<YqEdSnap>& b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || (a->kind == b->kind && a->point == b->point);
}
}  // namespace

bool YqUiSnapMarker::track(const YqUiDrawingView& view, const QPointF& pixel) {
  std::optional<YqEdSnap> found;
  YqDbDatabase* db = view.database();
  const int modes = yqedOsmode();
  // The kSnapsOff bit turns every snap off, and modes & ~kSnapsOff also requires some real mode to
  // be set.
  if (db && yqedPointRequested() && !(modes & kSnapsOff) && (modes & ~kSnapsOff)) {
    const YqGiViewport& v = view.viewport();
    YqGePoint3d at, edge;
    v.toWorld(YqGePoint2d(pixel.x(), pixel.y()), at);
    // The search radius in world units is the distance to a point kAperturePixels to the right: at
    // 0.5 units a pixel, 10 pixels give 5 units.
    v.toWorld(YqGePoint2d(pixel.x() + kAperturePixels, pixel.y()), edge);
    found = yqedObjectSnap(*db, view.space(), at, at.distanceTo(edge), modes);
  }
  // Compared before m_snap is overwritten, so the answer reflects the change.
  const bool changed = !sameSnap(found, m_snap);
  m_snap = found;
  return changed;
}

// Answers whether a marker was shown, that is, whether a repaint is needed.
bool YqUiSnapMarker::clear() {
  const bool had = m_snap.has_value();
  m_snap.reset();
  return had;
}

void YqUiSnapMarker::paint(QPainter& p, const YqGiViewport& viewport) const {
  if (!m_snap) return;
  YqGePoint2d px;
  // A point the viewport cannot map to a pixel draws nothing.
  if (!viewport.toPixel(m_snap->point, px)) return;
  const QPointF c(px.x, px.y);
  const double r = 6.0;
  // save()/restore() keep the pen, brush and antialiasing from leaking into the caller's painter.
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(255, 200, 0), 2.0));
  p.setBrush(Qt::NoBrush);
  const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
  switch (m_snap->kind) {
    case kSnapEndpoint: p.drawRect(box); break;
    case kSnapMidpoint:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y() + r), QPointF(c.x() - r, c.y() + r)}));
      break;
    case kSnapCenter: p.drawEllipse(c, r, r); break;
    case kSnapQuadrant:
      p.drawPolygon(QPolygonF({QPointF(c.x(), c.y() - r), QPointF(c.x() + r, c.y()), QPointF(c.x(), c.y() + r),
                               QPointF(c.x() - r, c.y())}));
      break;
    case kSnapIntersection:
      p.drawLine(box.topLeft(), box.bottomRight());
      p.drawLine(box.topRight(), box.bottomLeft());
      break;
    case kSnapNearest:
      // The corners are given in the order top left, top right, bottom left, bottom right, so the
      // edges cross and form an hourglass.
      p.drawPolygon(QPolygonF({box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()}));
      break;
    case kSnapInsertion:
      p.drawRect(box);
      p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
      p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
      break;
    case kSnapsOff: break;
  }
  p.restore();
}
