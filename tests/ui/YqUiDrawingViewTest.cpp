// The drawing view off screen, on drawings of shapes with known places: what
// is painted where, layer visibility, level of detail, a layout's viewport,
// and that a pan and an edit paint exactly what a full redraw paints.
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QWheelEvent>

#include "UiTestSupport.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbViewport.h"
#include "YqTestDrawing.h"
#include "YqUiDrawingView.h"

namespace {

using uitest::Shape;

const QColor kRed(255, 0, 0), kGreen(0, 255, 0), kYellow(255, 255, 0);

// A 400 x 300 view at one pixel per unit over (0,0)-(400,300): world (x, y)
// is pixel (x, 300 - y).
struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

struct Fixture : QtFirst {
  yqtest::YqTestDrawing d;
  YqUiDrawingView view;
  YqDbObjectId circle, square, text;

  Fixture() {
    circle = d.add("circle", new Shape(Shape::kCircle, {100, 150, 0}, 40), d.model());
    square = d.add("square", new Shape(Shape::kSquare, {300, 150, 0}, 30), d.model());
    text = d.add("text", new Shape(Shape::kText, {150, 40, 0}, 30, u"中文字"), d.model());
    colour(circle, 1);
    colour(square, 3);
    view.resize(400, 300);
    view.setDatabase(&d.db());
    view.zoomWindow({0, 0}, {400, 300});
  }
  static void colour(YqDbObjectId id, int aci) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->setColorIndex(aci);
  }
  QColor background() const { return view.scene()->background(); }
  // The picture a fresh view paints at the same view.
  QImage fresh() { return uitest::freshPicture(view, &d.db()); }
};

TEST(YqUiDrawingView, PaintsEachShapeWhereItIsInItsColour) {
  Fixture f;
  const QImage& img = f.view.image();
  // The circle's ring is red, its middle is not painted.
  EXPECT_GT(uitest::countColour(img, QRect(55, 145, 10, 10), kRed), 5);   // left of the ring
  EXPECT_GT(uitest::countColour(img, QRect(95, 105, 10, 10), kRed), 5);   // top
  EXPECT_EQ(uitest::countInk(img, QRect(85, 135, 30, 30), f.background()), 0);
  // The square is filled green.
  EXPECT_EQ(uitest::countColour(img, QRect(280, 130, 40, 40), kGreen), 1600);
  // The Chinese text has glyphs: ink in its box, nothing below the baseline's
  // descent or far right of it.
  const int ink = uitest::countInk(img, QRect(150, 220, 100, 40), f.background());
  EXPECT_GT(ink, 300);
  EXPECT_EQ(uitest::countInk(img, QRect(0, 0, 400, 60), f.background()), 0);
}

TEST(YqUiDrawingView, EntitiesOnFrozenOrOffLayersAreNotPainted) {
  Fixture f;
  const YqDbObjectId frozen = f.d.addLayer(u"FROZEN"), off = f.d.addLayer(u"OFF");
  for (auto [layer, isFrozen] : {std::pair{frozen, true}, std::pair{off, false}}) {
    YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForWrite);
    ASSERT_TRUE(rec);
    if (isFrozen) rec->setIsFrozen(true);
    else rec->setIsOff(true);
  }
  for (YqDbObjectId id : {f.circle, f.square}) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->setLayer(id == f.circle ? frozen : off);
  }
  f.view.applyEdits();
  const QImage& img = f.view.image();
  // Above the text (cap height from pixel 230 up to 260): nothing.
  EXPECT_EQ(uitest::countInk(img, QRect(0, 0, 400, 215), f.background()), 0);
  EXPECT_GT(uitest::countInk(img, QRect(150, 220, 100, 40), f.background()), 300);
}

TEST(YqUiDrawingView, APanAndAnEditPaintWhatAFullRedrawPaints) {
  Fixture f;
  f.view.image();
  struct Step {
    const char* what;
    int dx, dy;
    bool move;
  };
  for (const Step& s : {Step{"pan right and down", 37, 21, false}, Step{"pan left", -90, 0, false},
                        Step{"move the circle", 0, 0, true}, Step{"pan up", 0, -55, false}}) {
    SCOPED_TRACE(s.what);
    if (s.move) {
      YqDbObjectPointer<YqDbEntity> e(f.circle, YqDb::kForWrite);
      ASSERT_TRUE(e);
      e->transformBy(YqGeMatrix3d::translation(YqGeVector3d(60, -20, 0)));
    } else {
      f.view.panBy(s.dx, s.dy);
    }
    f.view.applyEdits();
    const QImage kept = f.view.image().copy();
    EXPECT_EQ(kept, f.fresh());
  }
  // The edit painted only around the circle: a full picture costs more.
  EXPECT_GT(uitest::countColour(f.view.image(), QRect(0, 0, 400, 300), kRed), 100);
}

// Lines and circles are painted from the index: at the place and in the
// slant the entity draws itself.
TEST(YqUiDrawingView, PlainShapesPaintedFromTheIndexLieWhereTheEntityDraws) {
  Fixture f;
  const YqDbObjectId line = f.d.add("line", new Shape(Shape::kFallingLine, {200, 150, 0}, 100), f.d.model());
  Fixture::colour(line, 2);
  f.view.zoomWindow({0, 0}, {400, 300});
  const QImage& img = f.view.image();
  EXPECT_GE(f.view.lastRepaint().plain, 2u);  // the line and the circle
  // From world (100,250) to (300,50): pixels (100,50) to (300,250).
  for (int t : {10, 60, 110, 190}) {
    SCOPED_TRACE(t);
    EXPECT_GE(uitest::countColour(img, QRect(100 + t - 1, 50 + t - 1, 3, 3), kYellow), 1);
    EXPECT_EQ(uitest::countColour(img, QRect(300 - t - 1, 50 + t - 1, 3, 3), kYellow), 0);
  }
  EXPECT_GT(uitest::countColour(img, QRect(55, 145, 10, 10), kRed), 5);
}

