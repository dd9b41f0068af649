#include "YqUiUcsIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace yqui {
namespace {

constexpr double kMargin = 24.0;  // pixels from the corner to the icon's origin
constexpr double kArm = 44.0;     // pixels of an axis seen in plan
constexpr double kHead = 8.0;     // pixels of an arrow head

void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QString& label) {
  p.drawLine(from, to);
  const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
  const QPointF n(-d.y(), d.x());
  QPainterPath head;
  head.moveTo(to);
  head.lineTo(to - d * kHead + n * (kHead / 2.5));
  head.lineTo(to - d * kHead - n * (kHead / 2.5));
  head.closeSubpath();
  p.fillPath(head, p.pen().color());
  const QPointF at = to + d * 10.0;
  p.drawText(QRectF(at.x() - 8, at.y() - 8, 16, 16), Qt::AlignCenter, label);
}

}  // namespace

void paintUcsIcon(QPainter& painter, const QRect& area, const YqGeUcsFrame& ucs) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  QPen pen(QColor(230, 230, 230), 1.5);
  painter.setPen(pen);
  QFont font = painter.font();
  font.setPixelSize(11);
  font.setBold(true);
  painter.setFont(font);
  // The plan view looks down world Z with pixel rows growing downwards.
  const YqGeVector3d x = ucs.xAxis.normal();
  const YqGeVector3d y = ucs.zAxis().crossProduct(x);
  const QPointF dirs[2] = {QPointF(x.x, -x.y), QPointF(y.x, -y.y)};
  // The origin sits so that both arms stay inside the corner.
  double left = 0, up = 0;
  for (const QPointF& d : dirs) {
    left = std::max(left, -d.x() * kArm);
    up = std::max(up, d.y() * kArm);
  }
  const QPointF origin(area.left() + kMargin + left, area.bottom() - kMargin - up);
  const QString labels[2] = {QStringLiteral("X"), QStringLiteral("Y")};
  for (int i = 0; i < 2; ++i) {
    if (std::hypot(dirs[i].x(), dirs[i].y()) < 0.1) continue;  // end-on
    arrow(painter, origin, origin + dirs[i] * kArm, labels[i]);
  }
  if (ucs.isWorld()) {
    const double s = 7.0;
    painter.drawRect(QRectF(origin.x(), origin.y() - s, s, s));
  }
  painter.restore();
}

}  // namespace yqui
