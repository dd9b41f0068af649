// What the view paints without opening an entity (lines and circles from
// their boxes; arcs, bulged polylines and the bars of texts too low to read
// from the sketches the probe made)
// lands where the entity paints itself: on drawings read by our reader,
// every ink pixel of the view has ink of the entities' own drawing within a
// pixel, and the other way round.
#include <QImage>
#include <QPainter>

#include "DxfError.h"
#include "DxfReader.h"
#include "UiTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqTestPaths.h"
#include "YqUiDrawingView.h"
#include "YqUiPainterDraw.h"

namespace {

// Ink pixels of a that have no ink of b within one pixel.
int strays(const QImage& a, const QImage& b, QRgb bg) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == bg) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx)
          near = b.valid(x + dx, y + dy) && b.pixel(x + dx, y + dy) != bg;
      n += !near;
    }
  }
  return n;
}

int ink(const QImage& a, QRgb bg) {
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != bg;
  return n;
}

TEST(YqUiSketch, ShapesPaintedFromTheIndexLieWhereEntitiesDrawThemselves) {
  uitest::ensureApp();
  // Arcs in object coordinates (clockwise in the world), bulged and closed
  // polylines, plain lines and circles, texts of many heights.
  for (const char* fixture : {"ocs_r2018.dxf", "all_entities_r2018.dxf", "editor_plan.dxf"}) {
    SCOPED_TRACE(fixture);
    yqdxf::DxfError err;
    auto db = yqdxf::readDxfFile(yqtest::fixturePath(fixture).string(), &err);
    ASSERT_TRUE(db) << err.describe();
    YqUiDrawingView view;
    view.resize(800, 600);
    view.setDatabase(db.get());
    view.zoomExtents();
    const QImage fromIndex = view.image().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(view.scene()->lastStats().plain, 0u);

    QImage own(fromIndex.size(), QImage::Format_RGB32);
    own.fill(view.scene()->background());
    {
      QPainter p(&own);
      YqUiPainterDraw painter;
      painter.begin(&p, view.viewport());
      painter.setGlobalLinetypeScale(db->ltscale());
      YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
      ASSERT_TRUE(ms);
      const std::vector<YqDbObjectId> ids = ms->entityIds();
      ms->close();
      for (YqDbObjectId id : ids) painter.drawEntity(id);
      painter.end();
    }
    const QRgb bg = view.scene()->background().rgb();
    const int total = ink(own, bg);
    ASSERT_GT(total, 300);
    // Rounding at a line's ends may differ by a pixel; nothing more.
    EXPECT_LE(strays(fromIndex, own, bg), total / 200);
    EXPECT_LE(strays(own, fromIndex, bg), total / 200);
  }
}

}  // namespace