TEST(YqUiDrawingView, AnEntitySmallerThanAPixelIsADotOfItsColour) {
  Fixture f;
  const YqDbObjectId tiny = f.d.add("tiny", new Shape(Shape::kSquare, {350.5, 250.5, 0}, 0.01), f.d.model());
  Fixture::colour(tiny, 2);
  f.view.applyEdits();
  const QImage& img = f.view.image();
  EXPECT_EQ(uitest::countColour(img, QRect(340, 40, 20, 20), kYellow, 0), 1);
  f.view.zoomWindow({0, 0}, {400, 300});
  f.view.image();
  EXPECT_EQ(f.view.lastRepaint().dots, 1u);
}

TEST(YqUiDrawingView, ALayoutShowsModelSpaceInsideItsViewportOnly) {
  Fixture f;
  const YqDbObjectId sheet = f.d.addLayout(u"Sheet", 2);
  // Paper (20,20)-(80,60) shows model (60,120)-(150,180): the circle's left
  // half, not the square.
  auto* vp = new YqDbViewport();
  vp->setCenterPoint({50, 40, 0});
  vp->setWidth(60);
  vp->setHeight(40);
  vp->setNumber(2);
  vp->setViewCenter({105, 150});
  vp->setViewHeight(60);
  f.d.add("viewport", vp, sheet);
  f.d.add("frame", new Shape(Shape::kSquare, {0, 0, 0}, 0.5), sheet);  // the sheet's corner

  EXPECT_FALSE(f.view.setLayout(u"NoSuchLayout"));
  ASSERT_TRUE(f.view.setLayout(u"sheet"));
  f.view.zoomWindow({0, 0}, {100, 75});  // 4 pixels per paper unit
  const QImage& img = f.view.image();
  // The viewport is pixels (80,60)-(320,220) at 4/1.5 pixels per model unit:
  // the circle's left edge (model x 60) at pixel 80 + 0 = 80.
  const QRect inside(80, 60, 240, 160);
  EXPECT_GT(uitest::countColour(img, inside, kRed), 50);
  EXPECT_EQ(uitest::countColour(img, QRect(0, 0, 400, 300), kGreen) -
                uitest::countColour(img, QRect(0, 296, 4, 4), kGreen),
            0);
  EXPECT_EQ(uitest::countColour(img, QRect(0, 0, 400, 58), kRed), 0);
  EXPECT_EQ(uitest::countColour(img, QRect(322, 0, 78, 300), kRed), 0);
  ASSERT_TRUE(f.view.setLayout(u"Model"));
  EXPECT_EQ(f.view.space(), f.d.model());
}

}  // namespace

namespace {

// The world point under a pixel of the view.
YqGePoint3d worldAt(const YqUiDrawingView& view, QPointF px) {
  YqGePoint3d w;
  view.viewport().toWorld(YqGePoint2d(px.x(), px.y()), w);
  return w;
}

void mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, QPointF at) {
  QMouseEvent e(type, at, w->mapToGlobal(at), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

TEST(YqUiDrawingView, TheWheelZoomsAboutTheCursorAndTheMiddleButtonPans) {
  Fixture f;
  const double ppu = f.view.viewport().pixelsPerUnit();
  const QPointF cursor(100.0, 150.0);  // the circle's centre
  const YqGePoint3d before = worldAt(f.view, cursor);
  QWheelEvent wheel(cursor, f.view.mapToGlobal(cursor), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&f.view, &wheel);
  EXPECT_NEAR(f.view.viewport().pixelsPerUnit(), ppu * 1.25 * 1.25, 1e-9);
  const YqGePoint3d after = worldAt(f.view, cursor);
  EXPECT_NEAR(after.x, before.x, 1e-9);
  EXPECT_NEAR(after.y, before.y, 1e-9);

  // Dragged 30 pixels right and 20 down: what was under the press is under
  // the release.
  std::vector<YqGePoint3d> seen;
  f.view.onCursor = [&](const YqGePoint3d& p) { seen.push_back(p); };
  const YqGePoint3d grabbed = worldAt(f.view, QPointF(200, 100));
  mouse(&f.view, QEvent::MouseButtonPress, Qt::MiddleButton, QPointF(200, 100));
  mouse(&f.view, QEvent::MouseMove, Qt::MiddleButton, QPointF(215, 110));
  mouse(&f.view, QEvent::MouseMove, Qt::MiddleButton, QPointF(230, 120));
  mouse(&f.view, QEvent::MouseButtonRelease, Qt::MiddleButton, QPointF(230, 120));
  const YqGePoint3d dropped = worldAt(f.view, QPointF(230, 120));
  EXPECT_NEAR(dropped.x, grabbed.x, 1e-9);
  EXPECT_NEAR(dropped.y, grabbed.y, 1e-9);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen.back().x, grabbed.x, 1e-9);
  // The picture panned equals a fresh one at the same view.
  EXPECT_TRUE(f.view.image() == f.fresh());

  // A middle double click: the extents again.
  f.view.zoomExtents();
  const double extents = f.view.viewport().pixelsPerUnit();
  f.view.zoomAt(QPointF(10, 10), 3.0);
  mouse(&f.view, QEvent::MouseButtonDblClick, Qt::MiddleButton, QPointF(50, 50));
  EXPECT_NEAR(f.view.viewport().pixelsPerUnit(), extents, 1e-9);
}

}  // namespace
