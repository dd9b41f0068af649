/*
 * Shows one space, model space or a layout's block, through a YqGiViewport and keeps three
 * pictures: m_drawing, m_over (the layer over it) and m_image, the two composed and copied to the
 * screen. A stale view or a new size rebuilds all three on the next paint through image(). A pan
 * scrolls the kept pictures and repaints only the uncovered strips. Scene edits are queued once
 * per event-loop turn, turned into pixel rectangles and repainted. The wheel zooms about the
 * cursor, a middle drag pans, and a middle double-click zooms to the extents, while onViewChanged,
 * onCursor and onOverlay let the owner follow the view and draw over it.
 */
#include "YqUiDrawingView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManager.h"
#include "YqUiLayers.h"
#include "YqUiRepaintRects.h"
#include "YqUiUcsIcon.h"

namespace {
// Margin around the extents at zoom extents, as a part of the view.
constexpr double kExtentsMargin = 0.03;
// At most this many rectangles of the drawing are painted one by one, a few
// of the layer over it (each of its entities is drawn once however many).
constexpr size_t kManyRects = 16384;
// The layer over the drawing gets at most this many rectangles.
constexpr size_t kFewRects = 8;
}  // namespace

YqUiDrawingView::YqUiDrawingView(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  // A widget that is not sized yet gets 640×480, so the first view built from width() and height()
  // is not empty.
  if (width() < 1 || height() < 1) resize(640, 480);
}

YqUiDrawingView::~YqUiDrawingView() = default;

void YqUiDrawingView::setDatabase(YqDbDatabase* db) {
  m_scene = db ? std::make_unique<YqUiScene>(db) : nullptr;
  // Scene edits reach the view only through this hook.
  if (m_scene) m_scene->onEdited = [this] { queueEdits(); };
  m_space = db ? db->modelSpaceId() : YqDbObjectId();
  // A new database is shown at its extents.
  zoomExtents();
}

YqDbDatabase* YqUiDrawingView::database() const {
  return m_scene ? m_scene->database() : nullptr;
}

bool YqUiDrawingView::setLayout(YqStringView name) {
  YqDbDatabase* db = database();
  if (!db) return false;
  const YqDbObjectId layoutId =
      yqdbHostApplicationServices()->layoutManager()->findLayoutNamed(name, db);
  if (layoutId.isNull()) return false;
  YqDbObjectPointer<YqDbLayout> layout(layoutId, YqDb::kForRead);
  if (!layout || layout->getBlockTableRecordId().isNull()) return false;
  // From here on the view shows the layout's block.
  m_space = layout->getBlockTableRecordId();
  zoomExtents();
  return true;
}

void YqUiDrawingView::setView(const YqGePoint2d& center, double pixelsPerUnit) {
  m_view = YqGiViewport(center, pixelsPerUnit, width(), height());
  m_stale = true;
  update();
  if (onViewChanged) onViewChanged();
}

void YqUiDrawingView::zoomExtents() {
  m_atExtents = true;
  YqUiBox box;
  if (m_scene) box = m_scene->extents(m_space);
  if (!box.valid()) {
    // A space with no extents is shown about the origin at one pixel per unit.
    setView(YqGePoint2d(0.0, 0.0), 1.0);
    return;
  }
  // The 1e-9 floor avoids dividing by zero for a single point or a horizontal or vertical line.
  const double w = std::max(box.x1 - box.x0, 1e-9), h = std::max(box.y1 - box.y0, 1e-9);
  // In an 800×600 view, a box 100 by 50 units gives min(8, 12) = 8, then 8 × 0.94 = 7.52 pixels
  // per unit.
  const double ppu = (1.0 - 2.0 * kExtentsMargin) * std::min(width() / w, height() / h);
  setView(YqGePoint2d((box.x0 + box.x1) / 2.0, (box.y0 + box.y1) / 2.0), ppu);
}

bool YqUiDrawingView::zoomWindow(const YqGePoint2d& a, const YqGePoint2d& b) {
  const double w = std::abs(b.x - a.x), h = std::abs(b.y - a.y);
  // Rejects a zero-width window, NaN (which fails > 0) and infinite sizes.
  if (!(w > 0.0) || !(h > 0.0) || !std::isfinite(w) || !std::isfinite(h)) return false;
  m_atExtents = false;
  // No margin is added; the smaller ratio fits the whole window.
  setView(YqGePoint2d((a.x + b.x) / 2.0, (a.y + b.y) / 2.0), std::min(width() / w, height() / h));
  return true;
}

