#include "YqUiPreviewService.h"

#include <QImage>
#include <algorithm>

#include "YqDbEntity.h"
#include "YqEdSelection.h"
#include "YqUiDrawingView.h"
#include "YqUiKitHost.h"
#include "YqUiTextMetrics.h"

namespace yqui {

namespace {
// Room around the entities, as a share of their larger side.
constexpr double kMargin = 0.1;
}  // namespace

bool YqUiPreviewService::previewSelection(const yqds_name ss, const YqDbDatabase& db, int width, int height,
                                          YqPreviewBitmap& out) {
  if (width < 1 || height < 1) return false;
  YqDbExtents box;
  for (YqDbObjectId id : yqedSSIds(ss)) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead);
    YqDbExtents e;
    if (ent && ent->getGeomExtents(e) == Yqx::eOk && e.isValid()) box.addExt(e);
  }
  if (!box.isValid() || !ensureApplication()) return false;
  // Texts measured as painted while the picture is made (the window has its
  // measures installed already; console mode the headless model).
  YqUiTextMetrics metrics;
  const bool headless = &YqTextMetrics::current() == &YqTextMetrics::headless();
  if (headless) YqTextMetrics::setCurrent(&metrics);
  YqUiDrawingView view;
  view.resize(width, height);
  view.setDatabase(const_cast<YqDbDatabase*>(&db));  // read only: the view paints it
  const double side = std::max({box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y, 1e-6});
  const double m = side * kMargin;
  view.zoomWindow(YqGePoint2d(box.minPoint().x - m, box.minPoint().y - m),
                  YqGePoint2d(box.maxPoint().x + m, box.maxPoint().y + m));
  const QImage image = view.image().convertToFormat(QImage::Format_ARGB32);
  if (headless) YqTextMetrics::setCurrent(nullptr);
  out.width = image.width();
  out.height = image.height();
  out.argb.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(image.constScanLine(y));
    std::copy(row, row + out.width, out.argb.begin() + static_cast<long>(y) * out.width);
  }
  return true;
}

}  // namespace yqui
