// Elliptical arcs in the DXF form: points, exact extents, length.
#include <numbers>

#include "GeExpect.h"
#include "YqGeEllipArc3d.h"

namespace {

constexpr double kPi = std::numbers::pi;

// The minor axis is normal cross major times the ratio. With normal +Z and major (4,0,0) that is
// (0,2,0), so parameter pi/2 reaches (1,4,3). With no parameters the ellipse is closed.
TEST(YqGeEllipArc3d, MinorAxisIsNormalCrossMajor) {
  const YqGeEllipArc3d up({1, 2, 3}, {4, 0, 0}, 0.5, {0, 0, 1});
  EXPECT_GE_NEAR(up.evalPoint(kPi / 2), YqGePoint3d(1, 4, 3), 1e-15);
  EXPECT_EQ(up.majorRadius(), 4.0);
  EXPECT_EQ(up.minorRadius(), 2.0);
  EXPECT_EQ(up.radiusRatio(), 0.5);
  EXPECT_TRUE(up.isClosed());
  const YqGeEllipArc3d down({1, 2, 3}, {4, 0, 0}, 0.5, {0, 0, -1});
  // Normal -Z flips the minor axis to (0,-2,0), so the same parameter lands at (1,0,3).
  EXPECT_GE_NEAR(down.evalPoint(kPi / 2), YqGePoint3d(1, 0, 3), 1e-15);
  EXPECT_GE_NEAR(down.normal(), YqGeVector3d(0, 0, -1), 0.0);
}

struct EllipseExtentsCase {
  const char* name;
  YqGeVector3d major;
  double ratio;
  double start;
  double end;
  YqGePoint3d min;  // center (10, 20, 0)
  YqGePoint3d max;
};

void PrintTo(const EllipseExtentsCase& c, std::ostream* os) { *os << c.name; }

// A turned ellipse with semi-axes 3 and 1.5 has half-widths hypot(a cos t, b sin t) along X and
// hypot(a sin t, b cos t) along Y, for t = 30 degrees.
const double kH = std::sqrt(0.5);
const double kA30 = std::hypot(3 * std::cos(kPi / 6), 1.5 * std::sin(kPi / 6));
const double kB30 = std::hypot(3 * std::sin(kPi / 6), 1.5 * std::cos(kPi / 6));

// Start and end are parameters, not angles. From 1.75pi to 0.25pi wraps through 0, so max x is 13.
// With major (-3,0,0) the minor axis is (0,-1.5,0), so the first quarter runs from (7,20) to
// (10,18.5).
const EllipseExtentsCase kExtentsCases[] = {
    {"full, axis aligned", {3, 0, 0}, 0.5, 0, 2 * kPi, {7, 18.5, 0}, {13, 21.5, 0}},
    {"full, major along Y", {0, 3, 0}, 0.5, 0, 2 * kPi, {8.5, 17, 0}, {11.5, 23, 0}},
    {"full, turned 30 degrees", {3 * std::cos(kPi / 6), 3 * std::sin(kPi / 6), 0}, 0.5, 0, 2 * kPi,
     {10 - kA30, 20 - kB30, 0}, {10 + kA30, 20 + kB30, 0}},
    {"first quarter", {3, 0, 0}, 0.5, 0, kPi / 2, {10, 20, 0}, {13, 21.5, 0}},
    {"crosses parameter zero", {3, 0, 0}, 0.5, 1.75 * kPi, 0.25 * kPi,
     {10 + 3 * kH, 20 - 1.5 * kH, 0}, {13, 20 + 1.5 * kH, 0}},
    {"lower half", {3, 0, 0}, 0.5, kPi, 2 * kPi, {7, 18.5, 0}, {13, 20, 0}},
    {"major along minus X", {-3, 0, 0}, 0.5, 0, kPi / 2, {7, 18.5, 0}, {10, 20, 0}},
};

class EllipseExtents : public ::testing::TestWithParam<EllipseExtentsCase> {};

TEST_P(EllipseExtents, IncludeTheExtremesPassed) {
  const EllipseExtentsCase& c = GetParam();
  const YqGeEllipArc3d e({10, 20, 0}, c.major, c.ratio, YqGeVector3d::kZAxis, c.start, c.end);
  EXPECT_EXTENTS_NEAR(e.extents(), c.min, c.max, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Table, EllipseExtents, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

struct TiltedEllipseCase {
  YqGeVector3d major;
  double ratio;
  YqGeVector3d normal;
  double start;
  double end;
};

void PrintTo(const TiltedEllipseCase& c, std::ostream* os) {
  *os << "major " << getest::str(c.major) << " ratio " << c.ratio << " normal " << getest::str(c.normal)
      << " params " << c.start << ".." << c.end;
}

class TiltedEllipseExtents : public ::testing::TestWithParam<TiltedEllipseCase> {};

TEST_P(TiltedEllipseExtents, EncloseEveryPointAndAreReached) {
  const TiltedEllipseCase& c = GetParam();
  // The center is far from the origin. Every normal is perpendicular to its major axis, row 2
  // wraps from 4.0 to 1.0, and row 3 is very flat.
  const YqGeEllipArc3d e({5e5, 3.5e6, -3}, c.major, c.ratio, c.normal, c.start, c.end);
  YqGeExtents3d sampled;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) sampled.addPoint(e.evalPoint(e.startParam() + e.sweep() * i / n));
  const YqGeExtents3d ext = e.extents();
  // The tolerance is looser than for circles because coordinates near 3.5e6 carry rounding of
  // about 1e-9.
  EXPECT_TRUE(ext.contains(sampled, YqGeTol(1e-9, 1e-9)));
  EXPECT_EXTENTS_NEAR(ext, sampled.minPoint(), sampled.maxPoint(), 1e-8);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TiltedEllipseExtents,
    ::testing::Values(TiltedEllipseCase{{3, 1, 0}, 0.25, {0, 0, 1}, 0.3, 5.0},
                      TiltedEllipseCase{{2, 0, 2}, 0.6, {-1, 0, 1}, 0, 2 * kPi},
                      TiltedEllipseCase{{1, 2, 3}, 0.9, {3, 0, -1}, 4.0, 1.0},
                      TiltedEllipseCase{{0, 5, 0}, 0.01, {0.2, 0, 1}, 2.0, 2.5}));

TEST(YqGeEllipArc3d, Length) {
  // Ratio 1 makes a circle of radius 2, so the length is 4pi.
  EXPECT_NEAR(YqGeEllipArc3d({0, 0, 0}, {2, 0, 0}, 1.0, {0, 0, 1}).length(), 4 * kPi, 1e-14);
  // Perimeter of the ellipse with semi-axes 2 and 1.
  const double perimeter = 9.688448220547676;
  const YqGeEllipArc3d full({0, 0, 0}, {2, 0, 0}, 0.5, {0, 0, 1});
  EXPECT_NEAR(full.length(), perimeter, 1e-12);
  // An arc and the rest of its ellipse make up the perimeter.
  const YqGeEllipArc3d part({0, 0, 0}, {0, 2, 0}, 0.5, {0, 0, 1}, 1.0, 2.5);
  const YqGeEllipArc3d rest({0, 0, 0}, {0, 2, 0}, 0.5, {0, 0, 1}, 2.5, 1.0);
  EXPECT_NEAR(part.length() + rest.length(), perimeter, 1e-12);
  // 100000 chords over the part's parameter range 1.0 to 2.5 approximate its length from below.
  double chords = 0.0;
  const int n = 100000;
  for (int i = 0; i < n; ++i)
    chords += part.evalPoint(1.0 + 1.5 * i / n).distanceTo(part.evalPoint(1.0 + 1.5 * (i + 1) / n));
  EXPECT_NEAR(part.length(), chords, 1e-9);
  // By symmetry, pi to 1.5pi is one quarter of the perimeter and -pi/2 to pi/2 is one half.
  EXPECT_NEAR(YqGeEllipArc3d({0, 0, 0}, {2, 0, 0}, 0.5, {0, 0, 1}, kPi, 1.5 * kPi).length(), 0.25 * perimeter, 1e-12);
  EXPECT_NEAR(YqGeEllipArc3d({0, 0, 0}, {2, 0, 0}, 0.5, {0, 0, 1}, -kPi / 2, kPi / 2).length(), 0.5 * perimeter, 1e-12);
  // A very flat ellipse is nearly its major axis walked four times.
  EXPECT_NEAR(YqGeEllipArc3d({0, 0, 0}, {1, 0, 0}, 1e-6, {0, 0, 1}).length(), 4.0, 1e-9);
  // A zero major axis gives length 0, with no NaN.
  EXPECT_EQ(YqGeEllipArc3d({0, 0, 0}, {0, 0, 0}, 0.5, {0, 0, 1}).length(), 0.0);
}

TEST(YqGeEllipArc3d, ParametersAndAngles) {
  // paramOf maps an angle to a parameter with tan t = tan a / ratio. For pi/4 and ratio 0.5 that
  // gives atan(2).
  EXPECT_NEAR(YqGeEllipArc3d::paramOf(kPi / 4, 0.5), std::atan(2.0), 1e-15);
  EXPECT_NEAR(YqGeEllipArc3d::angleOf(std::atan(2.0), 0.5), kPi / 4, 1e-15);
  // Angles past pi/2 and past a full turn, such as 7.0, must come back unchanged from angleOf, so
  // the quadrant and the turn are kept.
  for (double a : {0.0, 0.3, kPi / 2, 2.0, kPi, 4.0, 1.5 * kPi, 2 * kPi, 7.0}) {
    const double t = YqGeEllipArc3d::paramOf(a, 0.3);
    EXPECT_NEAR(YqGeEllipArc3d::angleOf(t, 0.3), a, 1e-14) << a;
    // The point at parameter t lies in the direction a.
    const YqGeEllipArc3d e({0, 0, 0}, {1, 0, 0}, 0.3, {0, 0, 1});
    const YqGeVector3d dir = e.evalPoint(t) - e.center();
    EXPECT_NEAR(YqGeVector2d(std::cos(a), std::sin(a)).angleTo(dir.convert2d()), 0.0, 1e-14) << a;
  }
  // Ratio 0 returns the angle itself as the parameter.
  EXPECT_EQ(YqGeEllipArc3d::paramOf(1.0, 0.0), 1.0);
}

TEST(YqGeEllipArc3d, DegenerateInputDoesNotBreak) {
  // A zero major axis is degenerate, and its extents are the center point alone.
  const YqGeEllipArc3d zero({1, 2, 3}, {0, 0, 0}, 0.5, {0, 0, 1});
  EXPECT_TRUE(zero.isDegenerate());
  EXPECT_EXTENTS_NEAR(zero.extents(), YqGePoint3d(1, 2, 3), YqGePoint3d(1, 2, 3), 0.0);
  // A normal along the major axis is replaced by one perpendicular to it.
  const YqGeEllipArc3d along({0, 0, 0}, {0, 0, 2}, 0.5, {0, 0, 1});
  EXPECT_NEAR(along.normal().dotProduct(along.majorAxis()), 0.0, 1e-15);
  // Minor length 1 is the ratio 0.5 times the major length 2.
  EXPECT_NEAR(along.minorAxis().length(), 1.0, 1e-15);
  // A NaN start parameter makes the ellipse closed.
  const YqGeEllipArc3d nan({0, 0, 0}, {2, 0, 0}, 0.5, {0, 0, 1}, std::nan(""), 1.0);
  EXPECT_TRUE(nan.isClosed());
}

}  // namespace
