// Segment kinds and segment geometry of the lightweight polyline.
#include <cmath>

#include "EntityTestSupport.h"
#include "YqDbPolyline.h"

namespace {

// Appends each vertex at the end (index numVerts()) with its bulge, then sets the closed flag. Any
// failure is only recorded by EXPECT_EQ, and the polyline is returned either way.
YqDbPolyline make(std::initializer_list<std::pair<YqGePoint2d, double>> verts, bool closed) {
  YqDbPolyline pl;
  for (const auto& [p, b] : verts) EXPECT_EQ(pl.addVertexAt(pl.numVerts(), p, b), Yqx::eOk);
  EXPECT_EQ(pl.setClosed(closed), Yqx::eOk);
  return pl;
}

struct SegCase {
  const char* name;
  YqDbPolyline pl;
  // The vector ends with one index past the last segment, which must read as kEmpty.
  std::vector<YqDbPolyline::SegType> types;  // for indices 0..n
};

TEST(PolylineSegments, KindsByIndex) {
  // A nonzero bulge on vertex i makes segment i an arc. In the closed case, index 2 joins (1,1)
  // back to (0,0) using vertex 2's bulge of 1. Two equal vertices give kCoincident whatever their
  // bulge.
  const std::vector<SegCase> cases = {
      {"empty", make({}, false), {YqDbPolyline::kEmpty, YqDbPolyline::kEmpty}},
      {"one vertex", make({{{1, 1}, 0}}, false), {YqDbPolyline::kPoint, YqDbPolyline::kPoint}},
      {"open line+arc",
       make({{{0, 0}, 0}, {{1, 0}, 0.5}, {{2, 0}, 0}}, false),
       {YqDbPolyline::kLine, YqDbPolyline::kArc, YqDbPolyline::kEmpty}},
      {"closed adds the closing segment",
       make({{{0, 0}, 0}, {{1, 0}, 0}, {{1, 1}, 1}}, true),
       {YqDbPolyline::kLine, YqDbPolyline::kLine, YqDbPolyline::kArc, YqDbPolyline::kEmpty}},
      {"coincident vertices",
       make({{{0, 0}, 0.3}, {{0, 0}, 0}, {{1, 0}, 0}}, false),
       {YqDbPolyline::kCoincident, YqDbPolyline::kLine, YqDbPolyline::kEmpty}},
  };
  for (const SegCase& c : cases)
    for (size_t i = 0; i < c.types.size(); ++i)
      EXPECT_EQ(c.pl.segType(static_cast<unsigned int>(i)), c.types[i]) << c.name << " index " << i;
}

TEST(PolylineSegments, CountsOfOpenAndClosed) {
  YqDbPolyline pl = make({{{0, 0}, 0}, {{1, 0}, 0}, {{1, 1}, 0}}, false);
  // An open polyline of n vertices has n - 1 segments; closing it adds the segment back to vertex
  // 0.
  EXPECT_EQ(pl.numSegments(), 2u);
  pl.setClosed(true);
  EXPECT_EQ(pl.numSegments(), 3u);
}

TEST(PolylineSegments, LineSegmentInWcs) {
  YqDbPolyline pl = make({{{1, 2}, 0}, {{4, 6}, 0}}, false);
  pl.setElevation(5.0);
  YqGePoint3d s, e;
  // With the default normal the elevation 5 becomes the WCS z of both end points.
  ASSERT_EQ(pl.getLineSegAt(0, s, e), Yqx::eOk);
  EXPECT_TRUE(pointNear(s, {1, 2, 5}));
  EXPECT_TRUE(pointNear(e, {4, 6, 5}));
  // Index 1 is past the only segment of a two-vertex open polyline.
  EXPECT_EQ(pl.getLineSegAt(1, s, e), Yqx::eInvalidIndex);
}

struct ArcSegCase {
  const char* name;
  YqGePoint2d a, b;
  double bulge;
  YqGePoint3d center;
  double radius, startDeg, endDeg;
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const ArcSegCase& c, std::ostream* os) { *os << c.name; }

class PolylineArcSegment : public ::testing::TestWithParam<ArcSegCase> {};

// A bulge of tan(θ/4) gives an arc of θ: tan(π/8) is a quarter circle and 1 is a semicircle. The
// angles come back as a counter-clockwise arc, so a negative bulge swaps them. For example, "cw
// semicircle" reads 0..180 while "ccw semicircle" reads 180..0.
TEST_P(PolylineArcSegment, CenterRadiusAndCounterClockwiseAngles) {
  const ArcSegCase& c = GetParam();
  YqDbPolyline pl = make({{c.a, c.bulge}, {c.b, 0}}, false);
  YqGePoint3d center, s, e;
  double r = 0, a0 = 0, a1 = 0;
  ASSERT_EQ(pl.getArcSegAt(0, center, r, a0, a1, s, e), Yqx::eOk) << c.name;
  EXPECT_TRUE(pointNear(center, c.center)) << c.name;
  EXPECT_NEAR(r, c.radius, 1e-12) << c.name;
  EXPECT_NEAR(a0, deg(c.startDeg), 1e-12) << c.name;
  EXPECT_NEAR(a1, deg(c.endDeg), 1e-12) << c.name;
  // Start and end points follow the polyline's order whatever the sense.
  EXPECT_TRUE(pointNear(s, YqGePoint3d(c.a))) << c.name;
  EXPECT_TRUE(pointNear(e, YqGePoint3d(c.b))) << c.name;
  YqGePoint3d ls, le;
  // A segment with a bulge is not a line, so it is refused as one.
  EXPECT_EQ(pl.getLineSegAt(0, ls, le), Yqx::eNotApplicable);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PolylineArcSegment,
    ::testing::Values(
        ArcSegCase{"ccw quarter", {1, 0}, {0, 1}, std::tan(kPi / 8), {0, 0, 0}, 1, 0, 90},
        // Clockwise from (0,1) to (1,0): as a counter-clockwise arc it runs 0..90.
        ArcSegCase{"cw quarter", {0, 1}, {1, 0}, -std::tan(kPi / 8), {0, 0, 0}, 1, 0, 90},
        ArcSegCase{"ccw semicircle", {0, 0}, {2, 0}, 1.0, {1, 0, 0}, 1, 180, 0},
        ArcSegCase{"cw semicircle", {0, 0}, {2, 0}, -1.0, {1, 0, 0}, 1, 0, 180}));

TEST(PolylineSegments, ArcSegmentWithNormalIsInWcs) {
  YqDbPolyline pl = make({{{1, 0}, std::tan(kPi / 8)}, {{0, 1}, 0}}, false);
  // With normal -Z and elevation 2, the OCS centre (0,0,2) maps to the WCS point (0,0,-2).
  pl.setNormal({0, 0, -1});
  pl.setElevation(2.0);
  YqGePoint3d center, s, e;
  double r, a0, a1;
  ASSERT_EQ(pl.getArcSegAt(0, center, r, a0, a1, s, e), Yqx::eOk);
  // OCS of -Z: (x, y, z) -> (-x, y, -z).
  EXPECT_TRUE(pointNear(center, {0, 0, -2}));
  EXPECT_TRUE(pointNear(s, {-1, 0, -2}));
  EXPECT_TRUE(pointNear(e, {0, 1, -2}));
  YqGePoint3d p3;
  YqGePoint2d p2;
  // The 2D overload returns the stored OCS coordinates (1,0), while the 3D overload returns the
  // WCS point (-1,0,-2).
  ASSERT_EQ(pl.getPointAt(0, p2), Yqx::eOk);
  ASSERT_EQ(pl.getPointAt(0, p3), Yqx::eOk);
  EXPECT_EQ(p2, YqGePoint2d(1, 0));
  EXPECT_TRUE(pointNear(p3, {-1, 0, -2}));
}

TEST(PolylineEditing, AddRemoveAndBadInput) {
  YqDbPolyline pl;
  // The insert index may range over 0..numVerts, so index 1 is refused on an empty polyline. A
  // negative width and a NaN coordinate are refused too.
  EXPECT_EQ(pl.addVertexAt(1, {0, 0}), Yqx::eInvalidIndex);
  EXPECT_EQ(pl.addVertexAt(0, {0, 0}, 0, -1.0, 0), Yqx::eInvalidInput);
  EXPECT_EQ(pl.addVertexAt(0, {NAN, 0}), Yqx::eInvalidInput);
  ASSERT_EQ(pl.addVertexAt(0, {2, 0}), Yqx::eOk);
  // Inserting at 0 shifts (2,0) to index 1.
  ASSERT_EQ(pl.addVertexAt(0, {1, 0}), Yqx::eOk);  // inserted before
  YqGePoint2d p;
  pl.getPointAt(0, p);
  EXPECT_EQ(p, YqGePoint2d(1, 0));
  EXPECT_EQ(pl.setBulgeAt(5, 1.0), Yqx::eInvalidIndex);
  ASSERT_EQ(pl.setBulgeAt(0, 1.0), Yqx::eOk);
  double b = 0;
  pl.getBulgeAt(0, b);
  EXPECT_EQ(b, 1.0);
  ASSERT_EQ(pl.removeVertexAt(0), Yqx::eOk);
  EXPECT_EQ(pl.numVerts(), 1u);
  // After the removal only index 0 exists.
  EXPECT_EQ(pl.removeVertexAt(1), Yqx::eInvalidIndex);
  double w = -1;
  pl.setWidthsAt(0, 1, 2);
  // Different start and end widths on a vertex mean there is no constant width. setConstantWidth
  // then sets a single one, which reads back as 0.5.
  EXPECT_EQ(pl.getConstantWidth(w), Yqx::eNotApplicable);
  pl.setConstantWidth(0.5);
  EXPECT_EQ(pl.getConstantWidth(w), Yqx::eOk);
  EXPECT_EQ(w, 0.5);
}

}  // namespace