void YqUiDrawingView::panBy(int dx, int dy) {
  if (!m_view.isValid()) return;
  m_atExtents = false;
  YqGePoint3d c;
  // The new centre is the world point at the old centre minus the shift. With dx = 10, the point
  // 10 pixels left of the centre becomes the centre, so the picture moves 10 pixels right.
  m_view.toWorld(YqGePoint2d(width() / 2.0 - dx, height() / 2.0 - dy), c);
  m_view = YqGiViewport(YqGePoint2d(c.x, c.y), m_view.pixelsPerUnit(), width(), height());
  if (onViewChanged) onViewChanged();
  // A stale or missing picture is rebuilt whole on the next paint anyway.
  if (m_stale || m_image.isNull()) return update();
  // The kept pictures move; the strips they leave are painted.
  const QRect all = m_image.rect();
  // A shift as large as the picture leaves nothing to keep.
  if (std::abs(dx) >= all.width() || std::abs(dy) >= all.height()) {
    repaintRect(all);  // nothing kept shows
    return update();
  }
  // All three pictures scroll together, so the composition stays aligned with its sources.
  for (QImage* layer : {&m_image, &m_drawing, &m_over}) yqui::scroll(*layer, dx, dy);
  if (dx != 0)
    repaintRect(dx > 0 ? QRect(0, 0, dx, all.height()) : QRect(all.width() + dx, 0, -dx, all.height()));
  if (dy != 0)
    repaintRect(dy > 0 ? QRect(0, 0, all.width(), dy) : QRect(0, all.height() + dy, all.width(), -dy));
  update();
}

void YqUiDrawingView::queueEdits() {
  // Further edits in the same turn are picked up by the single queued applyEdits.
  if (m_editsQueued) return;
  m_editsQueued = true;
  QMetaObject::invokeMethod(this, [this] { applyEdits(); }, Qt::QueuedConnection);
}

void YqUiDrawingView::applyEdits() {
  m_editsQueued = false;
  if (!m_scene) return;
  YqUiScene::Changes changes = m_scene->takeChanges();
  // Outside model space the changed boxes don't map to this view's pixels, so the space is painted
  // again whole.
  if (changes.everything || m_space != database()->modelSpaceId()) {
    // A layout's viewports show model space: painted again whole.
    if (changes.everything || !changes.boxes.empty() || !changes.viewBoxes.empty()) m_stale = true;
    update();
    return;
  }
  // A stale picture is rebuilt whole; the changes taken above are covered by that rebuild.
  if (m_stale || m_image.isNull()) return;
  std::vector<QRect> rects;
  rects.reserve(changes.boxes.size() + changes.viewBoxes.size());
  auto add = [this, &rects](const YqUiBox& box, int margin) {
    YqGePoint2d a, b;
    // Mapping the top-left (x0, y1) and bottom-right (x1, y0) corners gives the box on screen.
    m_view.toPixel(YqGePoint3d(box.x0, box.y1, 0.0), a);
    m_view.toPixel(YqGePoint3d(box.x1, box.y0, 0.0), b);
    rects.push_back(QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y))
                        .normalized()
                        .toAlignedRect()
                        .adjusted(-margin, -margin, margin, margin));
  };
  // A pixel more on every side for line widths and rounding.
  for (const YqUiBox& box : changes.boxes) add(box, 2);
  // drawn splits rects into the entities' boxes (first) and the view-drawn boxes (after).
  const size_t drawn = rects.size();
  // What the view drew of an entity at a size in pixels reaches further.
  for (const YqUiBox& box : changes.viewBoxes)
    add(box, static_cast<int>(YqUiSpacePainter::kViewMarginPx) + 2);
  const std::span<const QRect> all(rects);
  // The two groups are reduced separately within the picture, to kManyRects and kFewRects
  // rectangles.
  repaint(yqui::repaintRects(all.first(drawn), m_image.rect(), kManyRects),
          yqui::repaintRects(all.subspan(drawn), m_image.rect(), kFewRects));
  update();
}

void YqUiDrawingView::repaint(std::span<const QRect> drawingRects, std::span<const QRect> overRects) {
  if (drawingRects.empty() && overRects.empty()) return;
  ++m_repaints;
  // The counters show only this repaint's scene statistics.
  m_lastRepaint = {};
  if (!m_scene) {
    // With no scene, the rectangles are just filled black.
    for (const QRect& r : drawingRects) {
      QPainter p(&m_image);
      p.fillRect(r, Qt::black);
    }
    return;
  }
  if (!drawingRects.empty()) {
    m_scene->renderDrawing(m_drawing, drawingRects, m_space, m_view);
    m_lastRepaint.add(m_scene->lastStats());
  }
  if (!overRects.empty()) {
    m_scene->renderOver(m_over, overRects, m_space, m_view);
    m_lastRepaint.add(m_scene->lastStats());
  }
  // Each rectangle of either group is composed from both layers again.
  for (const std::span<const QRect> rects : {drawingRects, overRects})
    for (const QRect& r : rects) yqui::composeOver(m_image, m_drawing, m_over, r);
}

