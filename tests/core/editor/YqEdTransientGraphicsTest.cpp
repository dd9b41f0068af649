// The editor's temporary vectors draw through the drawable interface; the
// list of transient drawables a view draws over the drawing.
#include <gtest/gtest.h>

#include "YqEdDisplay.h"
#include "YqEdTransientGraphics.h"
#include "YqGiRecorder.h"

#include <vector>

namespace {

TEST(YqEdTransientGraphics, DrawsEveryVectorInItsColourUntilARedraw) {
  // Clears vectors left over from earlier tests so exactly these three are recorded.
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
  // Colour 1 stays 1, the XOR ink -3 draws as 3, and 0 draws as 7. The weight is -3 except for the
  // highlighted vector, which gets 50.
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

  // A redraw drops the vectors, so the same drawable then records nothing.
  yqedRedraw(nullptr, 0);
  YqGiRecorder after;
  after.draw(&transients);
  EXPECT_TRUE(after.primitives().empty());
}

// A minimal drawable whose persistence is chosen in the constructor; it has no id and no stub and
// draws nothing.
class Drawable : public YqGiDrawable {
 public:
  explicit Drawable(bool persistent = false) : m_persistent(persistent) {}
  bool isPersistent() const override { return m_persistent; }
  YqDbObjectId id() const override { return {}; }
  YqDbStub* getStub() const override { return nullptr; }

 protected:
  uint32_t subSetAttributes(YqGiDrawableTraits*) override { return kDrawableNone; }
  bool subWorldDraw(YqGiWorldDraw*) override { return true; }

 private:
  bool m_persistent;
};

TEST(YqEdTransients, AreListedInOrderUntilRemovedAndOutliveARedraw) {
  int heard = 0;
  // heard counts display notifications: only the two accepted additions and the one real removal
  // raise it.
  yqedSetDisplayListener([&heard] { ++heard; });
  Drawable a, b, persistent(true);
  yqedAddTransient(&a);
  yqedAddTransient(&b);
  yqedAddTransient(&a);           // listed already
  yqedAddTransient(nullptr);      // refused
  yqedAddTransient(&persistent);  // a database's: refused
  EXPECT_EQ(yqedTransients(), (std::vector<YqGiDrawable*>{&a, &b}));
  EXPECT_EQ(heard, 2);

  yqedGrDraw({0, 0, 0}, {1, 1, 0}, 1, 0);
  yqedRedraw(nullptr, 0);  // the vectors go, the transients stay
  EXPECT_TRUE(yqedGrVectors().empty());
  EXPECT_EQ(yqedTransients(), (std::vector<YqGiDrawable*>{&a, &b}));

  heard = 0;
  yqedRemoveTransient(&a);
  yqedRemoveTransient(&a);  // not listed any more
  EXPECT_EQ(yqedTransients(), std::vector<YqGiDrawable*>{&b});
  EXPECT_EQ(heard, 1);
  yqedRemoveTransient(&b);
  EXPECT_TRUE(yqedTransients().empty());
  // Clears the listener because its lambda captures the local heard, which goes out of scope when
  // the test ends.
  yqedSetDisplayListener(nullptr);
}

}  // namespace
