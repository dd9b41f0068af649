// A mark's pin keeps its size in pixels at every zoom, stands on its anchor,
// and leaves the traits as it found them.
#include <gtest/gtest.h>

#include "YqDbFindMark.h"
#include "YqGiRecorder.h"
#include "YqGiViewport.h"

namespace {

TEST(YqDbMarkDraw, PinIsFifteenPixelsAtEveryZoom) {
  for (double pixelsPerUnit : {0.5, 4.0, 200.0}) {
    YqDbFindMark mark;
    ASSERT_EQ(mark.setAnchor({100, 50, 7}), Yqx::eOk);
    YqGiRecorder rec;
    rec.setViewport(YqGiViewport({100, 50}, pixelsPerUnit, 800, 600));
    rec.draw(&mark);
    const double r = 15.0 / pixelsPerUnit;
    EXPECT_NEAR(mark.symbolRadius(), r, 1e-9 * r);
    ASSERT_EQ(rec.primitives().size(), 2u) << "circle and triangle; no label without a style";
    const YqGiPrimitive& circle = rec.primitives()[0];
    const YqGiPrimitive& triangle = rec.primitives()[1];
    EXPECT_EQ(circle.points.size(), 50u);
    // A circle of radius r two radii above the anchor, at z = 0.
    const YqGePoint3d centre(100, 50 + 2 * r, 0);
    for (const YqGePoint3d& p : circle.points) EXPECT_NEAR(p.distanceTo(centre), r, 1e-9 * r);
    ASSERT_EQ(triangle.points.size(), 3u);
    EXPECT_TRUE(triangle.points[2].isEqualTo({100, 50, 0}));
    for (const YqGiPrimitive* p : {&circle, &triangle}) {
      EXPECT_TRUE(p->filled);
      EXPECT_EQ(p->lineWeight, 0);
      EXPECT_EQ(p->colorIndex, 1);  // marks are red
    }
  }
}

}  // namespace
