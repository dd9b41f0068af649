// User coordinate systems: matrices, point and vector conversions.
#include <numbers>

#include "GeExpect.h"
#include "YqGeUcs.h"

namespace {

constexpr double kPi = std::numbers::pi;

// One named row of UCS origin and axes.
struct UcsCase {
  const char* name;
  YqGePoint3d origin;
  YqGeVector3d xAxis;
  YqGeVector3d yAxis;
};

void PrintTo(const UcsCase& c, std::ostream* os) { *os << c.name; }

// Rows include an axis set that is not orthogonal or of unit length, and a front view whose y axis
// runs along world z.
const UcsCase kUcsCases[] = {
    {"world", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}},
    {"turned 30 degrees far away", {5e5, 3.5e6, 0}, {std::cos(kPi / 6), std::sin(kPi / 6), 0},
     {-std::sin(kPi / 6), std::cos(kPi / 6), 0}},
    {"front view", {10, -5, 2}, {1, 0, 0}, {0, 0, 1}},
    {"unnormalized and skewed axes", {1, 2, 3}, {2, 0, 0}, {1, 1, 0}},
    {"tilted", {-7, 8, 9}, {1, 1, 1}, {-1, 0, 1}},
};

class UcsRoundTrip : public ::testing::TestWithParam<UcsCase> {};

TEST_P(UcsRoundTrip, WcsToUcsAndBack) {
  const UcsCase& c = GetParam();
  const YqGeMatrix3d toWcs = ucsToWcs(c.origin, c.xAxis, c.yAxis);
  const YqGeMatrix3d toUcs = wcsToUcs(c.origin, c.xAxis, c.yAxis);
  // The two matrices are inverses of each other, and the UCS-to-WCS matrix is rigid with
  // determinant 1.
  EXPECT_MATRIX_NEAR(toWcs * toUcs, YqGeMatrix3d::kIdentity, 1e-9);
  EXPECT_MATRIX_NEAR(toUcs, toWcs.inverse(), 1e-9);
  EXPECT_TRUE(toWcs.isUniScaledOrtho());
  EXPECT_NEAR(toWcs.det(), 1.0, 1e-15);
  for (const YqGePoint3d& p : {YqGePoint3d(0, 0, 0), YqGePoint3d(5e5 + 1.25, 3.5e6 - 7.5, 3),
                               YqGePoint3d(-3, 4, -5)}) {
    // The point functions must agree with the matrices, and distances from the origin are kept, so
    // axes of length 2 do not scale points.
    const YqGePoint3d u = wcsToUcs(p, c.origin, c.xAxis, c.yAxis);
    EXPECT_GE_NEAR(u, toUcs * p, 1e-9);
    EXPECT_GE_NEAR(ucsToWcs(u, c.origin, c.xAxis, c.yAxis), p, 1e-9);
    EXPECT_GE_NEAR(toWcs * u, p, 1e-9);
    EXPECT_NEAR(u.distanceTo(YqGePoint3d::kOrigin), p.distanceTo(c.origin), 1e-9);
  }
  // The origin maps to the origin; the X axis direction to (1, 0, 0).
  EXPECT_GE_NEAR(wcsToUcs(c.origin, c.origin, c.xAxis, c.yAxis), YqGePoint3d(0, 0, 0), 0.0);
  // Vector conversion ignores the origin and keeps length, so (2,0,0) maps to (2,0,0).
  EXPECT_GE_NEAR(wcsToUcsVector(c.xAxis, c.xAxis, c.yAxis), YqGeVector3d(c.xAxis.length(), 0, 0), 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Table, UcsRoundTrip, ::testing::ValuesIn(kUcsCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(Ucs, KnownConversion) {
  // UCS turned a quarter about Z with its origin at (10, 0, 0).
  const YqGePoint3d o(10, 0, 0);
  const YqGeVector3d x(0, 1, 0), y(-1, 0, 0);
  // With x = (0,1,0), the offset (0,5,0) lies along UCS x and gives (5,0,0); the offset (1,0,0) is
  // minus UCS y and gives (0,-1,2); UCS (0,3,0) is 3y = (-3,0,0) from the origin, which gives
  // (7,0,0).
  EXPECT_GE_NEAR(wcsToUcs(YqGePoint3d(10, 5, 0), o, x, y), YqGePoint3d(5, 0, 0), 1e-15);
  EXPECT_GE_NEAR(wcsToUcs(YqGePoint3d(11, 0, 2), o, x, y), YqGePoint3d(0, -1, 2), 1e-15);
  EXPECT_GE_NEAR(ucsToWcs(YqGePoint3d(0, 3, 0), o, x, y), YqGePoint3d(7, 0, 0), 1e-15);
  // Vectors ignore the origin.
  EXPECT_GE_NEAR(ucsToWcsVector(YqGeVector3d(1, 0, 0), x, y), YqGeVector3d(0, 1, 0), 1e-15);
  EXPECT_GE_NEAR(wcsToUcsVector(YqGeVector3d(1, 0, 0), x, y), YqGeVector3d(0, -1, 0), 1e-15);
}

TEST(Ucs, SkewedAxesAreMadeOrthonormal) {
  // x (2,0,0) is normalized, and y (1,1,0) loses its part along x to become (0,1,0), which leaves
  // the identity.
  const YqGeMatrix3d m = ucsToWcs({0, 0, 0}, {2, 0, 0}, {1, 1, 0});
  EXPECT_MATRIX_NEAR(m, YqGeMatrix3d::kIdentity, 1e-15);
}

TEST(Ucs, UnusableAxesFallBackToTheWorldAxes) {
  // A zero axis or two parallel axes make the pair invalid.
  EXPECT_TRUE(ucsAxesAreValid({1, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(ucsAxesAreValid({0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(ucsAxesAreValid({1, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(ucsAxesAreValid({1, 0, 0}, {-3, 0, 0}));
  const YqGePoint3d o(1, 2, 3);
  // With the world axes in use only the origin shift remains: (2,2,2) - (1,2,3) = (1,0,-1).
  EXPECT_EQ(ucsToWcs(o, {1, 0, 0}, {2, 0, 0}), YqGeMatrix3d::translation({1, 2, 3}));
  EXPECT_EQ(wcsToUcs(YqGePoint3d(2, 2, 2), o, {0, 0, 0}, {0, 0, 0}), YqGePoint3d(1, 0, -1));
}

}  // namespace
