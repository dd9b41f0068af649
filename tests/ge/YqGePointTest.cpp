// Point arithmetic, distances, tolerance comparisons and transforms.
#include <numbers>

#include "GeExpect.h"
#include "YqGeMatrix3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

TEST(YqGePoint3d, ArithmeticWithVectors) {
  const YqGePoint3d p(1, 2, 3);
  const YqGeVector3d v(10, 20, 30);
  EXPECT_EQ(YqGePoint3d(), YqGePoint3d::kOrigin);
  EXPECT_EQ(p + v, YqGePoint3d(11, 22, 33));
  EXPECT_EQ(p - v, YqGePoint3d(-9, -18, -27));
  // Subtracting two points gives a vector.
  EXPECT_EQ((p + v) - p, v);
  EXPECT_EQ(p * 2.0, YqGePoint3d(2, 4, 6));
  EXPECT_EQ(p / 2.0, YqGePoint3d(0.5, 1, 1.5));
  EXPECT_EQ(p.asVector(), YqGeVector3d(1, 2, 3));
  YqGePoint3d q = p;
  q += v;
  q -= YqGeVector3d(1, 1, 1);
  EXPECT_EQ(q, YqGePoint3d(10, 21, 32));
  // Index 2 is writable and refers to z.
  q[2] = 0;
  EXPECT_EQ(q.z, 0.0);
  // The 2D constructor takes z separately; convert2d drops z.
  EXPECT_EQ(YqGePoint3d(YqGePoint2d(5, 6), 7), YqGePoint3d(5, 6, 7));
  EXPECT_EQ(YqGePoint3d(5, 6, 7).convert2d(), YqGePoint2d(5, 6));
}

TEST(YqGePoint3d, DistanceAndTolerantEquality) {
  const YqGePoint3d p(1, 2, 3);
  // The offset (3,4,0) gives a 3-4-5 triangle.
  EXPECT_EQ(p.distanceTo(YqGePoint3d(4, 6, 3)), 5.0);
  // Under the default tolerance 5e-11 counts as equal but 5e-10 does not; an explicit YqGeTol
  // accepts 5e-10, and == stays exact.
  EXPECT_TRUE(p.isEqualTo(YqGePoint3d(1, 2, 3 + 5e-11)));
  EXPECT_FALSE(p.isEqualTo(YqGePoint3d(1, 2, 3 + 5e-10)));
  EXPECT_TRUE(p.isEqualTo(YqGePoint3d(1, 2, 3 + 5e-10), YqGeTol(1e-9, 1e-10)));
  EXPECT_FALSE(p == YqGePoint3d(1, 2, 3 + 5e-11));
  EXPECT_TRUE(p != YqGePoint3d(1, 2, 3 + 5e-11));
}

TEST(YqGePoint3d, RotateAndScaleAboutAPoint) {
  const YqGePoint3d center(5e5, 3.5e6, 10);
  YqGePoint3d p = center + YqGeVector3d(3, 0, 0);
  // A quarter turn about the far center sends the offset (3,0,0) to (0,3,0); scaling by 2 about
  // the same center then doubles that offset.
  p.rotateBy(kPi / 2, YqGeVector3d::kZAxis, center);
  EXPECT_GE_NEAR(p, center + YqGeVector3d(0, 3, 0), 1e-9);
  p.scaleBy(2.0, center);
  EXPECT_GE_NEAR(p, center + YqGeVector3d(0, 6, 0), 1e-9);
}

TEST(YqGePoint3d, TransformAppliesTranslation) {
  const YqGeMatrix3d m =
      YqGeMatrix3d::translation({100, 200, 300}) * YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis);
  // The rotation acts first, (1,0,7) to (0,1,7), then the translation gives (100,201,307);
  // transformBy returns the point, so the call can be compared directly.
  EXPECT_GE_NEAR(YqGePoint3d(1, 0, 7).transformBy(m), YqGePoint3d(100, 201, 307), 1e-13);
  EXPECT_GE_NEAR(m * YqGePoint3d(0, 0, 0), YqGePoint3d(100, 200, 300), 0.0);
}

TEST(YqGePoint2d, ArithmeticRotationAndTransform) {
  const YqGePoint2d p(1, 2);
  EXPECT_EQ(YqGePoint2d(), YqGePoint2d::kOrigin);
  EXPECT_EQ(p + YqGeVector2d(1, 1), YqGePoint2d(2, 3));
  EXPECT_EQ(p - YqGePoint2d(4, 6), YqGeVector2d(-3, -4));
  EXPECT_EQ(p.distanceTo(YqGePoint2d(4, 6)), 5.0);
  EXPECT_TRUE(p.isEqualTo(YqGePoint2d(1 + 5e-11, 2)));
  EXPECT_FALSE(p.isEqualTo(YqGePoint2d(1 + 5e-10, 2)));
  YqGePoint2d q(3, 2);
  // q lies 2 along x from p; a quarter turn puts the offset at (0,2), giving (1,4); halving it
  // gives (1,3).
  q.rotateBy(kPi / 2, p);
  EXPECT_GE_NEAR(q, YqGePoint2d(1, 4), 1e-15);
  q.scaleBy(0.5, p);
  EXPECT_GE_NEAR(q, YqGePoint2d(1, 3), 1e-15);
  const YqGeMatrix3d m = YqGeMatrix3d::translation({10, 20, 30});
  // A 2D point takes only the x and y of the translation.
  EXPECT_EQ(YqGePoint2d(p).transformBy(m), YqGePoint2d(11, 22));
}

}  // namespace
