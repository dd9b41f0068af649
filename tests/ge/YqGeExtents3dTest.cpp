// Axis-aligned boxes: validity, growth, transforms and containment.
#include <numbers>

#include "GeExpect.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The first point sets both corners to itself; each later point widens only the axes it falls
// outside, so (-1, 5, 3) lowers min x from 1 to -1 and raises max y from 2 to 5 while z stays at
// 3.
TEST(YqGeExtents3d, DefaultIsInvalidAndTheFirstPointMakesABox) {
  YqGeExtents3d ext;
  EXPECT_FALSE(ext.isValid());
  ext.addPoint({1, 2, 3});
  EXPECT_TRUE(ext.isValid());
  EXPECT_EQ(ext.minPoint(), YqGePoint3d(1, 2, 3));
  EXPECT_EQ(ext.maxPoint(), YqGePoint3d(1, 2, 3));
  ext.addPoint({-1, 5, 3});
  EXPECT_EQ(ext.minPoint(), YqGePoint3d(-1, 2, 3));
  EXPECT_EQ(ext.maxPoint(), YqGePoint3d(1, 5, 3));
  ext.reset();
  EXPECT_FALSE(ext.isValid());
  // YqDbExtents takes the same two-corner constructor and reports a valid box for ordered corners.
  YqDbExtents alias(YqGePoint3d(0, 0, 0), YqGePoint3d(1, 1, 1));
  EXPECT_TRUE(alias.isValid());
}

TEST(YqGeExtents3d, SetRefusesUnorderedCorners) {
  YqGeExtents3d ext({0, 0, 0}, {1, 1, 1});
  EXPECT_EQ(ext.set({0, 0, 0}, {2, 3, 4}), Yqx::eOk);
  EXPECT_EQ(ext.maxPoint(), YqGePoint3d(2, 3, 4));
  // A minimum y of 5 above a maximum y of 3 is refused, and so is a NaN coordinate; both refusals
  // leave the previous corners (0,0,0)-(2,3,4) in place.
  EXPECT_EQ(ext.set({0, 5, 0}, {2, 3, 4}), Yqx::eInvalidExtents);
  EXPECT_EQ(ext.set({0, std::nan(""), 0}, {2, 3, 4}), Yqx::eInvalidExtents);
  EXPECT_EQ(ext.minPoint(), YqGePoint3d(0, 0, 0));
  EXPECT_EQ(ext.maxPoint(), YqGePoint3d(2, 3, 4));
  // Unordered corners given to the constructor give an invalid box rather than being swapped into
  // order.
  EXPECT_FALSE(YqGeExtents3d({1, 0, 0}, {0, 1, 1}).isValid());
}

TEST(YqGeExtents3d, AddExtIgnoresInvalidBoxes) {
  YqGeExtents3d a({0, 0, 0}, {1, 1, 1});
  // Merging an invalid box changes nothing; a valid one widens each axis separately, taking min x
  // -1 and max y 3 from the added box and keeping the rest.
  a.addExt(YqGeExtents3d());
  EXPECT_EXTENTS_NEAR(a, YqGePoint3d(0, 0, 0), YqGePoint3d(1, 1, 1), 0.0);
  a.addExt(YqGeExtents3d({-1, 0.5, 0}, {0.5, 3, 0.5}));
  EXPECT_EXTENTS_NEAR(a, YqGePoint3d(-1, 0, 0), YqGePoint3d(1, 3, 1), 0.0);
  YqGeExtents3d empty;
  // An invalid receiver takes over the added box whole.
  empty.addExt(a);
  EXPECT_TRUE(empty.isEqualTo(a));
  empty.addPoint({std::nan(""), 0, 0});  // NaN coordinates add nothing
  EXPECT_TRUE(empty.isEqualTo(a));
}

TEST(YqGeExtents3d, ExpandBy) {
  YqGeExtents3d a({0, 0, 0}, {1, 1, 1});
  // A vector moves only the side its component points to: +2 raises max x from 1 to 3, -3 lowers
  // min y from 0 to -3, and the zero z component leaves z alone.
  a.expandBy(YqGeVector3d(2, -3, 0));
  EXPECT_EXTENTS_NEAR(a, YqGePoint3d(0, -3, 0), YqGePoint3d(3, 1, 1), 0.0);
  a.expandBy(0.5);
  EXPECT_EXTENTS_NEAR(a, YqGePoint3d(-0.5, -3.5, -0.5), YqGePoint3d(3.5, 1.5, 1.5), 0.0);
  // Shrinking by 2 on each side turns x -0.5..3.5 into 1.5..1.5 and z -0.5..1.5 into 1.5..-0.5, so
  // the inverted z range makes the box invalid.
  a.expandBy(-2.0);
  EXPECT_FALSE(a.isValid());
  YqGeExtents3d invalid;
  invalid.expandBy(1.0);
  EXPECT_FALSE(invalid.isValid());
}

