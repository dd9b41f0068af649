// Matrix products, inverses and the standard transforms. Rotations about a
// point far from the origin (drawings in projected coordinates sit around
// (5e5, 3.5e6)) must keep the accuracy those coordinates allow.
#include <numbers>

#include "GeExpect.h"

namespace {

constexpr double kPi = std::numbers::pi;
// A point at the size of projected drawing coordinates, so rounding of terms near 3.5e6 shows up
// in results.
const YqGePoint3d kFar(5e5, 3.5e6, 0);

TEST(YqGeMatrix3d, DefaultIsIdentity) {
  const YqGeMatrix3d m;
  EXPECT_EQ(m, YqGeMatrix3d::kIdentity);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(m.entry[r][c], r == c ? 1.0 : 0.0);
  EXPECT_EQ(m.det(), 1.0);
  EXPECT_TRUE(m.isAffine());
}

TEST(YqGeMatrix3d, ProductAppliesTheRightFactorFirst) {
  const YqGeMatrix3d t = YqGeMatrix3d::translation({10, 0, 0});
  const YqGeMatrix3d r = YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis);
  const YqGePoint3d p(1, 0, 0);
  // With t * r, r acts first: (1,0,0) turns to (0,1,0), then shifts to (10,1,0); with r * t the
  // shift gives (11,0,0), which then turns to (0,11,0).
  EXPECT_GE_NEAR((t * r) * p, YqGePoint3d(10, 1, 0), 1e-15);
  EXPECT_GE_NEAR((r * t) * p, YqGePoint3d(0, 11, 0), 1e-15);
  YqGeMatrix3d m = t;
  m.preMultBy(r);  // r * t
  EXPECT_EQ(m, r * t);
  m = t;
  m.postMultBy(r);  // t * r
  EXPECT_EQ(m, t * r);
  m = t;
  m *= r;
  EXPECT_EQ(m, t * r);
}

TEST(YqGeMatrix3d, TranslationScalingAndMirroring) {
  EXPECT_EQ(YqGeMatrix3d::translation({1, 2, 3}).translation(), YqGeVector3d(1, 2, 3));
  const YqGePoint3d c(1, 2, 3);
  // Scaling about c keeps c fixed; (2,2,3) lies 1 from c along x and ends up 3 away at (4,2,3).
  // The determinant is 3 cubed.
  const YqGeMatrix3d s = YqGeMatrix3d::scaling(3.0, c);
  EXPECT_GE_NEAR(s * c, c, 0.0);
  EXPECT_GE_NEAR(s * YqGePoint3d(2, 2, 3), YqGePoint3d(4, 2, 3), 1e-15);
  EXPECT_EQ(s.scale(), 3.0);
  EXPECT_DOUBLE_EQ(s.det(), 27.0);
  // The offset (1,1,1) from c is scaled to (2,3,4), giving (3,5,7); scale() reports the largest
  // factor 4, and the determinant is 2*3*4 = 24.
  const YqGeMatrix3d n = YqGeMatrix3d::scaling(2, 3, 4, c);
  EXPECT_GE_NEAR(n * YqGePoint3d(2, 3, 4), YqGePoint3d(3, 5, 7), 1e-15);
  EXPECT_EQ(n.scale(), 4.0);
  EXPECT_DOUBLE_EQ(n.det(), 24.0);
  EXPECT_TRUE(n.isScaledOrtho());
  EXPECT_FALSE(n.isUniScaledOrtho());
  // The plane passes through (5,0,0) with normal along x, and the normal's length of 2 does not
  // change the result: x = 7 reflects to 3. A zero normal gives the identity.
  const YqGeMatrix3d m = YqGeMatrix3d::mirroring({5, 0, 0}, {2, 0, 0});
  EXPECT_GE_NEAR(m * YqGePoint3d(7, 1, 2), YqGePoint3d(3, 1, 2), 1e-15);
  EXPECT_DOUBLE_EQ(m.det(), -1.0);
  EXPECT_TRUE(m.isUniScaledOrtho());
  EXPECT_EQ(YqGeMatrix3d::mirroring({5, 0, 0}, {0, 0, 0}), YqGeMatrix3d::kIdentity);
}

TEST(YqGeMatrix3d, RotationAboutAnAxisThroughAPoint) {
  // A third of a turn about the diagonal through (1, 1, 1) cycles the axes.
  const YqGePoint3d c(1, 1, 1);
  // A third of a turn about the (1,1,1) axis through c sends the x offset to y and the z offset to
  // x.
  const YqGeMatrix3d m = YqGeMatrix3d::rotation(2 * kPi / 3, YqGeVector3d(1, 1, 1), c);
  EXPECT_GE_NEAR(m * (c + YqGeVector3d(1, 0, 0)), c + YqGeVector3d(0, 1, 0), 1e-15);
  EXPECT_GE_NEAR(m * (c + YqGeVector3d(0, 0, 1)), c + YqGeVector3d(1, 0, 0), 1e-15);
  EXPECT_GE_NEAR(m * c, c, 1e-15);
  EXPECT_NEAR(m.det(), 1.0, 1e-15);
  EXPECT_TRUE(m.isUniScaledOrtho());
  // A zero rotation axis gives the identity whatever the angle.
  EXPECT_EQ(YqGeMatrix3d::rotation(1.0, YqGeVector3d()), YqGeMatrix3d::kIdentity);
}

