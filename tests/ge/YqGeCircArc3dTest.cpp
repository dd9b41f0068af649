// Circular arcs: points, length, exact extents and transforms.
#include <numbers>

#include "GeExpect.h"
#include "YqGeCircArc3d.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDeg = kPi / 180.0;

struct ArcExtentsCase {
  const char* name;
  double startDeg;
  double endDeg;
  YqGePoint3d min;  // for center (10, 20, 5), radius 2
  YqGePoint3d max;
};

void PrintTo(const ArcExtentsCase& c, std::ostream* os) { *os << c.name; }

// kS45 is the radius 2 times cos 45 degrees. kS89 is the radius times sin 89 degrees, the highest
// y reached by the "all but the top" row.
const double kS45 = 2 * std::sqrt(0.5);
const double kS89 = 2 * std::sin(89 * kDeg);

// Arcs run counter-clockwise from start to end. So 315 to 45 wraps through 0 and reaches x = 12.
// 91 to 89 sweeps 358 degrees and misses only the top point. Equal angles mean a full circle.
const ArcExtentsCase kExtentsCases[] = {
    {"first quadrant", 0, 90, {10, 20, 5}, {12, 22, 5}},
    {"passes 90 degrees", 45, 135, {10 - kS45, 20 + kS45, 5}, {10 + kS45, 22, 5}},
    {"passes 0 degrees", 315, 45, {10 + kS45, 20 - kS45, 5}, {12, 20 + kS45, 5}},
    {"passes 180 and 270 degrees", 170, 280, {8, 18, 5}, {10 + 2 * std::cos(280 * kDeg), 20 + 2 * std::sin(170 * kDeg), 5}},
    {"all but the top", 91, 89, {8, 18, 5}, {12, 20 + kS89, 5}},
    {"small arc passes nothing", 10, 20, {10 + 2 * std::cos(20 * kDeg), 20 + 2 * std::sin(10 * kDeg), 5},
     {10 + 2 * std::cos(10 * kDeg), 20 + 2 * std::sin(20 * kDeg), 5}},
    {"full circle", 0, 360, {8, 18, 5}, {12, 22, 5}},
    {"equal angles are the full circle", 30, 30, {8, 18, 5}, {12, 22, 5}},
};

class CircArcExtents : public ::testing::TestWithParam<ArcExtentsCase> {};

