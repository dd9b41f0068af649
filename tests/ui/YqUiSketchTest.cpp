// What the view paints without opening an entity (lines and circles from
// their boxes; arcs, bulged polylines and the bars of texts too low to read
// from the sketches the probe made)
// lands where the entity paints itself: on drawings read by our reader,
// every ink pixel of the view has ink of the entities' own drawing within a
// pixel, and the other way round.
#include <QImage>
#include <QPainter>
#include <random>

#include "DxfError.h"
#include "DxfReader.h"
#include "UiTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"
#include "YqDbText.h"
#include "YqTestDrawing.h"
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
    EXPECT_GT(view.lastRepaint().plain, 0u);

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

namespace {

// A drawing big enough for the scene to paint a tall picture in two bands
// at once: lines, circles, arcs, bulged polylines and texts, at random.
void addMany(yqtest::YqTestDrawing& d, size_t n) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> at(0.0, 1000.0), len(0.5, 30.0);
  for (size_t i = 0; i < n; ++i) {
    const YqGePoint3d p(at(rng), at(rng), 0.0);
    YqDbEntity* e = nullptr;
    switch (i % 5) {
      case 0:
        e = new YqDbLine(p, p + YqGeVector3d(len(rng), len(rng), 0.0));
        break;
      case 1:
        e = new YqDbCircle(p, YqGeVector3d::kZAxis, len(rng));
        break;
      case 2:
        e = new YqDbArc(p, YqGeVector3d::kZAxis, len(rng), 0.3, 4.0);
        break;
      case 3: {
        auto* pl = new YqDbPolyline();
        const double s = len(rng);
        pl->addVertexAt(0, {p.x, p.y}, 0.5);
        pl->addVertexAt(1, {p.x + s, p.y});
        pl->addVertexAt(2, {p.x + s, p.y + s});
        pl->setClosed(true);
        e = pl;
        break;
      }
      default: {
        auto* t = new YqDbText();
        t->setPosition(p);
        // Most too low to read; some drawn with their glyphs, on either band.
        t->setHeight(i % 50 == 4 ? 20.0 : len(rng) / 10.0);
        t->setTextString(u"文字 Text");
        e = t;
      }
    }
    e->setColorIndex(static_cast<int>(1 + i % 7));
    std::string label = "e";
    label += std::to_string(i);
    d.add(label, e, d.model());
  }
}

TEST(YqUiSketch, APictureInTwoBandsAtOnceEqualsItsHalvesPaintedOneByOne) {
  uitest::ensureApp();
  yqtest::YqTestDrawing d;
  addMany(d, YqUiScene::kMinBandEntities + 5000);
  YqDbDatabase* db = &d.db();
  const int w = 700, h = 2 * YqUiScene::kMinBandRows + 40;
  const YqGiViewport view(YqGePoint2d(500.0, 500.0), h / 1000.0, w, h, 0.0);
  YqUiScene scene(db);
  QImage both(w, h, QImage::Format_RGB32), halves(w, h, QImage::Format_RGB32);
  scene.render(both, both.rect(), db->modelSpaceId(), view);
  const YqUiScene::Stats together = scene.lastStats();
  EXPECT_GT(together.plain, 10000u);
  EXPECT_GT(together.drawn, 100u);
  // Each half is too low for bands: painted on this thread alone.
  scene.render(halves, QRect(0, 0, w, h / 2), db->modelSpaceId(), view);
  size_t plain = scene.lastStats().plain;
  scene.render(halves, QRect(0, h / 2, w, h - h / 2), db->modelSpaceId(), view);
  plain += scene.lastStats().plain;
  EXPECT_EQ(together.plain, plain);
  EXPECT_TRUE(both == halves);
}

}  // namespace
