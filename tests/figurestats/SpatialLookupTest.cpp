// FindEntGrid and FindEntPointIndex answer exactly the values whose points
// lie within the reach, however the points are spread.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "FindEntGrid.h"
#include "FindEntPointIndex.h"

namespace {

// One spread of points and the reach asked about it.
struct SpreadCase {
  const char* name;
  double cell;              // FindEntGrid's cell; FindEntPointIndex's minimum cell
  double centerX, centerY;  // where the points lie
  double spread;            // half width of the area
  double reach;
  bool twoClusters;  // half the points a long way off
};

std::vector<YqGePoint3d> pointsFor(const SpreadCase& c) {
  // The fixed seed gives every case the same sequence of random offsets, scaled by its spread.
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(-c.spread, c.spread);
  std::vector<YqGePoint3d> pts;
  for (uint32_t i = 0; i < 2000; ++i) {
    // With twoClusters, odd-numbered points shift 1e6 along x.
    const double far = c.twoClusters && i % 2 ? 1e6 : 0.0;
    YqGePoint3d p(c.centerX + far + u(rng), c.centerY + u(rng), 0.0);
    // Every fourth point sits just within the reach of an earlier one,
    // every fifth exactly on its boundary.
    if (i % 4 == 3)
      p = YqGePoint3d(pts[i - 1].x + 0.999 * c.reach, pts[i - 1].y - 0.999 * c.reach, 0.0);
    if (i % 5 == 4) p = YqGePoint3d(pts[i - 1].x - c.reach, pts[i - 1].y, 0.0);
    pts.push_back(p);
  }
  return pts;
}

// Every third point is a query. The answer must hold exactly the indices whose x and y differences
// are both at most the reach, so it is an inclusive square, not a circle. Sorting allows the
// binary search.
template <class Index>
void expectExactAnswers(const Index& index, const std::vector<YqGePoint3d>& pts, double reach) {
  std::vector<uint32_t> out;
  for (uint32_t q = 0; q < pts.size(); q += 3) {
    out.clear();
    index.query(pts[q], reach, out);
    std::sort(out.begin(), out.end());
    for (uint32_t i = 0; i < pts.size(); ++i) {
      const bool within =
          std::fabs(pts[i].x - pts[q].x) <= reach && std::fabs(pts[i].y - pts[q].y) <= reach;
      ASSERT_EQ(std::binary_search(out.begin(), out.end(), i), within)
          << "query " << q << ", point " << i;
    }
  }
}

class SpatialLookup : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpatialLookup, GridAnswersExactly) {
  const auto pts = pointsFor(GetParam());
  FindEntGrid grid(GetParam().cell);
  for (uint32_t i = 0; i < pts.size(); ++i) grid.insert(pts[i], i);
  expectExactAnswers(grid, pts, GetParam().reach);
}

TEST_P(SpatialLookup, PointIndexAnswersExactly) {
  const auto pts = pointsFor(GetParam());
  std::vector<FindEntPointIndex::Point> points;
  for (uint32_t i = 0; i < pts.size(); ++i) points.push_back({pts[i].x, pts[i].y, i});
  FindEntPointIndex index;
  // The empty second argument lists no values to file everywhere.
  index.build(points, {}, GetParam().cell);
  expectExactAnswers(index, pts, GetParam().reach);
}

