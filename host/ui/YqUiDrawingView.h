#pragma once
// YqUiDrawingView: the drawing view, a widget that also works off screen
// (image() renders without a window). It shows one space of a drawing, model
// space or a paper-space layout, through a view transform (zoom extents,
// zoom window, pan), painted by YqUiScene into the images it keeps: the
// drawing, what the view draws over it at a size in pixels (a search's
// marks), and the two composed (yqui::composeOver):
//  - a pan moves the kept images and paints only the strips it uncovers;
//  - an edit of the drawing, whoever makes it (a command, a palette, undo),
//    is painted on the next turn of the event loop: the scene's notices,
//    however many, call applyEdits() once, which paints again in one pass
//    only the boxes of what changed (everything when a layer or a block
//    definition did), each in its layer: an edited text leaves the marks
//    over it as they are;
//  - a resize or a zoom paints the whole image; a view at the extents stays
//    at the extents when it is resized.
// Mouse: the wheel zooms about the cursor, the middle button drags the
// picture, a middle double click zooms to the extents; where the cursor
// points in the world goes to onCursor.
//
// Threads: the GUI thread only.
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <span>

#include "YqDbObjectId.h"
#include "YqGiViewport.h"
#include "YqString.h"
#include "YqUiScene.h"

class YqDbDatabase;

class YqUiDrawingView : public QWidget {
 public:
  explicit YqUiDrawingView(QWidget* parent = nullptr);
  ~YqUiDrawingView() override;

  // The drawing shown (not owned; null shows nothing). Shows model space at
  // its extents.
  void setDatabase(YqDbDatabase* db);
  YqDbDatabase* database() const;
  YqUiScene* scene() const { return m_scene.get(); }

  // "Model", or a paper-space layout by name (without case); false (nothing
  // changed) when the drawing has no layout of that name.
  bool setLayout(YqStringView name);
  YqDbObjectId space() const { return m_space; }

  void zoomExtents();
  // The world rectangle between two corners fills the view (keeping the
  // aspect); false for an empty rectangle.
  bool zoomWindow(const YqGePoint2d& corner1, const YqGePoint2d& corner2);
  // Moves the picture by dx, dy pixels.
  void panBy(int dx, int dy);
  // Zooms by factor (> 1 in) keeping the world point under pixel there.
  void zoomAt(const QPointF& pixel, double factor);
  // Told the world point under the cursor as it moves.
  std::function<void(const YqGePoint3d&)> onCursor;
  // Told after every change of the view transform.
  std::function<void()> onViewChanged;
  // Paints over the picture (highlights, temporary vectors) at each paint.
  std::function<void(QPainter&)> onOverlay;
  // A selection rectangle drawn over the picture between two pixel corners
  // (solid for a window, dashed for a crossing); an empty one none.
  void setRubberBand(const QRect& band, bool crossing);
  // Paints again what edits since the last call changed (also called on its
  // own after edits; at once where the picture must be current).
  void applyEdits();

  const YqGiViewport& viewport() const { return m_view; }
  // The picture, painted when it is out of date.
  const QImage& image();
  // Repaints so far (the whole picture, a pan's strips, the edits of one
  // turn), and what the last one painted, both layers together.
  size_t repaints() const { return m_repaints; }
  const YqUiPaintStats& lastRepaint() const { return m_lastRepaint; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void setView(const YqGePoint2d& center, double pixelsPerUnit);
  // Paints again the drawing in drawingRects and the layer over it in
  // overRects, and composes both.
  void repaint(std::span<const QRect> drawingRects, std::span<const QRect> overRects);
  void repaintRect(const QRect& rect) { repaint({&rect, 1}, {&rect, 1}); }
  // applyEdits() on the next turn of the event loop, once however often asked.
  void queueEdits();

  std::unique_ptr<YqUiScene> m_scene;
  YqDbObjectId m_space;
  YqGiViewport m_view;
  QImage m_image;    // shown: m_over composed on m_drawing
  QImage m_drawing;  // opaque
  QImage m_over;     // yqui::kOverFormat
  bool m_stale = true;
  size_t m_repaints = 0;
  YqUiPaintStats m_lastRepaint;
  bool m_panning = false;
  QRect m_band;
  bool m_crossing = false;
  bool m_atExtents = false;  // zoomed to the extents, nothing since
  bool m_editsQueued = false;
  QPoint m_panFrom;
};
