// Object snaps on snaps.dxf (tests/fixtures/make_snaps.py), read by our
// reader: the point and kind found near a pick for the modes asked.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "DxfError.h"
#include "DxfReader.h"
#include "EditorDrawing.h"
#include "EditorTest.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqEdObjectSnap.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"
#include "YqTestPaths.h"

namespace {

// Short names for the snap-mode bits, so the case table stays readable.
constexpr int kEnd = kSnapEndpoint, kMid = kSnapMidpoint, kCen = kSnapCenter, kQua = kSnapQuadrant,
              kInt = kSnapIntersection, kIns = kSnapInsertion, kNea = kSnapNearest;
// kAll combines the seven snap modes. It leaves out kSnapsOff, which switches snapping off
// altogether.
constexpr int kAll = kEnd | kMid | kCen | kQua | kInt | kIns | kNea;

// One pick: the modes asked for as a bit mask, the kind and point expected (no kind means no snap)
// and the aperture, which defaults to 3 drawing units.
struct SnapCase {
  const char* name;
  YqGePoint3d pick;
  int modes;
  std::optional<YqEdSnapMode> kind;  // nothing: no snap
  YqGePoint3d point;
  double aperture = 3.0;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class ObjectSnaps : public ::testing::TestWithParam<SnapCase> {
 protected:
  // Reads the fixture once for the whole suite. release() takes the database out of its
  // unique_ptr, and TearDownTestSuite deletes it.
  static void SetUpTestSuite() {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(yqtest::fixturePath("snaps.dxf").string(), &err).release();
    // If reading fails, db stays null and each test's ASSERT_TRUE(db) fails instead of
    // dereferencing it.
    ASSERT_TRUE(db) << err.describe();
  }
  static void TearDownTestSuite() {
    delete db;
    db = nullptr;
  }
  static YqDbDatabase* db;
};
YqDbDatabase* ObjectSnaps::db = nullptr;

TEST_P(ObjectSnaps, FindTheBestPointNearThePick) {
  const SnapCase& c = GetParam();
  ASSERT_TRUE(db);
  const std::optional<YqEdSnap> got = yqedObjectSnap(*db, db->modelSpaceId(), c.pick, c.aperture, c.modes);
  // When a snap turns up but none was expected, the message shows its x,y to help find the cause.
  ASSERT_EQ(got.has_value(), c.kind.has_value()) << (got ? got->point.x : 0) << "," << (got ? got->point.y : 0);
  if (!got) return;
  EXPECT_EQ(got->kind, *c.kind);
  EXPECT_NEAR(got->point.x, c.point.x, 1e-9);
  EXPECT_NEAR(got->point.y, c.point.y, 1e-9);
  EXPECT_NEAR(got->point.z, c.point.z, 1e-9);
  // Each snap records the entity it came from.
  EXPECT_FALSE(got->entity.isNull());
}

// sqrt(75) ≈ 8.66, so the pick (800,9) in line_meets_circle lies 0.34 from the expected crossing,
// inside the aperture.
const double kS60 = std::sqrt(75.0);  // half the chord where the circles and the line meet
// Point at the given angle on the arc with centre (200,0) and radius 20. For example, onArc(120) =
// (190, 17.32).
YqGePoint3d onArc(double degrees) {
  const double a = degrees * std::numbers::pi / 180;
  return {200 + 20 * std::cos(a), 20 * std::sin(a), 0};
}
// Point at parameter t on the ellipse with centre (600,0), semi-axis 40 along x and 20 along y.
YqGePoint3d onEllipse(double t) { return {600 + 40 * std::cos(t), 20 * std::sin(t), 0}; }

// A few cases traced. line_end_beats_nearest: the pick (1,0.5) is 0.5 from the line but 1.12 from
// (0,0), and with kAll the endpoint still wins. outside_the_aperture: (70,4) is 4 from the line,
// beyond the aperture of 3. mode_not_asked: the same pick as line_end finds nothing with only
// kMid. arc_nearest projects the pick from the centre (200,0) out to radius 20.
// arc_has_no_quadrant_outside: (179,1) is near (180,0), which the arc does not reach.
INSTANTIATE_TEST_SUITE_P(
    Fixture, ObjectSnaps,
    ::testing::Values(
        SnapCase{"line_end", {1, 1, 0}, kEnd, kSnapEndpoint, {0, 0, 0}},
        SnapCase{"line_end_beats_nearest", {1, 0.5, 0}, kAll, kSnapEndpoint, {0, 0, 0}},
        SnapCase{"line_midpoint", {49, 1, 0}, kMid, kSnapMidpoint, {50, 0, 0}},
        SnapCase{"lines_cross", {31, 1, 0}, kInt, kSnapIntersection, {30, 0, 0}},
        SnapCase{"crossing_beats_nearest", {31, 1, 0}, kInt | kNea, kSnapIntersection, {30, 0, 0}},
        SnapCase{"nearest_on_line", {70, 2, 0}, kNea, kSnapNearest, {70, 0, 0}},
        SnapCase{"nearest_when_nothing_else", {70, 2, 0}, kEnd | kMid | kNea, kSnapNearest, {70, 0, 0}},
        SnapCase{"outside_the_aperture", {70, 4, 0}, kAll, std::nullopt, {}},
        SnapCase{"mode_not_asked", {1, 1, 0}, kMid, std::nullopt, {}},
        SnapCase{"snaps_off", {1, 1, 0}, kEnd | kSnapsOff, std::nullopt, {}},
        SnapCase{"arc_center", {201, 1, 0}, kCen, kSnapCenter, {200, 0, 0}},
        SnapCase{"arc_start", onArc(10) + YqGeVector3d(1, 0, 0), kEnd, kSnapEndpoint, onArc(10)},
        SnapCase{"arc_end", onArc(120) + YqGeVector3d(0, 1, 0), kEnd, kSnapEndpoint, onArc(120)},
        SnapCase{"arc_midpoint", onArc(65) + YqGeVector3d(1, 1, 0), kMid, kSnapMidpoint, onArc(65)},
        SnapCase{"arc_quadrant", {201, 19, 0}, kQua, kSnapQuadrant, {200, 20, 0}},
        SnapCase{"arc_has_no_quadrant_outside", {179, 1, 0}, kQua, std::nullopt, {}},
        SnapCase{"arc_nearest", onArc(40) + YqGeVector3d(0.5, 0.5, 0), kNea, kSnapNearest,
                 {200 + 20 * std::cos(std::atan2(onArc(40).y + 0.5, onArc(40).x + 0.5 - 200)),
                  20 * std::sin(std::atan2(onArc(40).y + 0.5, onArc(40).x + 0.5 - 200)), 0}},
        SnapCase{"circle_quadrant", {309, 1, 0}, kQua, kSnapQuadrant, {310, 0, 0}},
        SnapCase{"circle_center", {301, -1, 0}, kCen, kSnapCenter, {300, 0, 0}, 3},
        SnapCase{"circle_has_no_end", {309, 1, 0}, kEnd | kMid, std::nullopt, {}},
        SnapCase{"polyline_vertex", {441, 1, 0}, kEnd, kSnapEndpoint, {440, 0, 0}},
        SnapCase{"polyline_segment_midpoint", {421, 1, 0}, kMid, kSnapMidpoint, {420, 0, 0}},
        SnapCase{"polyline_arc_midpoint", {460, -19, 0}, kMid, kSnapMidpoint, {460, -20, 0}},
        SnapCase{"polyline_arc_center", {461, 1, 0}, kCen, kSnapCenter, {460, 0, 0}},
        SnapCase{"old_polyline_end", {40, 139, 0}, kEnd, kSnapEndpoint, {40, 140, 0}},
        SnapCase{"old_polyline_midpoint", {41, 121, 0}, kMid, kSnapMidpoint, {40, 120, 0}},
        SnapCase{"ellipse_center", {601, 1, 0}, kCen, kSnapCenter, {600, 0, 0}},
        SnapCase{"ellipse_quadrant_minor", {600, 19, 0}, kQua, kSnapQuadrant, {600, 20, 0}},
        SnapCase{"ellipse_quadrant_major", {559, 1, 0}, kQua, kSnapQuadrant, {560, 0, 0}},
        SnapCase{"elliptical_arc_end", {686, 1, 0}, kEnd, kSnapEndpoint, {685, 0, 0}},
        SnapCase{"elliptical_arc_start", {701, 29, 0}, kEnd, kSnapEndpoint, {700, 30, 0}},
        SnapCase{"elliptical_arc_no_quadrant_outside", {714, 1, 0}, kQua, std::nullopt, {}},
        SnapCase{"circles_meet", {306, 108.5, 0}, kInt, kSnapIntersection, {306, 100 + 8, 0}},
        SnapCase{"line_meets_circle", {800, 9, 0}, kInt, kSnapIntersection, {800, kS60, 0}},
        SnapCase{"text_insertion", {1, 201, 0}, kIns, kSnapInsertion, {0, 200, 0}},
        SnapCase{"mtext_insertion", {101, 201, 0}, kIns, kSnapInsertion, {100, 200, 0}},
        SnapCase{"block_insertion", {200.5, 200.5, 0}, kIns, kSnapInsertion, {200, 200, 0}}),
    [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// The nearest point of the ellipse lies on it, where the normal passes the pick.
TEST(ObjectSnap, TheNearestPointOfAnEllipseLiesOnIt) {
  // Uses its own database, owned by a unique_ptr, so it does not depend on the suite's shared one.
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("snaps.dxf").string(), &err);
  ASSERT_TRUE(db) << err.describe();
  for (double t : {0.3, 0.7, 2.0, 4.0}) {
    const YqGePoint3d on = onEllipse(t);
    // Outward along the normal of the ellipse at t.
    const YqGeVector3d normal = YqGeVector3d(20 * std::cos(t), 40 * std::sin(t), 0).normal();
    const std::optional<YqEdSnap> got = yqedObjectSnap(*db, db->modelSpaceId(), on + normal * 0.5, 3, kNea);
    ASSERT_TRUE(got) << t;
    EXPECT_NEAR(got->point.x, on.x, 1e-7) << t;
    EXPECT_NEAR(got->point.y, on.y, 1e-7) << t;
  }
}

// The grips of the first entities of snaps.dxf: a line's ends and middle,
// the circle's centre and quadrants, each once.
TEST(ObjectSnap, GripsAreTheEntitysOwnPointsEachOnce) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("snaps.dxf").string(), &err);
  ASSERT_TRUE(db) << err.describe();
  std::vector<YqDbObjectId> ids;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    ids = ms->entityIds();
  }
  // The checks below take ids[0] as the line and ids[3] as the circle, so at least four entities
  // are required.
  ASSERT_GE(ids.size(), 4u);
  const std::vector<YqGePoint3d> line = yqedGripPoints(ids[0]);
  // The line's grips come in the order start, end, middle.
  EXPECT_EQ(line, (std::vector<YqGePoint3d>{{0, 0, 0}, {100, 0, 0}, {50, 0, 0}}));
  const std::vector<YqGePoint3d> circle = yqedGripPoints(ids[3]);
  ASSERT_EQ(circle.size(), 5u);
  EXPECT_EQ(circle.front(), YqGePoint3d(300, 0, 0));
  // The circle's first grip is its centre, and the other four lie at radius 10 from it.
  for (size_t i = 1; i < circle.size(); ++i) EXPECT_NEAR(circle[i].distanceTo(YqGePoint3d(300, 0, 0)), 10, 1e-9);
  // A null id yields no grips rather than an error.
  EXPECT_TRUE(yqedGripPoints(YqDbObjectId()).empty());
}

class SnapToggle : public EditorTest {};

// The toggle returns false when it adds the kSnapsOff bit and true when it clears it again. The
// End|Mid bits are kept both ways.
TEST_F(SnapToggle, FlipsTheOffBitOfOsmode) {
  EditorDrawing drawing;
  drawing.open();
  YqResBuf rb;
  rb.restype = YqRbShort;
  rb.value = int64_t{kEnd | kMid};
  ASSERT_EQ(yqedSetVar(u"OSMODE", &rb), RTNORM);
  EXPECT_FALSE(yqedToggleObjectSnaps());
  EXPECT_EQ(yqedOsmode(), kEnd | kMid | kSnapsOff);
  EXPECT_TRUE(yqedToggleObjectSnaps());
  EXPECT_EQ(yqedOsmode(), kEnd | kMid);
  // Sets OSMODE back to 0 when the test ends.
  rb.value = int64_t{0};
  ASSERT_EQ(yqedSetVar(u"OSMODE", &rb), RTNORM);
}

}  // namespace