TEST(YqGeExtents3d, TransformByTakesTheBoxOfTheEightCorners) {
  YqGeExtents3d a({0, 0, 0}, {1, 1, 2});
  // After a 45 degree turn about Z, corner (1,0) goes to (h,h), (0,1) to (-h,h) and (1,1) to
  // (0,2h), so x spans -h..h and y spans 0..2h, with z untouched.
  a.transformBy(YqGeMatrix3d::rotation(kPi / 4, YqGeVector3d::kZAxis));
  const double h = std::sqrt(0.5);
  EXPECT_EXTENTS_NEAR(a, YqGePoint3d(-h, 0, 0), YqGePoint3d(h, 2 * h, 2), 1e-15);

  YqGeExtents3d b({0, 0, 0}, {1, 2, 3});
  // Scaling applies first, so corner (1,2,3) becomes (2,4,6) before the far translation; every
  // step is exact, hence the zero tolerance.
  b.transformBy(YqGeMatrix3d::translation({5e5, 3.5e6, 0}) * YqGeMatrix3d::scaling(2.0));
  EXPECT_EXTENTS_NEAR(b, YqGePoint3d(5e5, 3.5e6, 0), YqGePoint3d(5e5 + 2, 3.5e6 + 4, 6), 0.0);

  // A mirroring swaps the sides; the box stays ordered.
  YqGeExtents3d c({1, 2, 3}, {4, 5, 6});
  // Reflecting in the plane x = 0 sends x 1..4 to -1..-4, which comes back reordered as -4..-1.
  c.transformBy(YqGeMatrix3d::mirroring(YqGePoint3d::kOrigin, YqGeVector3d::kXAxis));
  EXPECT_EXTENTS_NEAR(c, YqGePoint3d(-4, 2, 3), YqGePoint3d(-1, 5, 6), 0.0);

  YqGeExtents3d invalid;
  invalid.transformBy(YqGeMatrix3d::translation({1, 1, 1}));
  EXPECT_FALSE(invalid.isValid());
}

TEST(YqGeExtents3d, ContainsAndIntersects) {
  const YqGeExtents3d box({0, 0, 0}, {10, 10, 10});
  EXPECT_TRUE(box.contains(YqGePoint3d(5, 5, 5)));
  EXPECT_TRUE(box.contains(YqGePoint3d(10, 0, 5)));            // boundary
  EXPECT_TRUE(box.contains(YqGePoint3d(10 + 5e-11, 0, 5)));    // within tolerance
  // The default tolerance admits 5e-11 past a face but not 1e-9.
  EXPECT_FALSE(box.contains(YqGePoint3d(10 + 1e-9, 0, 5)));
  EXPECT_FALSE(box.contains(YqGePoint3d(5, -1, 5)));
  EXPECT_FALSE(YqGeExtents3d().contains(YqGePoint3d(0, 0, 0)));

  // A box counts as contained when it touches the face at 10; reaching 11 is outside.
  EXPECT_TRUE(box.contains(YqGeExtents3d({1, 1, 1}, {10, 9, 9})));
  EXPECT_FALSE(box.contains(YqGeExtents3d({1, 1, 1}, {11, 9, 9})));
  EXPECT_FALSE(box.contains(YqGeExtents3d()));

  EXPECT_TRUE(box.intersects(YqGeExtents3d({5, 5, 5}, {20, 20, 20})));
  EXPECT_TRUE(box.intersects(YqGeExtents3d({10, 0, 0}, {20, 10, 10})));  // touching
  // A gap of 0.5 along x, or a separation along z alone, is enough to rule out intersection.
  EXPECT_FALSE(box.intersects(YqGeExtents3d({10.5, 0, 0}, {20, 10, 10})));
  EXPECT_FALSE(box.intersects(YqGeExtents3d({0, 0, 11}, {1, 1, 12})));
  EXPECT_FALSE(box.intersects(YqGeExtents3d()));
  // An enclosing box intersects even though none of its corners lies inside.
  EXPECT_TRUE(box.intersects(YqGeExtents3d({-5, -5, -5}, {20, 20, 20})));  // enclosing

  EXPECT_EQ(box.center(), YqGePoint3d(5, 5, 5));
  EXPECT_EQ(box.diagonal(), YqGeVector3d(10, 10, 10));
}

}  // namespace