const QImage& YqUiDrawingView::image() {
  if (m_stale || m_image.size() != size()) {
    // The whole picture shows every edit so far.
    if (m_scene) m_scene->takeChanges();
    if (m_image.size() != size()) {
      // The three pictures are always reallocated together at the widget's size, and the layer
      // over the drawing uses kOverFormat.
      m_image = QImage(size(), QImage::Format_RGB32);
      m_drawing = QImage(size(), QImage::Format_RGB32);
      m_over = QImage(size(), yqui::kOverFormat);
    }
    repaintRect(m_image.rect());
    m_stale = false;
  }
  return m_image;
}

void YqUiDrawingView::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.drawImage(event->rect(), image(), event->rect());
  if (onOverlay) {
    p.save();
    onOverlay(p);
    p.restore();
  }
  // The UCS icon is drawn only over model space.
  if (database() && m_space == database()->modelSpaceId()) yqui::paintUcsIcon(p, rect(), database()->ucs());
  if (!m_band.isEmpty()) {
    // A window is blue and solid, a crossing green and dashed, as drafters know them.
    const QColor edge = m_crossing ? QColor(80, 200, 80) : QColor(80, 140, 255);
    QColor fill = edge;
    fill.setAlpha(40);
    p.setPen(QPen(edge, 1.0, m_crossing ? Qt::DashLine : Qt::SolidLine));
    p.setBrush(fill);
    // Shrinking by one keeps the one-pixel outline inside the band.
    p.drawRect(m_band.adjusted(0, 0, -1, -1));
  }
}

void YqUiDrawingView::setRubberBand(const QRect& band, bool crossing) {
  m_band = band.normalized();
  m_crossing = crossing;
  update();
}

// A view at the extents stays there; else the centre and the scale stay and
// the picture shows more or less around them.
void YqUiDrawingView::resizeEvent(QResizeEvent*) {
  // At the extents the fit is worked out again for the new size.
  if (m_atExtents) return zoomExtents();
  if (!m_view.isValid()) return;
  YqGePoint3d c;
  // The old viewport's size gives the centre that was on screen before the resize.
  m_view.toWorld(YqGePoint2d(m_view.widthPx() / 2.0, m_view.heightPx() / 2.0), c);
  setView(YqGePoint2d(c.x, c.y), m_view.pixelsPerUnit());
}

void YqUiDrawingView::zoomAt(const QPointF& pixel, double factor) {
  if (!m_view.isValid() || !(factor > 0.0)) return;
  m_atExtents = false;
  YqGePoint3d at, c;
  m_view.toWorld(YqGePoint2d(pixel.x(), pixel.y()), at);
  m_view.toWorld(YqGePoint2d(width() / 2.0, height() / 2.0), c);
  // The centre moves towards the point by what the zoom takes away.
  const double keep = 1.0 / factor;
  setView(YqGePoint2d(at.x + (c.x - at.x) * keep, at.y + (c.y - at.y) * keep),
          m_view.pixelsPerUnit() * factor);
}

void YqUiDrawingView::wheelEvent(QWheelEvent* event) {
  // One wheel notch of 120 scales by 1.25, and a notch back divides by it.
  const double notches = event->angleDelta().y() / 120.0;
  if (notches != 0.0) zoomAt(event->position(), std::pow(1.25, notches));
  event->accept();
}

void YqUiDrawingView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    m_panning = true;
    m_panFrom = event->position().toPoint();
    event->accept();
    return;
  }
  QWidget::mousePressEvent(event);
}

void YqUiDrawingView::mouseMoveEvent(QMouseEvent* event) {
  if (m_panning) {
    const QPoint now = event->position().toPoint();
    // Pans by the movement since the last event.
    panBy(now.x() - m_panFrom.x(), now.y() - m_panFrom.y());
    m_panFrom = now;
  }
  if (onCursor && m_view.isValid()) {
    YqGePoint3d w;
    // onCursor is called only when the pixel maps to a world point.
    if (m_view.toWorld(YqGePoint2d(event->position().x(), event->position().y()), w)) onCursor(w);
  }
  QWidget::mouseMoveEvent(event);
}

void YqUiDrawingView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) m_panning = false;
  QWidget::mouseReleaseEvent(event);
}

void YqUiDrawingView::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton) {
    zoomExtents();
    event->accept();
    return;
  }
  QWidget::mouseDoubleClickEvent(event);
}
