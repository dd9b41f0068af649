// Angles between vectors: the signed plane angle (2D), the unsigned angle and
// the angle about a reference vector (3D). Tiny angles and angles near pi are
// where an acos-based computation loses everything; these rows catch that.
#include <numbers>

#include "GeExpect.h"
#include "YqGeMatrix3d.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

// Vectors of a given length at angle a in the XY plane.
YqGeVector2d polar2d(double a, double len = 1.0) { return {len * std::cos(a), len * std::sin(a)}; }
YqGeVector3d polar3d(double a, double len = 1.0) { return {len * std::cos(a), len * std::sin(a), 0.0}; }

// Each row carries its own absolute tolerance.
struct Angle2dCase {
  const char* name;
  YqGeVector2d from;
  YqGeVector2d to;
  double expected;
  double tol;
};

void PrintTo(const Angle2dCase& c, std::ostream* os) { *os << c.name; }

// A 1e-9 angle must hold to 1e-22, so about 1e-13 relative. Squaring the 1e-160 and 1e170 scale
// components would leave the double range. Opposite vectors give exactly +pi from either side, and
// zero vectors give 0.
const Angle2dCase kAngle2dCases[] = {
    {"quarter counter-clockwise", {1, 0}, {0, 1}, kPi / 2, 1e-15},
    {"quarter clockwise", {1, 0}, {0, -1}, -kPi / 2, 1e-15},
    {"opposite is plus pi", {1, 0}, {-1, 0}, kPi, 0.0},
    {"opposite from the negative side is plus pi", {-1, 0}, {1, 0}, kPi, 0.0},
    {"not from the X axis", {1, 1}, {-1, 1}, kPi / 2, 1e-15},
    {"tiny positive", {1, 0}, polar2d(1e-9), 1e-9, 1e-22},
    {"tiny negative", {1, 0}, polar2d(-1e-9), -1e-9, 1e-22},
    {"tiny between long vectors", polar2d(0.3, 1e6), polar2d(0.3 + 1e-9, 2e6), 1e-9, 1e-15},
    {"near pi", {1, 0}, polar2d(kPi - 1e-9), kPi - 1e-9, 1e-15},
    {"near minus pi", {1, 0}, polar2d(-(kPi - 1e-9)), -(kPi - 1e-9), 1e-15},
    {"359.9 degrees is minus 0.1 degree", {1, 0}, polar2d(359.9 * kDeg), -0.1 * kDeg, 1e-14},
    {"0.1 degree back across the X axis", polar2d(359.9 * kDeg), {1, 0}, 0.1 * kDeg, 1e-14},
    {"tiny vectors", {1e-160, 0}, {0, 3e-170}, kPi / 2, 1e-15},
    {"huge vectors", {1e160, 1e160}, {-1e170, 1e170}, kPi / 2, 1e-15},
    {"zero vector to X", {0, 0}, {1, 0}, 0.0, 0.0},
    {"X to zero vector", {1, 0}, {0, 0}, 0.0, 0.0},
    {"zero vector to minus X", {0, 0}, {-1, 0}, 0.0, 0.0},
};

class Angle2d : public ::testing::TestWithParam<Angle2dCase> {};

TEST_P(Angle2d, AngleToIsSignedPlaneAngle) {
  const Angle2dCase& c = GetParam();
  const double a = c.from.angleTo(c.to);
  EXPECT_NEAR(a, c.expected, c.tol);
  // Results lie in (-pi, pi].
  EXPECT_GT(a, -kPi);
  EXPECT_LE(a, kPi);
}