// One row of the far-rotation table.
struct FarRotationCase {
  double angle;
  YqGeVector3d offset;  // of the rotated point from the center
};

// Lets the test framework print a row by its angle and offset when a check fails.
void PrintTo(const FarRotationCase& c, std::ostream* os) {
  *os << "angle " << c.angle << " offset " << getest::str(c.offset);
}

class FarRotation : public ::testing::TestWithParam<FarRotationCase> {};

TEST_P(FarRotation, KeepsAccuracyFarFromTheOrigin) {
  const FarRotationCase& c = GetParam();
  const YqGeMatrix3d m = YqGeMatrix3d::rotation(c.angle, YqGeVector3d::kZAxis, kFar);
  const YqGePoint3d p = kFar + c.offset;
  // The reference is built from the small offset alone and only then added to kFar, so it does not
  // carry the rounding of large coordinates.
  const YqGePoint3d expected =
      kFar + YqGeVector3d(c.offset.x * std::cos(c.angle) - c.offset.y * std::sin(c.angle),
                          c.offset.x * std::sin(c.angle) + c.offset.y * std::cos(c.angle), c.offset.z);
  // One unit in the last place of 3.5e6 is 4.7e-10: allow a few.
  EXPECT_GE_NEAR(m * p, expected, 2e-9);
  EXPECT_GE_NEAR(m * kFar, kFar, 2e-9);
  const YqGeMatrix3d inv = m.inverse();
  // The bound is looser because the error of two transforms adds up.
  EXPECT_GE_NEAR(inv * (m * p), p, 4e-9);
  EXPECT_MATRIX_NEAR(inv * m, YqGeMatrix3d::kIdentity, 4e-9);
  EXPECT_MATRIX_NEAR(inv, YqGeMatrix3d::rotation(-c.angle, YqGeVector3d::kZAxis, kFar), 4e-9);
}

// The rows cover a quarter turn, a tiny angle, an angle just under pi, an ordinary angle and a
// negative angle beyond a half turn with large offsets.
INSTANTIATE_TEST_SUITE_P(Table, FarRotation,
                         ::testing::Values(FarRotationCase{kPi / 2, {10, 0, 0}},
                                           FarRotationCase{1e-9, {1000, 250, 3}},
                                           FarRotationCase{kPi - 1e-9, {0.5, -0.25, 0}},
                                           FarRotationCase{33 * kPi / 180, {-123.25, 456.5, -7}},
                                           FarRotationCase{-2.5, {1e4, 1e4, 0}}));

TEST(YqGeMatrix3d, RepeatedQuarterTurnsFarAwayComeBack) {
  const YqGeMatrix3d q = YqGeMatrix3d::rotation(kPi / 2, YqGeVector3d::kZAxis, kFar);
  YqGeMatrix3d m;
  // Four quarter turns make a full turn; the error from four far-off products must stay within
  // 5e-9.
  for (int i = 0; i < 4; ++i) m.preMultBy(q);
  const YqGePoint3d p = kFar + YqGeVector3d(17.5, -3.25, 1);
  EXPECT_GE_NEAR(m * p, p, 5e-9);
}

TEST(YqGeMatrix3d, InverseOfAGeneralAffineMatrix) {
  YqGeMatrix3d m;
  // The axes are neither orthogonal nor unit length, and the origin lies at projected-coordinate
  // size.
  m.setCoordSystem({5e5, 3.5e6, -20}, {2, 0.5, 0}, {-0.25, 3, 0.1}, {0.3, 0, 1.5});
  YqGeMatrix3d inv;
  ASSERT_TRUE(m.inverse(inv));
  EXPECT_MATRIX_NEAR(m * inv, YqGeMatrix3d::kIdentity, 1e-9);
  EXPECT_MATRIX_NEAR(inv * m, YqGeMatrix3d::kIdentity, 1e-9);
  const YqGePoint3d p(5e5 + 1, 3.5e6 - 2, 4);
  EXPECT_GE_NEAR(inv * (m * p), p, 5e-9);
  YqGeMatrix3d copy = m;
  // Inverting in place gives exactly the same matrix as inverse(out).
  EXPECT_TRUE(copy.invert());
  EXPECT_EQ(copy, inv);
}

TEST(YqGeMatrix3d, InverseOfAProjectiveMatrix) {
  YqGeMatrix3d m = YqGeMatrix3d::rotation(0.4, YqGeVector3d(1, 2, 3), YqGePoint3d(1, 2, 3));
  // A nonzero entry in the bottom row makes the matrix projective.
  m.entry[3][2] = 0.5;
  ASSERT_FALSE(m.isAffine());
  YqGeMatrix3d inv;
  ASSERT_TRUE(m.inverse(inv));
  EXPECT_MATRIX_NEAR(m * inv, YqGeMatrix3d::kIdentity, 1e-14);
  // The determinants of a matrix and its inverse must multiply to 1.
  EXPECT_NEAR(m.det() * inv.det(), 1.0, 1e-14);
}

