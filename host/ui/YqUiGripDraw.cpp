/*
 * Paints a filled square, a few device-scaled pixels each side of centre, at every grip point of
 * each selected object; nothing when the selection is empty or larger than kGripObjectLimit, and
 * points the viewport cannot map are skipped.
 */
#include "YqUiGripDraw.h"

#include <QPainter>

#include "YqEdObjectSnap.h"
#include "YqGiViewport.h"
#include "CYqUiWnd.h"

void yquiPaintGrips(QPainter& painter, const YqGiViewport& viewport, const std::vector<YqDbObjectId>& selected) {
  if (selected.empty() || selected.size() > kGripObjectLimit) return;
  const double half = YvUiGetCtrlDPISize(4);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QColor(0, 0, 0));
  painter.setBrush(QColor(30, 90, 255));
  for (YqDbObjectId id : selected)
    for (const YqGePoint3d& p : yqedGripPoints(id)) {
      YqGePoint2d px;
      if (viewport.toPixel(p, px)) painter.drawRect(QRectF(px.x - half, px.y - half, 2 * half, 2 * half));
    }
  painter.restore();
}
