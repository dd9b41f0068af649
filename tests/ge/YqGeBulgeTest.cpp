// Polyline segments with a bulge: the arc, its length, midpoint and extents.
#include <numbers>

#include "GeExpect.h"
#include "YqGeBulge.h"

namespace {

constexpr double kPi = std::numbers::pi;
// The bulge is the tangent of a quarter of the sweep, so this is the bulge of a quarter circle,
// and tan(pi/4) = 1 is a half circle.
const double kQuarter = std::tan(kPi / 8);

// One segment from start to end with its bulge, plus the arc the code must derive. Angles are in
// radians, and min and max are the expected 2D extents.
struct BulgeCase {
  const char* name;
  YqGePoint2d start;
  YqGePoint2d end;
  double bulge;
  YqGePoint2d center;
  double radius;
  double startAngle;
  double endAngle;
  bool clockwise;
  double length;
  YqGePoint2d min;
  YqGePoint2d max;
};

void PrintTo(const BulgeCase& c, std::ostream* os) { *os << c.name; }

// A positive bulge turns counter-clockwise. In row 0 the arc from (0,0) to (2,0) passes (1,-1), so
// min y is -1. In row 5 it runs from 1.5pi through 0 to pi/2 with radius 2, so it reaches x = 2
// and its length is 2 x pi.
const BulgeCase kCases[] = {
    {"semicircle counter-clockwise bulges right", {0, 0}, {2, 0}, 1.0,
     {1, 0}, 1, kPi, 0, false, kPi, {0, -1}, {2, 0}},
    {"semicircle clockwise bulges left", {0, 0}, {2, 0}, -1.0,
     {1, 0}, 1, kPi, 0, true, kPi, {0, 0}, {2, 1}},
    {"quarter counter-clockwise", {1, 0}, {0, 1}, kQuarter,
     {0, 0}, 1, 0, kPi / 2, false, kPi / 2, {0, 0}, {1, 1}},
    {"quarter clockwise", {0, 1}, {1, 0}, -kQuarter,
     {0, 0}, 1, kPi / 2, 0, true, kPi / 2, {0, 0}, {1, 1}},
    {"three quarters passes two quadrant points", {1, 0}, {0, -1}, std::tan(3 * kPi / 8),
     {0, 0}, 1, 0, 1.5 * kPi, false, 1.5 * kPi, {-1, -1}, {1, 1}},
    {"crosses angle zero", {0, -2}, {0, 2}, 1.0,
     {0, 0}, 2, 1.5 * kPi, kPi / 2, false, 2 * kPi, {0, -2}, {2, 2}},
    {"clockwise crosses angle zero", {0, 2}, {0, -2}, -1.0,
     {0, 0}, 2, kPi / 2, 1.5 * kPi, true, 2 * kPi, {0, -2}, {2, 2}},
    {"small arc passes no quadrant point", {std::cos(0.1), std::sin(0.1)}, {std::cos(0.3), std::sin(0.3)},
     std::tan(0.05), {0, 0}, 1, 0.1, 0.3, false, 0.2, {std::cos(0.3), std::sin(0.1)},
     {std::cos(0.1), std::sin(0.3)}},
    {"far from the origin", {5e5 + 3, 3.5e6}, {5e5, 3.5e6 + 3}, kQuarter,
     {5e5, 3.5e6}, 3, 0, kPi / 2, false, 1.5 * kPi, {5e5, 3.5e6}, {5e5 + 3, 3.5e6 + 3}},
};

class BulgeArc : public ::testing::TestWithParam<BulgeCase> {};

TEST_P(BulgeArc, ArcOfTheSegment) {
  const BulgeCase& c = GetParam();
  // Tolerance grows with the distance of the start from the origin. For the far row, |start| is
  // about 3.54e6, so tol is about 3.5e-3.
  const double tol = 1e-9 * std::max(1.0, c.start.asVector().length());
  YqGeBulge::Arc arc;
  ASSERT_TRUE(YqGeBulge::toArc(c.start, c.end, c.bulge, arc));
  EXPECT_GE_NEAR(arc.center, c.center, tol);
  EXPECT_NEAR(arc.radius, c.radius, 1e-12);
  EXPECT_NEAR(arc.startAngle, c.startAngle, 1e-9);
  EXPECT_NEAR(arc.endAngle, c.endAngle, 1e-9);
  EXPECT_EQ(arc.clockwise, c.clockwise);
  EXPECT_NEAR(arc.length, c.length, 1e-9);
  EXPECT_NEAR(YqGeBulge::segmentLength(c.start, c.end, c.bulge), c.length, 1e-9);
  // The sweep is signed, negative for clockwise, and its magnitude times the radius must equal the
  // stored length.
  EXPECT_NEAR(std::fabs(arc.sweep) * arc.radius, arc.length, 1e-12);
  EXPECT_EQ(arc.sweep < 0, c.clockwise);
  // Converting the derived angles back must give the segment's original bulge.
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(arc.startAngle, arc.endAngle, arc.clockwise), c.bulge, 1e-9);
  // The midpoint lies on the circle, half way round.
  const YqGePoint2d mid = YqGeBulge::midPoint(c.start, c.end, c.bulge);
  EXPECT_NEAR(mid.distanceTo(arc.center), arc.radius, tol);
  // The signed angle from the start radius to the midpoint radius is half the sweep, so a
  // clockwise arc gives a negative angle.
  EXPECT_NEAR((c.start - arc.center).angleTo(mid - arc.center), 0.5 * arc.sweep, 1e-9);
  EXPECT_EXTENTS_NEAR(YqGeBulge::segmentExtents(c.start, c.end, c.bulge), YqGePoint3d(c.min),
                      YqGePoint3d(c.max), tol);
}

