// The editor's temporary vectors draw through the drawable interface.
#include <gtest/gtest.h>

#include "YqEdDisplay.h"
#include "YqEdTransientGraphics.h"
#include "YqGiRecorder.h"

namespace {

TEST(YqEdTransientGraphics, DrawsEveryVectorInItsColourUntilARedraw) {
  yqedRedraw(nullptr, 0);
  yqedGrDraw({0, 0, 0}, {10, 0, 0}, 1, 0);
  yqedGrDraw({0, 0, 0}, {0, 5, 0}, -3, 1);  // XOR ink, highlighted
  yqedGrDraw({1, 1, 0}, {2, 2, 0}, 0, 0);

  YqEdTransientGraphics transients;
  EXPECT_FALSE(transients.isPersistent());
  EXPECT_TRUE(transients.id().isNull());
  YqGiRecorder rec;
  rec.draw(&transients);
  struct Want {
    int color;
    int weight;
    YqGePoint3d to;
  };
  const Want want[] = {{1, -3, {10, 0, 0}}, {3, 50, {0, 5, 0}}, {7, -3, {2, 2, 0}}};
  ASSERT_EQ(rec.primitives().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    const YqGiPrimitive& p = rec.primitives()[i];
    EXPECT_EQ(p.kind, YqGiPrimitive::kPolyline);
    EXPECT_EQ(p.colorIndex, want[i].color) << i;
    EXPECT_EQ(p.lineWeight, want[i].weight) << i;
    EXPECT_TRUE(p.points[1].isEqualTo(want[i].to)) << i;
    EXPECT_TRUE(p.drawable.isNull());
  }

  yqedRedraw(nullptr, 0);
  YqGiRecorder after;
  after.draw(&transients);
  EXPECT_TRUE(after.primitives().empty());
}

}  // namespace
