// Pictures of fixture drawings as our reader reads them: a red circle where
// the drawing has one, a frozen layer's circle absent, a filled solid and an
// image's frame, Chinese glyphs in a text's box, a layout's viewport showing
// model space, the draw order of a space and of a block, a text's box from
// the Qt metrics holding all its ink, an MTEXT's red run painted red.
#include <QImage>
#include <cmath>

#include "DxfError.h"
#include "DxfReader.h"
#include "UiTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"
#include "YqGiRecorder.h"
#include "YqGiTextStyle.h"
#include "YqTestPaths.h"
#include "YqUiDrawingView.h"

namespace {

std::unique_ptr<YqDbDatabase> read(const char* fixture) {
  yqdxf::DxfError err;
  auto db = yqdxf::readDxfFile(yqtest::fixturePath(fixture).string(), &err);
  EXPECT_TRUE(db) << fixture << ": " << err.describe();
  return db;
}

struct View {
  View(int w, int h) {
    uitest::ensureApp();
    view = std::make_unique<YqUiDrawingView>();
    view->resize(w, h);
  }
  std::unique_ptr<YqUiDrawingView> view;
};

TEST(DxfPicture, ColoursFromReferencesAndAFrozenLayerLeftOut) {
  auto db = read("draw_traits.dxf");
  ASSERT_TRUE(db);
  View v(600, 100);
  v.view->setDatabase(db.get());
  v.view->zoomWindow({5, -5}, {65, 5});  // 10 pixels per unit, world (5, 5) at pixel (0, 0)
  const QImage& img = v.view->image();
  const QColor bg = v.view->scene()->background();
  struct Case {
    const char* what;
    QRect box;  // around the shape
    QColor colour;
    int atLeast;
  };
  const Case cases[] = {
      {"red circle of BB at (10,0), radius 1", QRect(38, 38, 25, 25), QColor(255, 0, 0), 30},
      {"green (ByBlock twice) circle of OUTER at (30,0)", QRect(238, 38, 25, 25), QColor(0, 255, 0), 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GE(uitest::countColour(img, c.box, c.colour), c.atLeast);
    // The middle of a circle stays empty but for its block's line to the right.
    EXPECT_EQ(uitest::countInk(img, QRect(c.box.left() + 7, c.box.top() + 7, 5, 4), bg), 0);
  }
  // ICE is frozen: its circle at (50,0), radius 2, is not drawn.
  EXPECT_EQ(uitest::countInk(img, QRect(420, 20, 60, 60), bg), 0);
}

TEST(DxfPicture, SolidsAreFilledQuadrilateralsAndImagesFrames) {
  auto db = read("kinds_r2018.dxf");
  ASSERT_TRUE(db);
  View v(400, 200);
  v.view->setDatabase(db.get());
  v.view->zoomWindow({10, -5}, {50, 15});  // 10 pixels per unit, world (10, 15) at pixel (0, 0)
  const QImage& img = v.view->image();
  const QColor red(255, 0, 0);
  // The red SOLID (20,0)-(40,10): red through and through, at its left
  // middle too (drawn in the file's corner order it would be a bow tie).
  EXPECT_GE(uitest::countColour(img, QRect(110, 60, 180, 80), red), 180 * 80 * 95 / 100);
  EXPECT_EQ(uitest::countColour(img, QRect(103, 95, 8, 10), red), 80);
  // Nothing red outside it.
  EXPECT_EQ(uitest::countColour(img, QRect(0, 0, 95, 200), red), 0);
  EXPECT_EQ(uitest::countColour(img, QRect(305, 0, 95, 200), red), 0);
  const QColor bg = v.view->scene()->background();

  // An image is its frame: ink on its edge, none inside.
  v.view->zoomWindow({-5, 95}, {35, 115});  // world (-5, 115) at pixel (0, 0)
  const QImage& frames = v.view->image();
  EXPECT_GT(uitest::countInk(frames, QRect(48, 148, 5, 5), bg), 0);   // corner (0, 100)
  EXPECT_EQ(uitest::countInk(frames, QRect(60, 60, 180, 80), bg), 0);  // inside (1..19, 101..109)
}

TEST(DxfPicture, AChineseTextHasGlyphsInItsBox) {
  auto db = read("chinese_r2018_utf8.dxf");
  ASSERT_TRUE(db);
  YqDbExtents box;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    ASSERT_TRUE(ms);
    for (YqDbObjectId id : ms->entityIds()) {
      YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
      const YqDbText* t = YqDbText::cast(e.get());
      if (t && t->textString().find(u"混合") == 0) {
        ASSERT_EQ(t->getGeomExtents(box), Yqx::eOk);
      }
    }
  }
  ASSERT_GT(box.maxPoint().x, box.minPoint().x);
  View v(800, 600);
  v.view->setDatabase(db.get());
  const double mx = (box.maxPoint().x - box.minPoint().x) * 0.1;
  v.view->zoomWindow({box.minPoint().x - mx, box.minPoint().y - mx},
                     {box.maxPoint().x + mx, box.maxPoint().y + mx});
  YqGePoint2d a, b;
  v.view->viewport().toPixel(box.minPoint(), a);
  v.view->viewport().toPixel(box.maxPoint(), b);
  const QRect inBox = QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toRect();
  const QImage& img = v.view->image();
  const QColor bg = v.view->scene()->background();
  const int ink = uitest::countInk(img, inBox, bg);
  // Glyph strokes cover a part of the box, not all of it and not none.
  EXPECT_GT(ink, inBox.width() * inBox.height() / 20);
  EXPECT_LT(ink, inBox.width() * inBox.height() / 2);
  // The first two characters (混合) are ink in the left part of the box.
  EXPECT_GT(uitest::countInk(img, QRect(inBox.left(), inBox.top(), inBox.width() / 8, inBox.height()), bg), 50);
}

TEST(DxfPicture, OverlapsShowWhatTheDrawOrderDrawsLast) {
  auto db = read("draw_order.dxf");
  ASSERT_TRUE(db);
  View v(500, 200);
  v.view->setDatabase(db.get());
  v.view->zoomWindow({-2, -2}, {48, 18});  // 10 pixels per unit, world (-2, 18) at pixel (0, 0)
  const QImage& img = v.view->image();
  struct Case {
    const char* what;
    QRect box;
    QColor colour;
  };
  const Case cases[] = {
      {"red over green in model space", QRect(75, 85, 30, 30), QColor(255, 0, 0)},
      {"green outside the overlap", QRect(135, 35, 20, 20), QColor(0, 255, 0)},
      {"blue over yellow in the block", QRect(375, 85, 30, 30), QColor(0, 0, 255)},
      {"yellow outside the overlap", QRect(435, 35, 20, 20), QColor(255, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(uitest::countColour(img, c.box, c.colour), c.box.width() * c.box.height());
  }
}

using uitest::QtMetrics;

YqDbObjectId byHandle(YqDbDatabase* db, unsigned long long handle) {
  return db->objectIdFromHandle(YqDbHandle(handle));
}

TEST(DxfPicture, ATextsBoxHoldsAllItsInk) {
  auto db = read("text_draw.dxf");
  ASSERT_TRUE(db);
  QtMetrics qt;
  struct Case {
    const char* what;
    unsigned long long handle;
    const char16_t* text;  // a single-line text's, for its headless width
  };
  const Case cases[] = {{"Latin with descenders", 0x2F, u"Typing jog 123"},
                        {"Chinese", 0x30, u"混合文字样本"},
                        {"MTEXT runs: a serif font, heights, underline, stacks", 0x31, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    YqDbExtents box;
    {
      YqDbObjectPointer<YqDbEntity> e(byHandle(db.get(), c.handle), YqDb::kForRead);
      ASSERT_TRUE(e);
      ASSERT_EQ(e->getGeomExtents(box), Yqx::eOk);
    }
    // The measured box is the text's and not the 0.6-height model's.
    if (c.text) {
      EXPECT_NE(box.maxPoint().x - box.minPoint().x,
                YqTextMetrics::headless().width(c.text, YqDbObjectId(), 5.0, 1.0));
    }
    View v(800, 400);
    v.view->setDatabase(db.get());
    // The box in the middle of the picture with room all round (the other
    // texts are 40 units away).
    const double w = box.maxPoint().x - box.minPoint().x;
    const double h = box.maxPoint().y - box.minPoint().y;
    v.view->zoomWindow({box.minPoint().x - 0.25 * w, box.minPoint().y - 0.5 * h},
                       {box.maxPoint().x + 0.25 * w, box.maxPoint().y + 0.5 * h});
    YqGePoint2d a, b;
    v.view->viewport().toPixel(box.minPoint(), a);
    v.view->viewport().toPixel(box.maxPoint(), b);
    // Anti-aliasing may touch the pixel next to the box's edge.
    const QRect inBox =
        QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toAlignedRect().adjusted(-1, -1, 1, 1);
    const QImage& img = v.view->image();
    const QColor bg = v.view->scene()->background();
    const int all = uitest::countInk(img, img.rect(), bg);
    EXPECT_GT(all, 500);
    EXPECT_EQ(uitest::countInk(img, inBox, bg), all);
    // Tight: the ink reaches the box's left and right quarters.
    EXPECT_GT(uitest::countInk(img, QRect(inBox.left(), inBox.top(), inBox.width() / 10, inBox.height()), bg), 0);
    EXPECT_GT(uitest::countInk(img, QRect(inBox.right() - inBox.width() / 10, inBox.top(), inBox.width() / 10, inBox.height()), bg), 0);
  }
}

TEST(DxfPicture, AFontCodeIsMeasuredInItsFace) {
  QtMetrics qt;
  YqGiTextStyle sans, serif;
  serif.setTypeface(u"DejaVu Serif");
  serif.setBoldItalic(true, false);
  const double plain = qt.metrics.width(u"RED", sans, 4.0, 1.0);
  const double bold = qt.metrics.width(u"RED", serif, 4.0, 1.0);
  EXPECT_GT(plain, 0.0);
  EXPECT_GT(std::abs(bold - plain), 0.05 * plain);
  // The same as the style record's when the face is the record's.
  EXPECT_DOUBLE_EQ(plain, qt.metrics.width(u"RED", YqDbObjectId(), 4.0, 1.0));
}

TEST(DxfPicture, AnMTextsRedRunIsPaintedRed) {
  auto db = read("text_draw.dxf");
  ASSERT_TRUE(db);
  QtMetrics qt;
  // Where the runs are, as the painter gets them: "ab" white, then "RED".
  YqGiRecorder rec;
  ASSERT_TRUE(rec.drawEntity(byHandle(db.get(), 0x31)));
  const auto& ps = rec.primitives();
  ASSERT_GE(ps.size(), 3u);
  ASSERT_EQ(ps[1].text, u"RED");
  View v(800, 400);
  v.view->setDatabase(db.get());
  v.view->zoomWindow({-2, 85}, {60, 105});
  const QImage& img = v.view->image();
  const QColor bg = v.view->scene()->background();
  const auto region = [&](const YqGePoint3d& from, const YqGePoint3d& to, double height) {
    YqGePoint2d a, b;
    v.view->viewport().toPixel(from, a);
    v.view->viewport().toPixel(to + YqGeVector3d(0, height, 0), b);
    return QRectF(QPointF(a.x, a.y), QPointF(b.x, b.y)).normalized().toRect().adjusted(1, 1, -1, -1);
  };
  const QRect red = region(ps[1].points[0], ps[2].points[0], 4.0);
  const QRect white = region(ps[0].points[0], ps[1].points[0], 4.0);
  const int redInk = uitest::countInk(img, red, bg);
  EXPECT_GT(redInk, 200);
  // Anti-aliased edges blend with the background; the strokes are red.
  EXPECT_GT(uitest::countColour(img, red, QColor(255, 0, 0), 60), redInk / 2);
  EXPECT_GT(uitest::countInk(img, white, bg), 100);
  EXPECT_EQ(uitest::countColour(img, white, QColor(255, 0, 0), 60), 0);
}

TEST(DxfPicture, ALayoutViewportShowsModelSpaceAtItsScale) {
  auto db = read("layouts_and_layers.dxf");
  ASSERT_TRUE(db);
  View v(840, 594);
  v.view->setDatabase(db.get());
  ASSERT_TRUE(v.view->setLayout(u"布局1"));
  v.view->zoomWindow({0, 0}, {420, 297});  // 2 pixels per paper unit
  const QImage& img = v.view->image();
  const QColor bg = v.view->scene()->background();
  // The viewport, paper (20,80)-(280,280), shows model (70,-45) at 200/130
  // paper units per model unit: the model rectangle's left side (x = -10)
  // runs down paper x = 150 - 80 * 200 / 130 = 26.9, pixel 54.
  EXPECT_GT(uitest::countInk(img, QRect(52, 100, 5, 200), bg), 150);
  // Model space shows nowhere else: right of the viewport is the paper's
  // own texts (from paper x 300) only.
  EXPECT_EQ(uitest::countInk(img, QRect(565, 300, 30, 100), bg), 0);
}

}  // namespace