INSTANTIATE_TEST_SUITE_P(Table, BulgeArc, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(BulgeArc, CounterClockwiseFormOfAClockwiseArc) {
  YqGeBulge::Arc arc;
  ASSERT_TRUE(YqGeBulge::toArc({0, 1}, {1, 0}, -kQuarter, arc));
  EXPECT_NEAR(arc.ccwStartAngle(), 0.0, 1e-15);
  EXPECT_NEAR(arc.ccwEndAngle(), kPi / 2, 1e-15);
}

TEST(BulgeArc, StraightOrBrokenSegmentsHaveNoArc) {
  YqGeBulge::Arc arc;
  // The preset radius shows that a failed toArc leaves the arc untouched. The four failures cover
  // a zero bulge, coincident ends, a NaN bulge and an infinite end.
  arc.radius = 42;
  EXPECT_FALSE(YqGeBulge::toArc({0, 0}, {1, 0}, 0.0, arc));
  EXPECT_FALSE(YqGeBulge::toArc({1, 1}, {1, 1}, 0.5, arc));
  EXPECT_FALSE(YqGeBulge::toArc({0, 0}, {1, 0}, std::nan(""), arc));
  EXPECT_FALSE(YqGeBulge::toArc({0, 0}, {INFINITY, 0}, 1.0, arc));
  EXPECT_EQ(arc.radius, 42);
  // With no bulge the length is the chord: from (0,0) to (3,4) it is 5.
  EXPECT_EQ(YqGeBulge::segmentLength({0, 0}, {3, 4}, 0.0), 5.0);
  EXPECT_EXTENTS_NEAR(YqGeBulge::segmentExtents({3, 4}, {0, 0}, 0.0), YqGePoint3d(0, 0, 0),
                      YqGePoint3d(3, 4, 0), 0.0);
  // Coincident ends with a bulge still give valid extents, a single point, even though toArc
  // refuses them.
  EXPECT_EXTENTS_NEAR(YqGeBulge::segmentExtents({1, 1}, {1, 1}, 1.0), YqGePoint3d(1, 1, 0),
                      YqGePoint3d(1, 1, 0), 0.0);
  EXPECT_FALSE(YqGeBulge::segmentExtents({0, 0}, {1, 0}, std::nan("")).isValid());
}

TEST(BulgeArc, HugeBulgeIsANearlyFullCircle) {
  YqGeBulge::Arc arc;
  // A bulge of 1e200 squared overflows a double. The test asks only that the radius stays finite
  // and the sweep is a full turn to within 1e-12.
  ASSERT_TRUE(YqGeBulge::toArc({0, 0}, {1e-3, 0}, 1e200, arc));
  EXPECT_TRUE(std::isfinite(arc.radius));
  EXPECT_NEAR(arc.sweep, 2 * kPi, 1e-12);
}

TEST(BulgeArc, BulgeFromArcAngles) {
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(0, kPi, false), 1.0, 1e-15);
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(0, kPi / 2, false), kQuarter, 1e-15);
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(kPi / 2, 0, true), -kQuarter, 1e-15);
  // Clockwise from 0 to pi/2 goes the long way round, 1.5pi, so the bulge is -tan(3pi/8).
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(0, kPi / 2, true), -std::tan(3 * kPi / 8), 1e-14);
  // The end angle 4.5pi is taken modulo full turns, so from 1.5pi the sweep is pi and the bulge is
  // 1.
  EXPECT_NEAR(YqGeBulge::bulgeFromArc(1.5 * kPi, 0.5 * kPi + 4 * kPi, false), 1.0, 1e-14);
  // Equal start and end angles give bulge 0, a straight segment.
  EXPECT_EQ(YqGeBulge::bulgeFromArc(1.0, 1.0, false), 0.0);
}

}  // namespace
