/*
 * Paints the waiting request's rubber shapes and the pick box with a painter already set on the
 * view, turning world points into pixels through the viewport. yquiPaintDrag reads the shape from
 * yqedWaitingDrag on every call, taking its points from the request and using the cursor as the
 * moving end. Both functions save and restore the painter, so their pen and render settings do not
 * leak to later painting.
 */
#include "YqUiDragDraw.h"

#include <QPainter>
#include <QPolygonF>

#include "YqDbEntity.h"
#include "YqEdDragShape.h"
#include "YqEdJig.h"
#include "YqGiViewport.h"
#include "YqUiHighlightDraw.h"
#include "YqUiPainterDraw.h"

namespace {
QPointF pixel(const YqGiViewport& v, const YqGePoint3d& p) {
  YqGePoint2d px;
  v.toPixel(p, px);
  return {px.x, px.y};
}
// What rubber shapes are drawn with: thin white lines, not filled.
QPen rubberPen(QPainter& painter) {
  // With antialiasing off and a cosmetic pen, lines stay one sharp pixel wide whatever the
  // painter's transform.
  painter.setRenderHint(QPainter::Antialiasing, false);
  QPen pen(QColor(255, 255, 255));
  pen.setCosmetic(true);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  return pen;
}
}  // namespace

void yquiPaintDrag(QPainter& painter, const YqGiViewport& viewport, const YqGePoint3d& cursor) {
  const YqEdDragShape& shape = yqedWaitingDrag();
  // With nothing to drag, it returns before save(), leaving the painter untouched.
  if (shape.kind == YqEdDragShape::kNone) return;
  painter.save();
  QPen pen = rubberPen(painter);
  const QPointF at = pixel(viewport, cursor);
  switch (shape.kind) {
    case YqEdDragShape::kLine:
      if (!shape.points.empty()) painter.drawLine(pixel(viewport, shape.points.front()), at);
      break;
    case YqEdDragShape::kRectangle:
      // Normalizing keeps the width and height positive when the cursor is left of or above the
      // first point.
      if (!shape.points.empty()) painter.drawRect(QRectF(pixel(viewport, shape.points.front()), at).normalized());
      break;
    case YqEdDragShape::kPolygon: {
      QPolygonF poly;
      for (const YqGePoint3d& p : shape.points) poly << pixel(viewport, p);
      // The cursor is the polygon's last vertex.
      poly << at;
      painter.drawPolyline(poly);
      // The dashed closing side appears once two points are picked. With one point, the polygon
      // holds two vertices and shows only the rubber line.
      if (poly.size() > 2) {
        pen.setStyle(Qt::DashLine);  // the side that closes it
        painter.setPen(pen);
        painter.drawLine(at, poly.front());
      }
      break;
    }
    case YqEdDragShape::kJig:
      // The jig's entity as it stands, and the rubber line from the point
      // it asks from.
      if (shape.jig) {
        if (YqDbEntity* e = shape.jig->entity()) {
          YqUiPainterDraw draw;
          draw.begin(&painter, viewport);
          draw.draw(e);
          draw.end();
        }
      }
      // The rubber line is drawn after the entity, so it stays on top.
      if (!shape.points.empty()) painter.drawLine(pixel(viewport, shape.points.front()), at);
      break;
    case YqEdDragShape::kPick:
    // An object pick paints nothing here; yquiPaintPick paints its box.
    case YqEdDragShape::kNone: break;
  }
  painter.restore();
}

void yquiPaintPick(QPainter& painter, const YqGiViewport& viewport, const YqGePoint3d& cursor, double halfSize,
                   YqDbObjectId hovered) {
  // The highlight is painted before the box, so the box stays on top of it.
  if (!hovered.isNull()) {
    YqUiHighlightDraw highlight;
    highlight.begin(&painter, viewport);
    highlight.drawEntity(hovered);
    highlight.end();
  }
  painter.save();
  rubberPen(painter);
  // The corners lie halfSize world units on each side of the cursor, and normalized() orders them
  // whichever way the viewport maps y.
  const QPointF a = pixel(viewport, YqGePoint3d(cursor.x - halfSize, cursor.y - halfSize, cursor.z));
  const QPointF b = pixel(viewport, YqGePoint3d(cursor.x + halfSize, cursor.y + halfSize, cursor.z));
  painter.drawRect(QRectF(a, b).normalized());
  painter.restore();
}
