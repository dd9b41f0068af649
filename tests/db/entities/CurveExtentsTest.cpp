// Exact extents of circles, arcs, ellipses and bulged polylines: the box
// must reach the quadrant points an arc passes and no further.
#include <cmath>

#include "EntityTestSupport.h"
#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"

namespace {

struct ArcCase {
  const char* name;
  YqGeVector3d normal;
  double startDeg;
  double endDeg;
  YqGePoint3d min;
  YqGePoint3d max;
};

void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class ArcExtents : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcExtents, ReachesTheQuadrantsItCrosses) {
  const ArcCase& c = GetParam();
  const YqGePoint3d center(10.0, 20.0, 0.0);
  YqDbArc arc(center, c.normal, 2.0, deg(c.startDeg), deg(c.endDeg));
  const YqGeVector3d shift = center.asVector();
  EXPECT_TRUE(extentsNear(extentsOf(arc), c.min + shift, c.max + shift)) << c.name;
}

const double s45 = std::sqrt(0.5) * 2.0;
INSTANTIATE_TEST_SUITE_P(
    Table, ArcExtents,
    ::testing::Values(
        ArcCase{"first quadrant", YqGeVector3d::kZAxis, 0, 90, {0, 0, 0}, {2, 2, 0}},
        ArcCase{"over the top", YqGeVector3d::kZAxis, 45, 135, {-s45, s45, 0}, {s45, 2, 0}},
        ArcCase{"across zero",
                YqGeVector3d::kZAxis,
                350,
                10,
                {2 * std::cos(deg(10)), -2 * std::sin(deg(10)), 0},
                {2, 2 * std::sin(deg(10)), 0}},
        ArcCase{"three quarters", YqGeVector3d::kZAxis, 90, 0, {-2, -2, 0}, {2, 2, 0}},
        ArcCase{"under the bottom",
                YqGeVector3d::kZAxis,
                200,
                340,
                {2 * std::cos(deg(200)), -2, 0},
                {2 * std::cos(deg(340)), 2 * std::sin(deg(340)), 0}},
        // OCS of -Z: X axis is -WCS X, so 0..90 runs from (-2, 0) to (0, 2).
        ArcCase{"flipped normal", {0, 0, -1}, 0, 90, {-2, 0, 0}, {0, 2, 0}},
        // OCS of +X: X axis is WCS Y, Y axis is WCS Z.
        ArcCase{"standing in YZ", YqGeVector3d::kXAxis, 0, 180, {0, -2, 0}, {0, 2, 2}}),
    [](const auto& info) {
      std::string n = info.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST(CircleExtents, TiltedCircleUsesTheExtremeOfEachAxis) {
  // Normal (0, 1, 1)/sqrt2: the circle's extent along Y and Z is r/sqrt2.
  YqDbCircle circle({0, 0, 0}, {0, 1, 1}, 2.0);
  const double h = 2.0 * std::sqrt(0.5);
  EXPECT_TRUE(extentsNear(extentsOf(circle), {-2, -h, -h}, {2, h, h}));
}

TEST(CircleExtents, ThicknessExtrudesAlongTheNormal) {
  YqDbCircle circle({0, 0, 0}, YqGeVector3d::kZAxis, 1.0);
  ASSERT_EQ(circle.setThickness(5.0), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(circle), {-1, -1, 0}, {1, 1, 5}));
}

struct EllipseCase {
  const char* name;
  YqGeVector3d major;
  double ratio;
  double start;
  double end;
  YqGePoint3d min;
  YqGePoint3d max;
};

void PrintTo(const EllipseCase& c, std::ostream* os) { *os << c.name; }

class EllipseExtents : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseExtents, ReachesTheExtremesItPasses) {
  const EllipseCase& c = GetParam();
  YqDbEllipse ellipse({0, 0, 0}, YqGeVector3d::kZAxis, c.major, c.ratio, c.start, c.end);
  EXPECT_TRUE(extentsNear(extentsOf(ellipse), c.min, c.max)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EllipseExtents,
    ::testing::Values(EllipseCase{"full", {2, 0, 0}, 0.5, 0, 2 * kPi, {-2, -1, 0}, {2, 1, 0}},
                      EllipseCase{"quarter", {2, 0, 0}, 0.5, 0, kPi / 2, {0, 0, 0}, {2, 1, 0}},
                      EllipseCase{"over the top",
                                  {2, 0, 0},
                                  0.5,
                                  kPi / 4,
                                  3 * kPi / 4,
                                  {-std::sqrt(2.0), std::sqrt(0.5), 0},
                                  {std::sqrt(2.0), 1, 0}},
                      // Major along Y: minor = Z x Y = -X, so P(t) = (-sin t, 2 cos t).
                      EllipseCase{
                          "major along Y, half", {0, 2, 0}, 0.5, 0, kPi, {-1, -2, 0}, {0, 2, 0}},
                      // Major at 45 degrees, full: extent along X is sqrt(a^2 c^2 + b^2 s^2).
                      EllipseCase{"rotated full",
                                  {std::sqrt(2.0), std::sqrt(2.0), 0},
                                  0.5,
                                  0,
                                  2 * kPi,
                                  {-std::sqrt(2.5), -std::sqrt(2.5), 0},
                                  {std::sqrt(2.5), std::sqrt(2.5), 0}}));

struct BulgeCase {
  const char* name;
  std::vector<YqGePoint2d> pts;
  std::vector<double> bulges;
  bool closed;
  YqGePoint3d min;
  YqGePoint3d max;
};

void PrintTo(const BulgeCase& c, std::ostream* os) { *os << c.name; }

class PolylineExtents : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(PolylineExtents, FollowsItsArcs) {
  const BulgeCase& c = GetParam();
  YqDbPolyline pl;
  for (size_t i = 0; i < c.pts.size(); ++i)
    ASSERT_EQ(pl.addVertexAt(pl.numVerts(), c.pts[i], c.bulges[i]), Yqx::eOk);
  ASSERT_EQ(pl.setClosed(c.closed), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(pl), c.min, c.max)) << c.name;
}