// Reach 1e-8 against cells from 1e-6 to 1 checks boundary points. Near 1e15 the spacing between
// doubles is 0.125, so adding 1e-8 leaves x unchanged and the boundary points coincide with
// earlier ones.
INSTANTIATE_TEST_SUITE_P(
    Spreads, SpatialLookup,
    ::testing::Values(SpreadCase{"unit_cells", 1.0, 0.0, 0.0, 50.0, 1e-8, false},
                      SpreadCase{"far_from_origin", 1.0, 5e5, 3.5e6, 100.0, 1e-8, false},
                      SpreadCase{"tiny_cells", 1e-6, 10.0, -10.0, 1e-4, 1e-8, false},
                      SpreadCase{"reach_larger_than_cells", 0.5, 0.0, 0.0, 10.0, 2.0, false},
                      SpreadCase{"reach_spanning_many_cells", 1e-3, 0.0, 0.0, 10.0, 3.0, false},
                      SpreadCase{"two_far_clusters", 1e-3, 0.0, 0.0, 10.0, 1e-8, true},
                      SpreadCase{"coordinates_near_1e15", 1e-3, 1e15, -1e15, 1e3, 1e-8, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Points at NaN and infinity must not show up in finite queries. Value 4, filed everywhere, must
// come back for every query, even with a NaN point or NaN reach.
TEST(SpatialLookup, NonFiniteInputAndValuesFiledEverywhere) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  FindEntGrid grid(1.0);
  grid.insert(YqGePoint3d(nan, 0.0, 0.0), 1);
  grid.insert(YqGePoint3d(inf, 0.0, 0.0), 2);
  grid.insert(YqGePoint3d(0.5, 0.5, 0.0), 3);
  grid.insertEverywhere(4);
  FindEntPointIndex index;
  index.build({{nan, 0.0, 1}, {inf, 0.0, 2}, {0.5, 0.5, 3}}, {4});
  // Runs the same expectations against the grid (0) and the point index (1).
  for (int which = 0; which < 2; ++which) {
    SCOPED_TRACE(which);
    const auto ask = [&](const YqGePoint3d& p, double reach) {
      std::vector<uint32_t> out;
      if (which == 0)
        grid.query(p, reach, out);
      else
        index.query(p, reach, out);
      std::sort(out.begin(), out.end());
      return out;
    };
    EXPECT_EQ(ask(YqGePoint3d(0.5, 0.5, 0.0), 1e-8), (std::vector<uint32_t>{3, 4}));
    // 2e-8 above the point is twice the reach, so only the everywhere value remains.
    EXPECT_EQ(ask(YqGePoint3d(0.5, 0.5 + 2e-8, 0.0), 1e-8), (std::vector<uint32_t>{4}));
    EXPECT_EQ(ask(YqGePoint3d(nan, 0.5, 0.0), 1e-8), (std::vector<uint32_t>{4}));
    EXPECT_EQ(ask(YqGePoint3d(0.5, 0.5, 0.0), nan), (std::vector<uint32_t>{4}));
    EXPECT_EQ(ask(YqGePoint3d(-1e9, 1e9, 0.0), 1.0), (std::vector<uint32_t>{4}));  // far outside
  }
  FindEntPointIndex empty;
  // An empty index must answer nothing rather than fail.
  empty.build({});
  std::vector<uint32_t> out;
  empty.query(YqGePoint3d(), 1.0, out);
  EXPECT_TRUE(out.empty());
}

TEST(SpatialLookup, GridCellsSharedByCollidingPointsStaySeparateByPoint) {
  FindEntGrid grid(1.0);
  // Points lie 10 apart, so with cell 1 each has its own cell except value 100.
  for (uint32_t i = 0; i < 100; ++i) grid.insert(YqGePoint3d(i * 10.0, 0.0, 0.0), i);
  grid.insert(YqGePoint3d(500.0, 0.25, 0.0), 100);  // same cell as value 50
  std::vector<uint32_t> out;
  grid.query(YqGePoint3d(500.0, 0.0, 0.0), 1e-8, out);
  // Value 100 shares the cell but sits 0.25 away, so the grid must filter by point, not by cell.
  EXPECT_EQ(out, (std::vector<uint32_t>{50}));
  out.clear();
  grid.query(YqGePoint3d(500.0, 0.0, 0.0), 25.0, out);  // more cells than a lookup visits
  std::sort(out.begin(), out.end());
  // Reach 25 around x = 500 covers x 480 to 520, which is values 48 to 52, and value 100 whose y
  // offset of 0.25 is within reach.
  EXPECT_EQ(out, (std::vector<uint32_t>{48, 49, 50, 51, 52, 100}));
}

}  // namespace