TEST(YqGeMatrix3d, SingularMatricesAreRefused) {
  // Scaling z by 0 flattens space onto the XY plane.
  const YqGeMatrix3d flat = YqGeMatrix3d::scaling(1, 1, 0);
  EXPECT_TRUE(flat.isSingular());
  YqGeMatrix3d out = YqGeMatrix3d::translation({1, 2, 3});
  // A failed inverse(out) leaves out unchanged, inverse() falls back to the identity, and a failed
  // invert() leaves the matrix as it was.
  EXPECT_FALSE(flat.inverse(out));
  EXPECT_EQ(out, YqGeMatrix3d::translation({1, 2, 3}));
  EXPECT_EQ(flat.inverse(), YqGeMatrix3d::kIdentity);
  YqGeMatrix3d copy = flat;
  EXPECT_FALSE(copy.invert());
  EXPECT_EQ(copy, flat);
  YqGeMatrix3d dependent;
  // The second axis is twice the first, so the axes are linearly dependent.
  dependent.setCoordSystem({0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {0, 0, 1});
  EXPECT_TRUE(dependent.isSingular());
  YqGeMatrix3d nan;
  // A NaN entry also counts as singular.
  nan.entry[0][0] = std::nan("");
  EXPECT_TRUE(nan.isSingular());
  // Singularity does not depend on the overall scale.
  EXPECT_FALSE(YqGeMatrix3d::scaling(1e-6).isSingular());
  EXPECT_FALSE(YqGeMatrix3d::scaling(1e6).isSingular());
}

TEST(YqGeMatrix3d, CoordSystemRoundTripAndAlignment) {
  const YqGePoint3d o(1, 2, 3);
  const YqGeVector3d x(0, 1, 0), y(-1, 0, 0), z(0, 0, 1);
  YqGeMatrix3d m;
  // The axes form a quarter turn about Z, and the origin moves to (1,2,3).
  m.setCoordSystem(o, x, y, z);
  YqGePoint3d o2;
  YqGeVector3d x2, y2, z2;
  m.getCoordSystem(o2, x2, y2, z2);
  EXPECT_EQ(o2, o);
  EXPECT_EQ(x2, x);
  EXPECT_EQ(y2, y);
  EXPECT_EQ(z2, z);
  // The x axis is the image of the unit x vector, offset by the origin.
  EXPECT_EQ(m * YqGePoint3d(1, 0, 0), o + x);

  const YqGePoint3d to(100, 0, 0);
  const YqGeVector3d tx(0, 0, 2), ty(0, 1, 0), tz(-1, 0, 0);
  // Each from-axis maps onto the matching to-axis, including the length of 2 of tx.
  const YqGeMatrix3d a = YqGeMatrix3d::alignCoordSys(o, x, y, z, to, tx, ty, tz);
  EXPECT_GE_NEAR(a * o, to, 1e-13);
  EXPECT_GE_NEAR(a * (o + x), to + tx, 1e-13);
  EXPECT_GE_NEAR(a * (o + y), to + ty, 1e-13);
  EXPECT_GE_NEAR(a * (o + z), to + tz, 1e-13);
  // Repeating x as the y axis makes the source frame unusable, and the result falls back to the
  // identity.
  EXPECT_EQ(YqGeMatrix3d::alignCoordSys(o, x, x, z, to, tx, ty, tz), YqGeMatrix3d::kIdentity);
}

TEST(YqGeMatrix3d, ToleranceComparisonAndScale) {
  const YqGeMatrix3d r = YqGeMatrix3d::rotation(0.3, YqGeVector3d(0, 1, 1), kFar);
  YqGeMatrix3d near = r;
  // Shifts of 5e-11 fall within the default tolerance of isEqualTo, while == compares exactly.
  near.entry[0][1] += 5e-11;
  near.entry[1][3] += 5e-11;
  EXPECT_TRUE(r.isEqualTo(near));
  EXPECT_FALSE(r == near);
  near.entry[2][3] += 1e-9;
  EXPECT_FALSE(r.isEqualTo(near));
  // A shift of 1e-9 exceeds the default tolerance; the looser YqGeTol accepts it.
  EXPECT_TRUE(r.isEqualTo(near, YqGeTol(1e-8, 1e-10)));
  EXPECT_NEAR(r.scale(), 1.0, 1e-15);
  // A rigid rotation scales by 1; a uniform scaling on top of it gives 2.5 and stays uniformly
  // scaled and orthogonal.
  EXPECT_NEAR((YqGeMatrix3d::scaling(2.5) * r).scale(), 2.5, 1e-15);
  EXPECT_TRUE((YqGeMatrix3d::scaling(2.5) * r).isUniScaledOrtho());
  EXPECT_EQ(r.transpose().transpose(), r);
}

}  // namespace