const double kQuarter = std::tan(kPi / 8);
INSTANTIATE_TEST_SUITE_P(
    Table, PolylineExtents,
    ::testing::Values(
        // A positive bulge turns counter-clockwise: from (0,0) to (2,0) it dips below.
        BulgeCase{"ccw semicircle", {{0, 0}, {2, 0}}, {1, 0}, false, {0, -1, 0}, {2, 0, 0}},
        BulgeCase{"cw semicircle", {{0, 0}, {2, 0}}, {-1, 0}, false, {0, 0, 0}, {2, 1, 0}},
        // The closing segment carries the last vertex's bulge.
        BulgeCase{"closed with arc back", {{0, 0}, {2, 0}}, {0, 1}, true, {0, 0, 0}, {2, 1, 0}},
        BulgeCase{"open ignores last bulge", {{0, 0}, {2, 0}}, {0, 1}, false, {0, 0, 0}, {2, 0, 0}},
        // Quarter arc from (1,0) to (0,1) about the origin, counter-clockwise.
        BulgeCase{"quarter", {{1, 0}, {0, 1}}, {kQuarter, 0}, false, {0, 0, 0}, {1, 1, 0}},
        // Three-quarter arc from (1,0) to (0,-1) about the origin.
        BulgeCase{"three quarters",
                  {{1, 0}, {0, -1}},
                  {std::tan(3 * kPi / 8), 0},
                  false,
                  {-1, -1, 0},
                  {1, 1, 0}}));

TEST(PolylineExtentsInSpace, ElevationAndNormalPlaceTheBox) {
  YqDbPolyline pl;
  ASSERT_EQ(pl.addVertexAt(0, {0, 0}, 1.0), Yqx::eOk);
  ASSERT_EQ(pl.addVertexAt(1, {2, 0}), Yqx::eOk);
  ASSERT_EQ(pl.setElevation(3.0), Yqx::eOk);
  ASSERT_EQ(pl.setNormal({0, 0, -1}), Yqx::eOk);
  // OCS of -Z: x -> -X, y -> Y, z -> -Z. The arc dips to OCS y = -1.
  EXPECT_TRUE(extentsNear(extentsOf(pl), {-2, -1, -3}, {0, 0, -3}));
}

TEST(PolylineExtentsInSpace, ConstantWidthWidensStraightSegments) {
  YqDbPolyline pl;
  ASSERT_EQ(pl.addVertexAt(0, {0, 0}), Yqx::eOk);
  ASSERT_EQ(pl.addVertexAt(1, {4, 0}), Yqx::eOk);
  ASSERT_EQ(pl.setConstantWidth(1.0), Yqx::eOk);
  EXPECT_TRUE(extentsNear(extentsOf(pl), {0, -0.5, 0}, {4, 0.5, 0}));
}

TEST(LineExtents, EmptyBoxNeverComesBackForAPoint) {
  YqDbLine line({1, 2, 3}, {1, 2, 3});
  EXPECT_TRUE(extentsNear(extentsOf(line), {1, 2, 3}, {1, 2, 3}));
}

}  // namespace
