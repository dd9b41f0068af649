// Vector arithmetic, normalization and the tolerance-based predicates.
#include <numbers>

#include "GeExpect.h"
#include "YqGeMatrix3d.h"

namespace {

// Shared by the rotation tests below, where a quarter or a third of a turn must land within 1e-15
// of the exact axis.
constexpr double kPi = std::numbers::pi;

TEST(YqGeTol, DefaultsAndGlobalTolerance) {
  const YqGeTol tol;
  EXPECT_EQ(tol.equalPoint(), 1e-10);
  EXPECT_EQ(tol.equalVector(), 1e-10);
  // The global tolerance starts at the same 1e-10 as a default-constructed one, and later tests
  // rely on it: 1e-11 falls within it, 1e-9 does not.
  EXPECT_EQ(YqGeContext::gTol.equalPoint(), 1e-10);
  EXPECT_EQ(YqGeContext::gTol.equalVector(), 1e-10);
  // A negative vector tolerance reads back as its magnitude, so -1e-4 gives equalVector() 1e-4.
  YqGeTol custom(1e-3, -1e-4);
  EXPECT_EQ(custom.equalPoint(), 1e-3);
  EXPECT_EQ(custom.equalVector(), 1e-4);
}

TEST(YqGeVector3d, ArithmeticAndProducts) {
  const YqGeVector3d a(1, 2, 3);
  const YqGeVector3d b(-4, 5, 0.5);
  EXPECT_EQ(a + b, YqGeVector3d(-3, 7, 3.5));
  EXPECT_EQ(a - b, YqGeVector3d(5, -3, 2.5));
  EXPECT_EQ(a * 2.0, YqGeVector3d(2, 4, 6));
  EXPECT_EQ(2.0 * a, a * 2.0);
  EXPECT_EQ(a / 2.0, YqGeVector3d(0.5, 1, 1.5));
  EXPECT_EQ(-a, YqGeVector3d(-1, -2, -3));
  // Each product here is exact in double: -4 + 10 + 1.5 = 7.5, so exact equality is fair.
  EXPECT_EQ(a.dotProduct(b), -4 + 10 + 1.5);
  EXPECT_EQ(YqGeVector3d::kXAxis.crossProduct(YqGeVector3d::kYAxis), YqGeVector3d::kZAxis);
  EXPECT_EQ(YqGeVector3d::kYAxis.crossProduct(YqGeVector3d::kZAxis), YqGeVector3d::kXAxis);
  // a×b = (2·0.5−3·5, 3·(−4)−1·0.5, 1·5−2·(−4)) = (−14, −12.5, 13). Its dot with a is −14−25+39
  // and with b is 56−62.5+6.5, both exactly zero.
  const YqGeVector3d c = a.crossProduct(b);
  EXPECT_EQ(c.dotProduct(a), 0.0);
  EXPECT_EQ(c.dotProduct(b), 0.0);
  // 1 + 4 + 9 = 14, with no square root, so the result is exact.
  EXPECT_EQ(a.lengthSqrd(), 14.0);
  EXPECT_DOUBLE_EQ(a.length(), std::sqrt(14.0));
  EXPECT_EQ(a[0], 1.0);
  EXPECT_EQ(a[1], 2.0);
  EXPECT_EQ(a[2], 3.0);
  YqGeVector3d d = a;
  // The non-const operator[] gives a writable component, and writing it leaves a unchanged.
  d[1] = 7.0;
  EXPECT_EQ(d, YqGeVector3d(1, 7, 3));
  EXPECT_NE(d, a);
}

TEST(YqGeVector3d, ConvertsToAndFrom2d) {
  const YqGeVector3d v(YqGeVector2d(3, 4), 5);
  EXPECT_EQ(v, YqGeVector3d(3, 4, 5));
  EXPECT_EQ(v.convert2d(), YqGeVector2d(3, 4));
  // Without a z, the 2D-to-3D constructor sets z to zero.
  EXPECT_EQ(YqGeVector3d(YqGeVector2d(3, 4)).z, 0.0);
}

TEST(YqGeVector3d, NormalIsUnitAtAnyScaleAndZeroForZero) {
  // A zero tolerance keeps the 1e-200 vectors below from counting as zero-length, which they would
  // under gTol's 1e-10.
  const YqGeTol exact(0, 0);
  // A 3-4-12 vector has length 13, so its unit vector has rational components.
  EXPECT_GE_NEAR(YqGeVector3d(3, 4, 12).normal(), YqGeVector3d(3, 4, 12) / 13.0, 1e-16);
  // Squaring these components would underflow or overflow.
  EXPECT_GE_NEAR(YqGeVector3d(1e-200, 2e-200, -2e-200).normal(exact), YqGeVector3d(1, 2, -2) / 3.0, 1e-16);
  EXPECT_GE_NEAR(YqGeVector3d(1e200, -1e200, 1e200).normal(), YqGeVector3d(1, -1, 1) / std::sqrt(3.0),
                 1e-16);
  // The 2D version scales the same way: 3e-200 and -4e-200 give the 3-4-5 unit vector (0.6, -0.8).
  EXPECT_GE_NEAR(YqGeVector2d(3e-200, -4e-200).normal(exact), YqGeVector2d(0.6, -0.8), 1e-16);
  // The zero vector normalizes to zero rather than to a division by its zero length.
  EXPECT_EQ(YqGeVector3d().normal(), YqGeVector3d());
  EXPECT_EQ(YqGeVector3d(1e-11, 0, 0).normal(), YqGeVector3d());  // within gTol of zero
  YqGeVector3d v(0, 0, -7);
  // normalize() changes the vector in place: (0, 0, -7) becomes (0, 0, -1).
  v.normalize();
  EXPECT_EQ(v, YqGeVector3d(0, 0, -1));
}

// One pair of vectors with the expected answers of the three predicates, tested in 3D and, where
// both z are zero, in 2D.
struct RelationCase {
  YqGeVector3d a;
  YqGeVector3d b;
  bool parallel;
  bool codirectional;
  bool perpendicular;
};

TEST(YqGeVector3d, ParallelCodirectionalPerpendicular) {
  // Deviations of 1e-12 stay within the 1e-10 tolerance and 1e-8 falls outside it. A zero vector
  // on either side is neither parallel nor perpendicular.
  const RelationCase cases[] = {
      {{1, 2, 3}, {2, 4, 6}, true, true, false},
      {{1, 2, 3}, {-0.5, -1, -1.5}, true, false, false},
      {{1, 0, 0}, {1, 1e-12, 0}, true, true, false},
      {{1, 0, 0}, {1, 1e-8, 0}, false, false, false},
      {{1, 0, 0}, {0, 5, 5}, false, false, true},
      {{1, 0, 0}, {1e-12, 1, 0}, false, false, true},
      {{0, 0, 0}, {1, 0, 0}, false, false, false},
      {{1, 0, 0}, {0, 0, 0}, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(getest::str(c.a) + " vs " + getest::str(c.b));
    EXPECT_EQ(c.a.isParallelTo(c.b), c.parallel);
    EXPECT_EQ(c.a.isCodirectionalTo(c.b), c.codirectional);
    EXPECT_EQ(c.a.isPerpendicularTo(c.b), c.perpendicular);
    const YqGeVector2d a2 = c.a.convert2d();
    const YqGeVector2d b2 = c.b.convert2d();
    // The 2D predicates are checked only when dropping z loses nothing. {0,5,5} projects to (0,5),
    // for example, which would change nothing here but is not the same vector.
    if (c.a.z == 0 && c.b.z == 0) {
      EXPECT_EQ(a2.isParallelTo(b2), c.parallel);
      EXPECT_EQ(a2.isCodirectionalTo(b2), c.codirectional);
      EXPECT_EQ(a2.isPerpendicularTo(b2), c.perpendicular);
    }
  }
}

TEST(YqGeVector3d, ZeroUnitAndEqualityUseTheTolerance) {
  EXPECT_TRUE(YqGeVector3d(1e-11, 0, 0).isZeroLength());
  EXPECT_FALSE(YqGeVector3d(1e-9, 0, 0).isZeroLength());
  // The second tolerance argument decides zero length: with 1e-8, a length of 1e-9 is zero.
  EXPECT_TRUE(YqGeVector3d(1e-9, 0, 0).isZeroLength(YqGeTol(0, 1e-8)));
  EXPECT_TRUE(YqGeVector3d(0, 1 + 1e-11, 0).isUnitLength());
  EXPECT_FALSE(YqGeVector3d(0, 1 + 1e-9, 0).isUnitLength());
  // The components differ by 5e-11, within the 1e-10 tolerance; 5e-10 is not.
  EXPECT_TRUE(YqGeVector3d(1, 2, 3).isEqualTo(YqGeVector3d(1, 2, 3 + 5e-11)));
  EXPECT_FALSE(YqGeVector3d(1, 2, 3).isEqualTo(YqGeVector3d(1, 2, 3 + 5e-10)));
}

TEST(YqGeVector3d, PerpVectorIsTheArbitraryAxisX) {
  // The tolerance is zero, so ±Z must give exactly ±X.
  EXPECT_GE_NEAR(YqGeVector3d(0, 0, 1).perpVector(), YqGeVector3d(1, 0, 0), 0.0);
  EXPECT_GE_NEAR(YqGeVector3d(0, 0, -1).perpVector(), YqGeVector3d(-1, 0, 0), 0.0);
  // The zero vector has no perpendicular direction of its own, so it gets the X axis.
  EXPECT_EQ(YqGeVector3d().perpVector(), YqGeVector3d::kXAxis);
  for (const YqGeVector3d& v : {YqGeVector3d(1, 0, 0), YqGeVector3d(0.01, 0.01, 1),
                                YqGeVector3d(-3, 4, 0.2), YqGeVector3d(1e-7, -1e-7, -1e-6)}) {
    const YqGeVector3d p = v.perpVector();
    EXPECT_NEAR(p.length(), 1.0, 1e-15) << getest::str(v);
    // The dot is taken with v's unit vector, so 1e-15 is a fair bound even for v of length about
    // 1e-6.
    EXPECT_NEAR(p.dotProduct(v.normal()), 0.0, 1e-15) << getest::str(v);
  }
}

TEST(YqGeVector3d, RotateByFollowsTheRightHandRule) {
  YqGeVector3d v = YqGeVector3d::kXAxis;
  // A positive quarter turn about +Z takes X to Y.
  v.rotateBy(kPi / 2, YqGeVector3d::kZAxis);
  EXPECT_GE_NEAR(v, YqGeVector3d(0, 1, 0), 1e-15);
  // A third of a turn about the diagonal cycles the axes.
  v = YqGeVector3d::kXAxis;
  // The axis (2, 2, 2) is not unit length, so rotateBy must normalize it itself.
  v.rotateBy(2 * kPi / 3, YqGeVector3d(2, 2, 2));
  EXPECT_GE_NEAR(v, YqGeVector3d(0, 1, 0), 1e-15);
  v = YqGeVector3d::kYAxis;
  v.rotateBy(1e-9, YqGeVector3d::kXAxis);
  // Even a 1e-9 radian turn lands within 1e-16 of (0, cos, sin).
  EXPECT_GE_NEAR(v, YqGeVector3d(0, std::cos(1e-9), std::sin(1e-9)), 1e-16);
  const YqGeVector3d w(1, 2, 3);
  // A zero axis leaves the vector unchanged. rotateBy returns the vector, so it compares directly.
  EXPECT_EQ(YqGeVector3d(w).rotateBy(1.0, YqGeVector3d()), w);
}

TEST(YqGeVector3d, TransformIgnoresTranslation) {
  // The translation is applied after the rotation, and a vector keeps only the rotation: (1, 0, 7)
  // becomes (0, 1, 7) whatever the offset.
  const YqGeMatrix3d m =
      YqGeMatrix3d::translation({100, 200, 300}) * YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis);
  EXPECT_GE_NEAR(YqGeVector3d(1, 0, 7).transformBy(m), YqGeVector3d(0, 1, 7), 1e-15);
  // Multiplying by the matrix is the same as transformBy: (0, 2, 0) turned a quarter about Z is
  // (-2, 0, 0).
  EXPECT_GE_NEAR(m * YqGeVector3d(0, 2, 0), YqGeVector3d(-2, 0, 0), 1e-15);
}

TEST(YqGeVector2d, ArithmeticRotationAndTransform) {
  const YqGeVector2d a(3, 4);
  EXPECT_EQ(a + YqGeVector2d(1, 1), YqGeVector2d(4, 5));
  EXPECT_EQ(a - YqGeVector2d(1, 1), YqGeVector2d(2, 3));
  EXPECT_EQ(0.5 * a, YqGeVector2d(1.5, 2));
  EXPECT_EQ(a.length(), 5.0);
  EXPECT_EQ(a.lengthSqrd(), 25.0);
  EXPECT_EQ(a.dotProduct(YqGeVector2d(-4, 3)), 0.0);
  // The 2D perpendicular is the counterclockwise quarter turn (-y, x), the same (-4, 3) that
  // rotateBy(π/2) gives below.
  EXPECT_EQ(a.perpVector(), YqGeVector2d(-4, 3));
  EXPECT_EQ(a.normal(), YqGeVector2d(0.6, 0.8));
  EXPECT_EQ(YqGeVector2d().normal(), YqGeVector2d());
  EXPECT_EQ(a[0], 3.0);
  EXPECT_EQ(a[1], 4.0);
  EXPECT_GE_NEAR(YqGeVector2d(a).rotateBy(kPi / 2), YqGeVector2d(-4, 3), 1e-15);
  EXPECT_GE_NEAR(YqGeVector2d(a).rotateBy(-kPi), YqGeVector2d(-3, -4), 1e-15);
  const YqGeMatrix3d m =
      YqGeMatrix3d::translation({10, 20, 30}) * YqGeMatrix3d::rotation(kPi, YqGeVector3d::kZAxis);
  // The 2D transform also drops the (10, 20, 30) translation, and the half turn negates (3, 4).
  EXPECT_GE_NEAR(YqGeVector2d(a).transformBy(m), YqGeVector2d(-3, -4), 1e-15);
}

}  // namespace