INSTANTIATE_TEST_SUITE_P(Table, Angle2d, ::testing::ValuesIn(kAngle2dCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Angle2d, AngleToIsAntisymmetricExceptAtPi) {
  const YqGeVector2d u = polar2d(0.7);
  // a stays below pi, because at exactly pi both orders give +pi.
  for (double a : {1e-12, 0.5, 2.0, 3.1}) {
    const YqGeVector2d v = polar2d(0.7 + a);
    EXPECT_NEAR(u.angleTo(v), -v.angleTo(u), 1e-15) << a;
  }
}

struct DirectionCase {
  YqGeVector2d v;
  double expected;
};

// Results lie in [0, 2pi); directions just below the +X axis must not round up to 2pi, and both
// signed-zero components still give 0.
TEST(Angle2d, AngleFromXAxisIsInZeroToTwoPi) {
  const DirectionCase cases[] = {
      {{1, 0}, 0.0},
      {{0, 1}, kPi / 2},
      {{-1, 0}, kPi},
      {{0, -1}, 1.5 * kPi},
      {polar2d(359.9 * kDeg), 359.9 * kDeg},
      {{-1, -1e-300}, kPi},
      {{1, -1e-20}, 0.0},  // 2pi - 1e-20 is not representable below 2pi
      {{0, 0}, 0.0},
      {{-0.0, -0.0}, 0.0},
  };
  for (const auto& c : cases) {
    const double a = c.v.angle();
    EXPECT_NEAR(a, c.expected, 1e-14) << getest::str(c.v);
    EXPECT_GE(a, 0.0);
    EXPECT_LT(a, 2 * kPi);
  }
}

struct Angle3dCase {
  const char* name;
  YqGeVector3d from;
  YqGeVector3d to;
  double expected;
  double tol;
};

void PrintTo(const Angle3dCase& c, std::ostream* os) { *os << c.name; }

// The unsigned angle folds 359.9 degrees down to 0.1 degree.
const Angle3dCase kAngle3dCases[] = {
    {"perpendicular", {1, 0, 0}, {0, 1, 0}, kPi / 2, 1e-15},
    {"perpendicular off the axes", {1, 2, 3}, {-2, 1, 0}, kPi / 2, 1e-15},
    {"45 degrees", {1, 1, 0}, {1, 0, 0}, kPi / 4, 1e-15},
    {"opposite", {0, 0, 2}, {0, 0, -3}, kPi, 0.0},
    {"tiny", {1, 0, 0}, polar3d(1e-9), 1e-9, 1e-22},
    {"tiny out of plane", {0, 0, 1}, {std::sin(1e-9), 0, std::cos(1e-9)}, 1e-9, 1e-22},
    {"near pi", {1, 0, 0}, polar3d(kPi - 1e-9), kPi - 1e-9, 1e-15},
    {"359.9 degrees is 0.1 degree unsigned", {1, 0, 0}, polar3d(359.9 * kDeg), 0.1 * kDeg, 1e-14},
    {"zero vector", {0, 0, 0}, {1, 0, 0}, 0.0, 0.0},
    {"to zero vector", {1, 0, 0}, {0, 0, 0}, 0.0, 0.0},
};

class Angle3d : public ::testing::TestWithParam<Angle3dCase> {};

TEST_P(Angle3d, AngleToIsUnsigned) {
  const Angle3dCase& c = GetParam();
  const double a = c.from.angleTo(c.to);
  EXPECT_NEAR(a, c.expected, c.tol);
  // Swapping the arguments gives the same value, and results lie in [0, pi].
  EXPECT_NEAR(c.to.angleTo(c.from), a, 1e-15);
  EXPECT_GE(a, 0.0);
  EXPECT_LE(a, kPi);
}

INSTANTIATE_TEST_SUITE_P(Table, Angle3d, ::testing::ValuesIn(kAngle3dCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

struct AngleRefCase {
  const char* name;
  YqGeVector3d from;
  YqGeVector3d to;
  YqGeVector3d ref;
  double expected;
  double tol;
};

void PrintTo(const AngleRefCase& c, std::ostream* os) { *os << c.name; }

// The angle runs counter-clockwise when viewed from the tip of ref: reversing ref gives 2pi minus
// the angle, a tiny clockwise step gives 2pi - 1e-9, and a zero ref falls back to the unsigned
// angle.
const AngleRefCase kAngleRefCases[] = {
    {"quarter about Z", {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, kPi / 2, 1e-15},
    {"quarter about minus Z", {1, 0, 0}, {0, 1, 0}, {0, 0, -1}, 1.5 * kPi, 1e-15},
    {"359.9 degrees", {1, 0, 0}, polar3d(359.9 * kDeg), {0, 0, 1}, 359.9 * kDeg, 1e-13},
    {"tiny counter-clockwise", {1, 0, 0}, polar3d(1e-9), {0, 0, 1}, 1e-9, 1e-22},
    {"tiny clockwise", {1, 0, 0}, polar3d(-1e-9), {0, 0, 1}, 2 * kPi - 1e-9, 1e-15},
    {"near pi", {1, 0, 0}, polar3d(kPi - 1e-9), {0, 0, 1}, kPi - 1e-9, 1e-15},
    {"just past pi", {1, 0, 0}, polar3d(kPi + 1e-9), {0, 0, 1}, kPi + 1e-9, 1e-15},
    {"opposite", {1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, kPi, 0.0},
    {"same direction", {2, 0, 0}, {5, 0, 0}, {0, 0, 1}, 0.0, 0.0},
    {"zero vector", {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 0.0, 0.0},
    {"zero reference is the unsigned angle", {1, 0, 0}, {0, -1, 0}, {0, 0, 0}, kPi / 2, 1e-15},
};

class AngleAboutRef : public ::testing::TestWithParam<AngleRefCase> {};

TEST_P(AngleAboutRef, AngleToIsCounterClockwiseAboutRef) {
  const AngleRefCase& c = GetParam();
  const double a = c.from.angleTo(c.to, c.ref);
  EXPECT_NEAR(a, c.expected, c.tol);
  EXPECT_GE(a, 0.0);
  // Results lie in [0, 2pi).
  EXPECT_LT(a, 2 * kPi);
}

INSTANTIATE_TEST_SUITE_P(Table, AngleAboutRef, ::testing::ValuesIn(kAngleRefCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(AngleAboutRef, MeasuresInATiltedPlaneAboutItsNormal) {
  const YqGeVector3d normal(1, -2, 0.5);
  // planeToWorld carries XY-plane vectors into the plane whose normal is `normal`, so angles
  // between the images about that normal equal the plane angles.
  const YqGeMatrix3d toWorld = YqGeMatrix3d::planeToWorld(normal);
  for (double deg : {0.5, 90.0, 179.0, 181.0, 300.0, 359.9}) {
    const YqGeVector3d from = toWorld * polar3d(10 * kDeg, 3.0);
    // The lengths 3 and 0.25 differ to show that length does not affect the angle.
    const YqGeVector3d to = toWorld * polar3d((10 + deg) * kDeg, 0.25);
    EXPECT_NEAR(from.angleTo(to, normal), deg * kDeg, 1e-13) << deg;
    // Reversing the reference gives the complement to 360 degrees.
    EXPECT_NEAR(from.angleTo(to, -normal), (360 - deg) * kDeg, 1e-13) << deg;
  }
}

}  // namespace