TEST_P(CircArcExtents, IncludeTheQuadrantPointsPassed) {
  const ArcExtentsCase& c = GetParam();
  const YqGeCircArc3d arc({10, 20, 5}, YqGeVector3d::kZAxis, 2.0, c.startDeg * kDeg, c.endDeg * kDeg);
  EXPECT_EXTENTS_NEAR(arc.extents(), c.min, c.max, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(Table, CircArcExtents, ::testing::ValuesIn(kExtentsCases),
                         [](const auto& info) { return "row" + std::to_string(info.index); });

TEST(YqGeCircArc3d, PointsLengthAndSweep) {
  // 350 to 10 degrees wraps to a 20 degree sweep. The end angle is reported as 370 degrees, so it
  // stays above the start.
  const YqGeCircArc3d arc({1, 1, 0}, YqGeVector3d::kZAxis, 2.0, 350 * kDeg, 10 * kDeg);
  EXPECT_NEAR(arc.sweep(), 20 * kDeg, 1e-15);
  EXPECT_NEAR(arc.length(), 40 * kDeg, 1e-15);
  EXPECT_NEAR(arc.endAng(), 370 * kDeg, 1e-14);
  EXPECT_FALSE(arc.isClosed());
  EXPECT_GE_NEAR(arc.startPoint(), YqGePoint3d(1 + 2 * std::cos(10 * kDeg), 1 - 2 * std::sin(10 * kDeg), 0), 1e-15);
  EXPECT_GE_NEAR(arc.endPoint(), YqGePoint3d(1 + 2 * std::cos(10 * kDeg), 1 + 2 * std::sin(10 * kDeg), 0), 1e-15);
  // The midpoint sits at 0 degrees, which is the center (1,1) plus radius 2 along X, giving (3,1).
  EXPECT_GE_NEAR(arc.midPoint(), YqGePoint3d(3, 1, 0), 1e-15);
  // A negative radius is stored as its magnitude. With no angles given the arc is a closed circle
  // of length 2 x pi x 3.
  const YqGeCircArc3d circle({0, 0, 0}, YqGeVector3d::kZAxis, -3.0);
  EXPECT_EQ(circle.radius(), 3.0);
  EXPECT_TRUE(circle.isClosed());
  EXPECT_NEAR(circle.length(), 6 * kPi, 1e-14);
}

TEST(YqGeCircArc3d, DefaultReferenceIsTheObjectCoordinateSystemX) {
  // An ARC with extrusion (0, 0, -1), OCS center (2, 0, 0), radius 1, from 0 to
  // 90 degrees: its OCS start point (3, 0, 0) is (-3, 0, 0) in WCS.
  const YqGeVector3d n(0, 0, -1);
  const YqGeMatrix3d ocs = YqGeMatrix3d::planeToWorld(n);
  const YqGeCircArc3d arc(ocs * YqGePoint3d(2, 0, 0), n, 1.0, 0.0, kPi / 2);
  EXPECT_GE_NEAR(arc.startPoint(), ocs * YqGePoint3d(3, 0, 0), 1e-15);
  EXPECT_GE_NEAR(arc.endPoint(), ocs * YqGePoint3d(2, 1, 0), 1e-15);
  EXPECT_GE_NEAR(arc.startPoint(), YqGePoint3d(-3, 0, 0), 1e-15);
  // The OCS end point (2,1,0) lands at (-2,1,0). The arc passes no quadrant point in between, so
  // the box spans just the two end points.
  EXPECT_EXTENTS_NEAR(arc.extents(), YqGePoint3d(-3, 0, 0), YqGePoint3d(-2, 1, 0), 1e-15);
}

TEST(YqGeCircArc3d, TiltedCircleExtentsAreExact) {
  // Along axis i a circle of radius r and unit normal n reaches r sqrt(1 - n_i^2).
  for (const YqGeVector3d& normal : {YqGeVector3d(1, 0, 1), YqGeVector3d(1, 2, 3), YqGeVector3d(0, -1, 0.1)}) {
    const YqGeVector3d n = normal.normal();
    const YqGePoint3d c(5e5, 3.5e6, 10);
    const YqGeCircArc3d circle(c, n, 4.0);
    // For normal (1,0,1) normalised, n.x squared is 0.5. The half-width along X is then 4 x
    // sqrt(0.5), about 2.83, while along Y it is the full 4.
    const YqGeVector3d half(4 * std::sqrt(1 - n.x * n.x), 4 * std::sqrt(1 - n.y * n.y),
                            4 * std::sqrt(1 - n.z * n.z));
    EXPECT_EXTENTS_NEAR(circle.extents(), c - half, c + half, 1e-9);
  }
}

TEST(YqGeCircArc3d, TiltedArcExtentsEnclosePointsAndAreReached) {
  // This constructor also takes a reference vector. Here it is (1,1,0) and is not perpendicular to
  // the normal.
  const YqGeCircArc3d arc({1, 2, 3}, YqGeVector3d(0.3, -0.5, 0.8), YqGeVector3d(1, 1, 0), 5.0, 0.4, 4.0);
  const YqGeExtents3d ext = arc.extents();
  YqGeExtents3d sampled;
  const int n = 200000;
  // 200001 samples from the start angle to start plus sweep, both ends included.
  for (int i = 0; i <= n; ++i) sampled.addPoint(arc.evalPoint(arc.startAng() + arc.sweep() * i / n));
  // The exact box must hold every sample. It must also lie within 1e-8 of the sampled box, since
  // sampling can only fall slightly short of the true extremes.
  EXPECT_TRUE(ext.contains(sampled, YqGeTol(1e-12, 1e-12)));
  EXPECT_EXTENTS_NEAR(ext, sampled.minPoint(), sampled.maxPoint(), 1e-8);
}

TEST(YqGeCircArc3d, TransformByRotationScalingAndMirroring) {
  const YqGeCircArc3d original({1, 0, 0}, YqGeVector3d::kZAxis, 1.0, 0.0, kPi / 2);
  const YqGeMatrix3d xforms[] = {
      YqGeMatrix3d::rotation(0.7, YqGeVector3d(1, 1, 0), YqGePoint3d(5e5, 3.5e6, 0)),
      YqGeMatrix3d::scaling(2.5, YqGePoint3d(3, 3, 3)),
      YqGeMatrix3d::mirroring(YqGePoint3d(0, 0, 0), YqGeVector3d(1, 0, 0)),
      YqGeMatrix3d::mirroring(YqGePoint3d(0, 0, 0), YqGeVector3d(0, 0, 1)),
  };
  // Each transform must carry the start, end and midpoint onto the transformed originals. The two
  // mirrors check that orientation is handled when the plane flips.
  for (const auto& m : xforms) {
    YqGeCircArc3d arc = original;
    ASSERT_EQ(arc.transformBy(m), Yqx::eOk);
    EXPECT_GE_NEAR(arc.startPoint(), m * original.startPoint(), 1e-9);
    EXPECT_GE_NEAR(arc.endPoint(), m * original.endPoint(), 1e-9);
    EXPECT_GE_NEAR(arc.midPoint(), m * original.midPoint(), 1e-9);
    // Radius follows m.scale(): 1 for the rotation and both mirrors, 2.5 for the scaling.
    EXPECT_NEAR(arc.radius(), m.scale(), 1e-12);
  }
  YqGeCircArc3d arc = original;
  // Non-uniform scaling is refused, and center and radius stay as they were.
  EXPECT_EQ(arc.transformBy(YqGeMatrix3d::scaling(1, 2, 1)), Yqx::eCannotScaleNonUniformly);
  EXPECT_EQ(arc.center(), original.center());
  EXPECT_EQ(arc.radius(), original.radius());
}

TEST(YqGeCircArc3d, BadInputIsRepaired) {
  // A zero normal is replaced by Z. The reference vector lies along that normal, so it is replaced
  // by X.
  const YqGeCircArc3d arc({0, 0, 0}, YqGeVector3d(), YqGeVector3d(0, 0, 5), 1.0, 0, kPi);
  EXPECT_EQ(arc.normal(), YqGeVector3d::kZAxis);
  EXPECT_EQ(arc.refVec(), YqGeVector3d::kXAxis);
  // A NaN start angle makes the arc a full closed circle.
  const YqGeCircArc3d nan({0, 0, 0}, YqGeVector3d::kZAxis, 1.0, std::nan(""), 1.0);
  EXPECT_TRUE(nan.isClosed());
}

}  // namespace
