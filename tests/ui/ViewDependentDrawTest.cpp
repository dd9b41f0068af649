// An entity drawn by the view at a size in pixels (as the find marks are: a
// drawable answering kDrawableViewDependentViewportDraw, drawing nothing in
// worldDraw) in the drawing view off screen, which is what yqhost --png
// paints through: its 15-pixel square keeps its size at every zoom, is never
// a dot, is found again after a zoom and a pan, and is painted again when it
// is moved or erased. Its extents are its anchor point, as the view expects
// of such an entity.
#include <QImage>
#include <cmath>

#include "UiTestSupport.h"
#include "YqDbLine.h"
#include "YqGiViewport.h"
#include "YqTestDrawing.h"
#include "YqUiDrawingView.h"

namespace {

using uitest::PixelSquare;
constexpr int kSide = PixelSquare::kSide;
const QColor kMagenta(255, 0, 255);

// The application before the view.
struct QtFirst {
  QtFirst() { uitest::ensureApp(); }
};

struct Fixture : QtFirst {
  yqtest::YqTestDrawing d;
  YqUiDrawingView view;
  YqDbObjectId square;

  void build() {
    square = d.add("square", new PixelSquare({200, 150, 0}), d.model());
    YqDbObjectPointer<YqDbEntity> e(square, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->setColorIndex(6);
    e->close();
    view.resize(400, 300);
    view.setDatabase(&d.db());
  }
  // Zooms to ppu pixels a unit with world (200,150) at pixel (200.4, 149.6):
  // the square's edges fall inside pixels, so a picture painted in parts
  // and one painted whole agree to the pixel.
  void zoom(double ppu) {
    const double hw = 200.0 / ppu, hh = 150.0 / ppu, cx = 200 - 0.4 / ppu, cy = 150 - 0.4 / ppu;
    view.zoomWindow({cx - hw, cy - hh}, {cx + hw, cy + hh});
  }
  // The picture a fresh view (as yqhost --png makes one) paints here.
  QImage fresh() { return uitest::freshPicture(view, &d.db()); }
  QPoint pixelOf(const YqGePoint3d& world) const {
    YqGePoint2d p;
    view.viewport().toPixel(world, p);
    return QPoint(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
  }
};

using uitest::difference;

// The square at the anchor's pixel (200.4, 149.6): kSide pixels each way,
// nothing of it elsewhere.
void expectSquareAt(const QImage& img, QPoint at) {
  const QRect square(at.x(), at.y() - kSide, kSide + 1, kSide + 1);
  EXPECT_GE(uitest::countColour(img, square, kMagenta, 0), kSide * kSide);
  EXPECT_EQ(uitest::countColour(img, img.rect(), kMagenta, 0),
            uitest::countColour(img, square, kMagenta, 0));
  EXPECT_LE(uitest::countColour(img, img.rect(), kMagenta, 0), (kSide + 1) * (kSide + 1));
}

TEST(ViewDependentDraw, KeepsItsPixelSizeAtEveryZoomAndIsNoDot) {
  Fixture f;
  f.build();
  for (double ppu : {1.0, 8.0, 0.001}) {
    SCOPED_TRACE(ppu);
    f.zoom(ppu);
    const QImage img = f.view.image().copy();
    expectSquareAt(img, f.pixelOf({200, 150, 0}));
    EXPECT_EQ(f.view.lastRepaint().dots, 0u);
    EXPECT_EQ(difference(img, f.fresh()), "0 pixels differ");
  }
}

// The view's index learns that the square draws by the view without
// drawing it (there is no view to draw it in); the picture draws it once,
// and once again after it moved.
TEST(ViewDependentDraw, IsDrawnOncePerPictureAndNeverForTheIndex) {
  Fixture f;
  const int before = PixelSquare::viewportDraws;
  f.build();
  f.zoom(2.0);
  EXPECT_EQ(PixelSquare::viewportDraws, before);
  f.view.image();
  EXPECT_EQ(PixelSquare::viewportDraws, before + 1);
  {
    YqDbObjectPointer<YqDbEntity> e(f.square, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->transformBy(YqGeMatrix3d::translation(YqGeVector3d(-40, -30, 0)));
  }
  f.view.applyEdits();
  EXPECT_EQ(PixelSquare::viewportDraws, before + 2);
  EXPECT_EQ(difference(f.view.image(), f.fresh()), "0 pixels differ");
}

// Pans leave the anchor outside the strips they paint while the square
// reaches into them; a move and an erasure paint the old and new places.
TEST(ViewDependentDraw, PansAndEditsPaintWhatAFullRedrawPaints) {
  Fixture f;
  f.build();
  f.zoom(2.0);
  f.view.image();
  struct Step {
    const char* what;
    int dx, dy;
    enum { kPan, kMove, kErase } action;
  };
  // The anchor at the centre (200,150); the square right of it and up.
  for (const Step& s : {Step{"cut by the right edge", 195, 0, Step::kPan},
                        Step{"back into a strip of 30", -30, 0, Step::kPan},
                        Step{"cut by the top edge", 0, -140, Step::kPan},
                        Step{"down into a strip of 30", 0, 30, Step::kPan},
                        Step{"move it", 0, 0, Step::kMove}, Step{"erase it", 0, 0, Step::kErase}}) {
    SCOPED_TRACE(s.what);
    if (s.action == Step::kPan) {
      f.view.panBy(s.dx, s.dy);
    } else {
      YqDbObjectPointer<YqDbEntity> e(f.square, YqDb::kForWrite);
      ASSERT_TRUE(e);
      if (s.action == Step::kMove)
        e->transformBy(YqGeMatrix3d::translation(YqGeVector3d(-40, -30, 0)));
      else
        e->erase();
    }
    f.view.applyEdits();
    const QImage kept = f.view.image().copy();
    EXPECT_EQ(difference(kept, f.fresh()), "0 pixels differ");
    const int painted = uitest::countColour(kept, kept.rect(), kMagenta, 0);
    if (s.action == Step::kErase)
      EXPECT_EQ(painted, 0);
    else
      EXPECT_GT(painted, 0);
  }
}

}  // namespace

namespace {

// A click where such an entity stands takes the object under it, never the
// entity itself (a search's mark stands on what the click means).
TEST(ViewDependentDraw, APickTakesTheObjectUnderItNotIt) {
  Fixture f;
  f.build();
  const YqDbObjectId line = f.d.add("line", new YqDbLine({190, 149.5, 0}, {210, 149.5, 0}), f.d.model());
  f.zoom(2.0);
  f.view.image();
  const YqUiBox aperture{199, 149, 201, 151};
  EXPECT_EQ(f.view.scene()->pickAt(f.d.model(), aperture), line);
  const YqUiBox onlySquare{199.8, 149.8, 200.2, 150.2};  // holds the anchor alone
  EXPECT_TRUE(f.view.scene()->pickAt(f.d.model(), onlySquare).isNull());
}

}  // namespace
