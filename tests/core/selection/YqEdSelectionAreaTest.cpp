// Window and polygon areas: corner order, boundaries, concave and
// self-crossing polygons, thin boxes and points, coordinates far from the
// origin, and degenerate areas.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <tuple>
#include <vector>

#include "YqEdSelectionArea.h"
#include "YqGeExtents3d.h"

namespace {

// Extents from (x0,y0,z0) to (x1,y1,z1). z defaults to 0, which gives a flat box.
YqGeExtents3d box(double x0, double y0, double x1, double y1, double z0 = 0, double z1 = 0) {
  return YqGeExtents3d({x0, y0, z0}, {x1, y1, z1});
}

// A box and the verdicts expected for it: inside for containsWholly, and crosses for crosses.
struct BoxCase {
  const char* name;
  double x0, y0, x1, y1;
  bool inside;
  bool crosses;
};

// Lets gtest print the case by its name.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

// The window (0,0)-(10,5), given by its corners in each of the four orders.
class WindowArea : public ::testing::TestWithParam<BoxCase> {};

TEST_P(WindowArea, JudgesTheBoxTheSameForEveryCornerOrder) {
  const BoxCase& c = GetParam();
  // All four pairs give the window (0,0)-(10,5), one from each corner. The last pair has z 3 and
  // -3, which must not change any verdict.
  const YqGePoint3d corners[4][2] = {{{0, 0, 0}, {10, 5, 0}},
                                     {{10, 5, 0}, {0, 0, 0}},
                                     {{0, 5, 0}, {10, 0, 0}},
                                     {{10, 0, 3}, {0, 5, -3}}};
  for (const auto& [a, b] : corners) {
    const YqEdSelectionArea w = YqEdSelectionArea::window(a, b);
    // Validity is asserted first, because an invalid window judges every box false.
    ASSERT_TRUE(w.isValid());
    EXPECT_EQ(w.containsWholly(box(c.x0, c.y0, c.x1, c.y1)), c.inside)
        << c.name << " from (" << a.x << "," << a.y << ")";
    EXPECT_EQ(w.crosses(box(c.x0, c.y0, c.x1, c.y1)), c.crosses)
        << c.name << " from (" << a.x << "," << a.y << ")";
    // A zero-size box is a point, so contains must agree with containsWholly. The point is tested
    // at z 7, which the window ignores.
    if (c.x0 == c.x1 && c.y0 == c.y1) {
      EXPECT_EQ(w.contains({c.x0, c.y0, 7}), c.inside) << c.name;
    }
  }
}

// 5e-11 is below the tolerance of about 1e-9, so 10 + 5e-11 still counts as on the edge, while
// 1e-8 is beyond it. "touching from outside" shares the right edge x 10, so it crosses without
// being inside.
INSTANTIATE_TEST_SUITE_P(
    Boxes, WindowArea,
    // The tolerance here is 1e-10 times the largest coordinate, about 1e-9.
    ::testing::Values(BoxCase{"inside", 1, 1, 9, 4, true, true},
                      BoxCase{"exactly the window", 0, 0, 10, 5, true, true},
                      BoxCase{"touching the left edge", 0, 1, 3, 2, true, true},
                      BoxCase{"a point inside", 5, 2, 5, 2, true, true},
                      BoxCase{"a point on the corner", 10, 5, 10, 5, true, true},
                      BoxCase{"out by a hair below the tolerance", 1, 1, 10 + 5e-11, 4, true, true},
                      BoxCase{"out by more than the tolerance", 1, 1, 10 + 1e-8, 4, false, true},
                      BoxCase{"touching from outside", 10, 0, 12, 5, false, true},
                      BoxCase{"overlapping", 8, 4, 12, 7, false, true},
                      BoxCase{"enclosing the window", -1, -1, 11, 6, false, true},
                      BoxCase{"apart", 11, 0, 12, 1, false, false},
                      BoxCase{"apart by more than the tolerance", 10 + 1e-8, 0, 12, 1, false,
                              false}));

TEST(WindowArea, IgnoresZ) {
  const YqEdSelectionArea w = YqEdSelectionArea::window({0, 0, 0}, {10, 5, 0});
  // The box runs from z -100 to 100 and is still inside, because only x and y are compared.
  EXPECT_TRUE(w.containsWholly(box(1, 1, 9, 4, -100, 100)));
}

TEST(WindowArea, InvalidExtentsAreNeitherInsideNorCrossing) {
  const YqEdSelectionArea w = YqEdSelectionArea::window({0, 0, 0}, {10, 5, 0});
  // Default-constructed extents are neither inside nor crossing.
  EXPECT_FALSE(w.containsWholly(YqGeExtents3d()));
  EXPECT_FALSE(w.crosses(YqGeExtents3d()));
  const double inf = std::numeric_limits<double>::infinity();
  // A box with an infinite corner does not cross, even though its finite part overlaps the window.
  EXPECT_FALSE(w.crosses(box(1, 1, inf, 4)));
}

TEST(WindowArea, FarFromTheOriginJudgesEdgesAsNearIt) {
  const double o = 1e6;
  // Corners are given top-right first, at 1e6 from the origin, so the tolerance is about 1e-4.
  const YqEdSelectionArea w = YqEdSelectionArea::window({o + 100, o + 50, 0}, {o, o, 0});
  // The box equal to the window, and a box that reaches its right edge, both count as inside.
  EXPECT_TRUE(w.containsWholly(box(o, o, o + 100, o + 50)));
  EXPECT_TRUE(w.containsWholly(box(o + 10, o + 10, o + 100, o + 20)));
  // The tolerance is relative: 1e-10 of 1e6 is 1e-4.
  EXPECT_TRUE(w.containsWholly(box(o + 10, o + 10, o + 100 + 5e-5, o + 20)));
  // 1e-3 is ten times the tolerance, so the box lies partly outside.
  EXPECT_FALSE(w.containsWholly(box(o + 10, o + 10, o + 100 + 1e-3, o + 20)));
  // A box touching the right edge from outside crosses, while one that starts 1e-3 beyond it does
  // not.
  EXPECT_TRUE(w.crosses(box(o + 100, o, o + 200, o + 10)));
  EXPECT_FALSE(w.crosses(box(o + 100 + 1e-3, o, o + 200, o + 10)));
}

// A U: the square (0,0)-(10,10) with the notch x 4..6, y 4..10 cut from
// its top.
std::vector<YqGePoint3d> uShape(double offset) {
  // Each vertex is shifted by offset in both x and y, so the same shape can be tried near the
  // origin and far from it.
  std::vector<YqGePoint3d> pts;
  for (auto [x, y] :
       {std::pair{0, 0}, {10, 0}, {10, 10}, {6, 10}, {6, 4}, {4, 4}, {4, 10}, {0, 10}})
    pts.emplace_back(x + offset, y + offset, 0);
  return pts;
}

// Each box case runs at offset 0 and at offset 1e6.
class PolygonArea : public ::testing::TestWithParam<std::tuple<BoxCase, double>> {};

TEST_P(PolygonArea, JudgesTheBoxAtAnyDistanceFromTheOrigin) {
  const auto& [c, offset] = GetParam();
  const YqEdSelectionArea u = YqEdSelectionArea::polygon(uShape(offset));
  ASSERT_TRUE(u.isValid());
  // The box is shifted by the same offset as the polygon, so every verdict should stay the same.
  const YqGeExtents3d b = box(c.x0 + offset, c.y0 + offset, c.x1 + offset, c.y1 + offset);
  EXPECT_EQ(u.containsWholly(b), c.inside) << c.name << " at " << offset;
  EXPECT_EQ(u.crosses(b), c.crosses) << c.name << " at " << offset;
  if (c.x0 == c.x1 && c.y0 == c.y1) {
    EXPECT_EQ(u.contains({c.x0 + offset, c.y0 + offset, 0}), c.inside) << c.name << " at " << offset;
  }
}

// The notch spans x 4..6 for y 4..10. The box (1,1)-(9,9) has all four corners in the U but still
// leaves it. The line at y 6 from 0.5 to 7 has both ends and its midpoint 3.75 in the arms, yet
// passes over the notch for x 4..6. Boxes on the notch bottom y 4 or on the outline count as
// inside.
INSTANTIATE_TEST_SUITE_P(
    Boxes, PolygonArea,
    ::testing::Combine(
        ::testing::Values(
            BoxCase{"in the base", 1, 1, 9, 3, true, true},
            BoxCase{"in one arm", 1, 5, 3, 9, true, true},
            BoxCase{"corners in both arms, notch cuts it", 1, 1, 9, 9, false, true},
            BoxCase{"filling the notch exactly", 4, 4, 6, 10, false, true},
            BoxCase{"in the notch, apart", 4.5, 5, 5.5, 9, false, false},
            BoxCase{"along the bottom edge", 2, 0, 8, 1, true, true},
            BoxCase{"along the notch side", 2, 5, 4, 9, true, true},
            BoxCase{"the whole square", 0, 0, 10, 10, false, true},
            BoxCase{"enclosing the polygon", -1, -1, 11, 11, false, true},
            BoxCase{"touching a vertex from outside", 10, 10, 11, 11, false, true},
            BoxCase{"apart", 11, 0, 12, 1, false, false},
            // Thin boxes: the extents of horizontal and vertical lines, and points.
            BoxCase{"horizontal line under the notch", 1, 2, 9, 2, true, true},
            BoxCase{"horizontal line across the notch", 1, 6, 9, 6, false, true},
            // Both ends and the middle inside; the part over the notch is not.
            BoxCase{"horizontal line across the notch, off centre", 0.5, 6, 7, 6, false, true},
            BoxCase{"horizontal line on the notch bottom", 4, 4, 6, 4, true, true},
            BoxCase{"horizontal line on the outline", 0, 0, 10, 0, true, true},
            BoxCase{"vertical line below the notch", 5, 1, 5, 3.9, true, true},
            BoxCase{"vertical line into the notch", 5, 1, 5, 5, false, true},
            BoxCase{"vertical line in the notch", 5, 5, 5, 9, false, false},
            BoxCase{"point in the notch", 5, 5, 5, 5, false, false},
            BoxCase{"point on the notch bottom", 5, 4, 5, 4, true, true},
            BoxCase{"point inside", 2, 2, 2, 2, true, true}),
        ::testing::Values(0.0, 1e6)));

// A concave arrow: a reflex vertex at (5,3) pokes up from the top into a
// box whose four corners are all inside.
// Coordinates whose products overflow a double: a polygon judges as the
// window with the same corners does (a square at 1e160 selected nothing).
TEST(PolygonArea, HugeCoordinatesJudgeAsTheWindowDoes) {
  // At s = 1e160, the product of two coordinates is 1e320, beyond the largest double (about
  // 1.8e308).
  for (double s : {1e160, 1e200, 1e300}) {
    const YqEdSelectionArea w = YqEdSelectionArea::window(YqGePoint3d(-s, -s, 0), YqGePoint3d(s, s, 0));
    const YqEdSelectionArea p = YqEdSelectionArea::polygon(
        {YqGePoint3d(-s, -s, 0), YqGePoint3d(s, -s, 0), YqGePoint3d(s, s, 0), YqGePoint3d(-s, s, 0)});
    ASSERT_TRUE(p.isValid()) << s;
    // Each box is judged by the window and by the polygon with the same expected verdicts. These
    // are a half-size box, a unit box at the origin, a box across the corner (s,s), and a box
    // starting at 1.1 s.
    const struct {
      YqGeExtents3d b;
      bool inside, crosses;
    } cases[] = {
        {box(-s / 2, -s / 2, s / 2, s / 2), true, true},
        {box(0, 0, 1, 1), true, true},              // a drawing-sized box at the origin
        {box(s / 2, s / 2, s * 1.5, s / 2 + 1), false, true},
        {box(s * 1.1, 0, s * 1.2, 1), false, false},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(w.containsWholly(c.b), c.inside) << s;
      EXPECT_EQ(p.containsWholly(c.b), c.inside) << s;
      EXPECT_EQ(w.crosses(c.b), c.crosses) << s;
      EXPECT_EQ(p.crosses(c.b), c.crosses) << s;
    }
    // The origin must still count as a point inside, even though it is tiny next to every vertex.
    EXPECT_TRUE(p.contains(YqGePoint3d(0, 0, 0)));
  }
}

TEST(PolygonArea, ReflexVertexInsideTheBoxKeepsItOut) {
  // The edges (10,10)-(5,3)-(0,10) cut a wedge down to the reflex vertex (5,3). The box up to y 5
  // holds that vertex and is not wholly inside, while a box stopping at y 2.9 stays below it.
  const YqEdSelectionArea arrow =
      YqEdSelectionArea::polygon({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {5, 3, 0}, {0, 10, 0}});
  EXPECT_FALSE(arrow.containsWholly(box(1, 1, 9, 5)));
  EXPECT_TRUE(arrow.containsWholly(box(1, 1, 9, 2.9)));
  EXPECT_TRUE(arrow.crosses(box(1, 1, 9, 5)));
}

// A pentagram: by the even-odd rule its central pentagon is outside.
TEST(PolygonArea, SelfCrossingPolygonUsesEvenOdd) {
  // Five points on a circle of radius 10, starting at the top and stepping 144 degrees, visit
  // every second point and draw a pentagram.
  std::vector<YqGePoint3d> star;
  for (int k = 0; k < 5; ++k) {
    const double a = std::numbers::pi / 2 + k * 4 * std::numbers::pi / 5;
    star.emplace_back(10 * std::cos(a), 10 * std::sin(a), 0);
  }
  const YqEdSelectionArea s = YqEdSelectionArea::polygon(star);
  ASSERT_TRUE(s.isValid());
  // The box at the centre lies in the pentagon that the star winds around twice. That count is
  // even, so the box is neither inside nor crossing.
  EXPECT_FALSE(s.containsWholly(box(-1, -1, 1, 1)));
  EXPECT_FALSE(s.crosses(box(-1, -1, 1, 1)));
  EXPECT_TRUE(s.containsWholly(box(-0.3, 8, 0.3, 8.5)));  // in the top point
  EXPECT_FALSE(s.containsWholly(box(-0.3, 2, 0.3, 8.5)));  // from the point into the centre
}

TEST(PolygonArea, BowTieLobesAreInsideTheirCrossingIsCut) {
  // The edges (0,0)-(10,10) and (10,0)-(0,10) cross at (5,5), which leaves one lobe on the left
  // and one on the right.
  const YqEdSelectionArea tie =
      YqEdSelectionArea::polygon({{0, 0, 0}, {10, 10, 0}, {10, 0, 0}, {0, 10, 0}});
  ASSERT_TRUE(tie.isValid());
  EXPECT_TRUE(tie.containsWholly(box(0.5, 4, 2, 6)));
  EXPECT_TRUE(tie.containsWholly(box(8, 4, 9.5, 6)));
  // The box around the crossing reaches above and below (5,5), and those parts lie outside both
  // lobes.
  EXPECT_FALSE(tie.containsWholly(box(4, 4, 6, 6)));
  EXPECT_FALSE(tie.crosses(box(4, 8, 6, 9)));  // above the crossing, between the lobes
}

// A point list, whether polygon accepts it, and how many vertices it keeps when it does.
struct DegenerateCase {
  const char* name;
  std::vector<YqGePoint3d> points;
  bool valid;
  size_t vertices;  // of a valid one
};

void PrintTo(const DegenerateCase& c, std::ostream* os) { *os << c.name; }

class PolygonValidity : public ::testing::TestWithParam<DegenerateCase> {};

TEST_P(PolygonValidity, NeedsThreePointsOffOneLine) {
  const DegenerateCase& c = GetParam();
  // A valid polygon needs three distinct, finite points that are not all on one line. The triangle
  // with repeats and a closing point keeps only 3 of its 6 points.
  const YqEdSelectionArea p = YqEdSelectionArea::polygon(c.points);
  EXPECT_EQ(p.isValid(), c.valid) << c.name;
  if (c.valid) {
    EXPECT_EQ(p.points().size(), c.vertices) << c.name;
  } else {
    // An invalid area selects nothing, not even a box around everything.
    EXPECT_FALSE(p.containsWholly(box(0, 0, 0, 0))) << c.name;
    EXPECT_FALSE(p.crosses(box(-1e9, -1e9, 1e9, 1e9))) << c.name;
  }
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// "there and back" has three points but only two distinct ones. The thin triangle, with a height
// of 1e-6, stays valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolygonValidity,
    ::testing::Values(
        DegenerateCase{"none", {}, false, 0},
        DegenerateCase{"two points", {{0, 0, 0}, {10, 0, 0}}, false, 0},
        DegenerateCase{"three on a line", {{0, 0, 0}, {5, 5, 0}, {10, 10, 0}}, false, 0},
        DegenerateCase{"on a line, out of order", {{5, 5, 0}, {0, 0, 0}, {10, 10, 0}, {2, 2, 0}},
                       false, 0},
        DegenerateCase{"repeats of two points",
                       {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 0, 0}}, false, 0},
        DegenerateCase{"there and back", {{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}, false, 0},
        DegenerateCase{"not finite", {{0, 0, 0}, {10, 0, 0}, {kNaN, 5, 0}}, false, 0},
        DegenerateCase{"triangle", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, true, 3},
        DegenerateCase{"triangle with repeats and closing point",
                       {{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 10, 0}, {0, 0, 0}},
                       true, 3},
        DegenerateCase{"thin but not flat", {{0, 0, 0}, {10, 0, 0}, {5, 1e-6, 0}}, true, 3}));

TEST(WindowArea, NonFiniteCornerMakesItInvalid) {
  // A NaN corner makes the window invalid, and it then selects nothing.
  const YqEdSelectionArea w = YqEdSelectionArea::window({0, 0, 0}, {kNaN, 5, 0});
  EXPECT_FALSE(w.isValid());
  EXPECT_FALSE(w.containsWholly(box(1, 1, 2, 2)));
  EXPECT_FALSE(w.crosses(box(1, 1, 2, 2)));
}

}  // namespace
