// The figure search on small drawings: turned copies are found at any angle
// and far from the origin; mirrored, scaled and incomplete copies are not;
// duplicates follow ExcludeCounted; figures of circles turn through their
// centers.
#include <gtest/gtest.h>

#include <cmath>

#include "FigureTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLine.h"

namespace {

using shape::Arc;
using shape::Circle;
using shape::Line;
using shape::Poly;

// An asymmetric figure of every primitive kind, around its pivot (0, 0).
Figure door() {
  // The ellipse is given as centre, major axis, ratio and the parameter range 0 to 2, the fields
  // the oracle's onEllipse reads as c, major, ratio, p0 and p1.
  return {Line{{0, 0}, {10, 0}},
          Line{{0, 0}, {0, 3}},
          Arc{{0, 0}, 10, 0.0, 0.45 * kPi},
          Circle{{4, 6}, 1.5},
          Poly{{{{2, 1}, 0.0}, {{6, 1}, 0.4}, {{7, 4}, 0.0}}, false},
          shape::Ellipse{{-3, 2}, {2, 0.5}, 0.4, 0.0, 2.0}};
}

// Only shifts the figure: it is turned by zero about the pivot and then moved by origin.
Figure at(const Figure& f, P2 origin) { return moved(f, 0.0, {0, 0}, origin); }

struct TurnCase {
  const char* name;
  double degrees;
  P2 origin;
};

class EngineTurned : public ::testing::TestWithParam<TurnCase> {};

TEST_P(EngineTurned, FindsTheTurnedCopyButNotTheMirroredOrScaledOnes) {
  const P2 o = GetParam().origin;
  TestDrawing d;
  const auto samples = d.add(at(door(), o));
  // The copy is turned about the door's pivot and shifted to (40, 25) past o; each of the three
  // decoys sits 40 units off in another direction.
  const auto copy = d.add(moved(door(), deg(GetParam().degrees), {0, 0}, {o.x + 40, o.y + 25}));
  // Mirrored about its own pivot at (o.x - 40, o.y): a reflection, so no turn carries the samples
  // onto it.
  d.add(mirrored(at(door(), {o.x - 40, o.y}), {o.x - 40, o.y}));
  // Enlarged by 1.0001, so the 10-unit line grows by 1e-3, far beyond the oracle's 1e-6 tolerance;
  // even so slight a scale must not match.
  d.add(scaled(at(door(), {o.x, o.y - 40}), 1.0001, {o.x, o.y - 40}));
  // Twice the size and turned like the copy, so only its scale tells it apart.
  d.add(moved(scaled(door(), 2.0, {0, 0}), deg(GetParam().degrees), {0, 0}, {o.x + 40, o.y - 40}));

  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  const auto sets = entitySets(r.hits);
  const std::vector<std::vector<YqDbObjectId>> expected = {sorted(samples), sorted(copy)};
  EXPECT_EQ(sets, expected) << describeSets(sets, copy);
}

INSTANTIATE_TEST_SUITE_P(
    Angles, EngineTurned,
    ::testing::Values(TurnCase{"not_turned", 0.0, {0, 0}}, TurnCase{"quarter", 90.0, {0, 0}},
                      TurnCase{"half", 180.0, {0, 0}}, TurnCase{"three_quarters", 270.0, {0, 0}},
                      TurnCase{"tiny", 0.001, {0, 0}}, TurnCase{"very_tiny", 1e-7, {0, 0}},
                      TurnCase{"almost_full", 359.9, {0, 0}},
                      TurnCase{"clockwise_30", -30.0, {0, 0}}, TurnCase{"odd", 123.456, {0, 0}},
                      TurnCase{"far_quarter", 90.0, {5e5, 3.5e6}},
                      TurnCase{"far_tiny", 0.001, {5e5, 3.5e6}},
                      TurnCase{"far_almost_full", 359.9, {5e5, 3.5e6}},
                      TurnCase{"far_odd", 123.456, {5e5, 3.5e6}}),
    [](const auto& info) { return std::string(info.param.name); });

class EngineRing : public ::testing::TestWithParam<P2> {};

// Copies at 72 angles on a ring: every one is found, far from the origin as
// reliably as near it.
TEST_P(EngineRing, FindsCopiesAtEveryAngle) {
  const P2 o = GetParam();
  TestDrawing d;
  const auto samples = d.add(at(door(), o));
  std::vector<std::vector<YqDbObjectId>> expected = {sorted(samples)};
  // There are 72 copies at 5k + 0.37 degrees for k = 0..71, so no angle is a whole multiple of 5
  // degrees. Each copy lies 300 units from o and is turned by its own placement angle.
  for (int k = 0; k < 72; ++k) {
    const double a = deg(5.0 * k + 0.37);
    const P2 place{o.x + 300 * std::cos(a), o.y + 300 * std::sin(a)};
    expected.push_back(sorted(d.add(moved(door(), a, {0, 0}, place))));
  }
  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  auto sets = entitySets(r.hits);
  // Only the samples' set has a fixed place; the copies' order is not checked, so both lists are
  // sorted past index 0.
  std::sort(sets.begin() + 1, sets.end());
  std::sort(expected.begin() + 1, expected.end());
  EXPECT_EQ(sets, expected);
}

INSTANTIATE_TEST_SUITE_P(Places, EngineRing,
                         ::testing::Values(P2{0, 0}, P2{5e5, 3.5e6}, P2{-2e6, 1e6}, P2{2e7, -3e7}),
                         [](const auto& info) { return "place" + std::to_string(info.index); });

TEST(Engine, IncompleteOrDisplacedCopiesAreNotFound) {
  TestDrawing d;
  const auto samples = d.add(door());
  Figure partial = moved(door(), deg(20), {0, 0}, {50, 0});
  // Drops index 3, the circle, so this copy has five of the six pieces.
  partial.erase(partial.begin() + 3);
  d.add(partial);
  Figure displaced = moved(door(), deg(20), {0, 0}, {100, 0});
  // Moves only the circle's centre, by 1e-6; that alone must break the match.
  std::get<Circle>(displaced[3]).c.x += 1e-6;
  d.add(displaced);
  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (std::vector<std::vector<YqDbObjectId>>{sorted(samples)}));
}

struct DuplicateCase {
  const char* name;
  bool excludeCounted;
  bool duplicateSamples;
  size_t hits;
};

class EngineDuplicates : public ::testing::TestWithParam<DuplicateCase> {};

TEST_P(EngineDuplicates, OverlappingCopiesFollowExcludeCounted) {
  TestDrawing d;
  const auto samples = d.add(door());
  const Figure copy = moved(door(), deg(75), {0, 0}, {60, 10});
  const auto first = d.add(copy);
  const auto second = d.add(copy);  // lies exactly on the first
  // A second door at the origin lies exactly on the samples. It is not a sample, so it is a
  // candidate.
  if (GetParam().duplicateSamples) d.add(door());
  FindEntMatchOptions options;
  options.ExcludeCounted = GetParam().excludeCounted;
  const SearchOutcome r = runSearch(d.db, samples, options);
  ASSERT_TRUE(r.ran);
  ASSERT_EQ(r.hits.size(), GetParam().hits);
  const auto sets = entitySets(r.hits);
  EXPECT_EQ(sets[0], sorted(samples));
  // Within one placement the candidates are tried in id order, so the first
  // copy is counted before the one on top of it.
  EXPECT_TRUE(std::find(sets.begin(), sets.end(), sorted(first)) != sets.end());
  EXPECT_EQ(std::find(sets.begin(), sets.end(), sorted(second)) != sets.end(),
            !GetParam().excludeCounted);
}

INSTANTIATE_TEST_SUITE_P(Duplicates, EngineDuplicates,
                         ::testing::Values(DuplicateCase{"counted_twice", false, false, 3},
                                           DuplicateCase{"excluded", true, false, 2},
                                           DuplicateCase{"sample_twin_counted", false, true, 4},
                                           DuplicateCase{"sample_twin_excluded", true, true, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Engine, SingleEntityFigureCountsEverySameShapedEntity) {
  TestDrawing d;
  const auto sample = d.add(Line{{0, 0}, {10, 0}});
  const auto a = d.add(Line{{5, 5}, {5, 15}});
  // a is vertical and b runs 10 units from (20, 20) at an angle of 0.3 + pi, so both are the
  // sample turned. The 10.001-long line differs in length and the circle in kind, so neither
  // counts.
  const auto b = d.add(Line{{20, 20}, {20 - 10 * std::cos(0.3), 20 - 10 * std::sin(0.3)}});
  d.add(Line{{0, 30}, {10.001, 30}});
  d.add(Circle{{0, 0}, 10});
  const SearchOutcome r = runSearch(d.db, {sample});
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (std::vector<std::vector<YqDbObjectId>>{{sample}, {a}, {b}}));
}

TEST(Engine, ALineDrawnTheOtherWayRoundBreaksTheCopy) {
  // Coincidence needs start on start: a copy whose line runs the other way
  // is no copy. A single reversed line, though, is the sample turned by
  // 180 degrees about its midpoint.
  TestDrawing d;
  const auto samples = d.add(door());
  Figure copy = moved(door(), deg(40), {0, 0}, {60, 0});
  // Swaps the start and end of the second line only. The drawn figure looks the same, but start no
  // longer meets start.
  std::swap(std::get<Line>(copy[1]).a, std::get<Line>(copy[1]).b);
  d.add(copy);
  SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (std::vector<std::vector<YqDbObjectId>>{sorted(samples)}));

  TestDrawing single;
  const auto sample = single.add(Line{{0, 0}, {10, 0}});
  const auto reversed = single.add(Line{{10, 0}, {0, 0}});
  r = runSearch(single.db, {sample});
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (std::vector<std::vector<YqDbObjectId>>{{sample}, {reversed}}));
}

// ---- figures of circles -----------------------------------------------

class EngineCircles : public ::testing::Test {
 protected:
  // Counts the model-space entities that open as lines. The figures here hold only circles, so any
  // line found is one the search left behind.
  size_t liveLines() {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(d.db.modelSpaceId(), YqDb::kForRead);
    size_t n = 0;
    for (YqDbObjectId id : ms->entityIds()) {
      // An id that is not a line gives a null pointer and is skipped.
      YqDbObjectPointer<YqDbLine> line(id, YqDb::kForRead);
      if (line) ++n;
    }
    return n;
  }
  TestDrawing d;
};

TEST_F(EngineCircles, ConcentricCirclesFindTranslatedCopies) {
  const Figure rings = {Circle{{0, 0}, 2}, Circle{{0, 0}, 5}};
  const auto samples = d.add(rings);
  // Both rings share one centre, so the turn cannot be seen; the copy only needs the same radii
  // about one centre.
  const auto copy = d.add(moved(rings, deg(33), {0, 0}, {30, 10}));
  d.add(Circle{{60, 0}, 2});  // a lone ring is no copy
  // Counted before the search so that any entity the search leaves behind shows up as a
  // difference.
  const size_t before = d.liveEntityCount();
  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits),
            (std::vector<std::vector<YqDbObjectId>>{sorted(samples), sorted(copy)}));
  EXPECT_EQ(d.liveEntityCount(), before);
}

struct CircleCase {
  const char* name;
  Figure figure;
  bool mirrorSymmetric;  // its mirror image is a turned copy
};

class EngineCircleFigures : public EngineCircles,
                            public ::testing::WithParamInterface<CircleCase> {};

TEST_P(EngineCircleFigures, TurnThroughTemporaryCenterLinesThatAreErasedAfterwards) {
  const Figure& f = GetParam().figure;
  const auto samples = d.add(f);
  const auto a = d.add(moved(f, deg(37), {0, 0}, {50, 50}));
  const auto b = d.add(moved(f, deg(180), {0, 0}, {-50, 50}));
  const auto c = d.add(moved(f, deg(359.9), {0, 0}, {0, -60}));
  const auto m = d.add(mirrored(moved(f, 0.0, {0, 0}, {100, 0}), {100, 0}));
  const size_t before = d.liveEntityCount();
  // Recording must be on before the search for the later checks to mean anything: it must still be
  // on, and the step count must be unchanged. markSaved clears the modified flag that adding the
  // figures set.
  ASSERT_TRUE(d.db.undoRecording());
  const int undoSteps = d.db.undoStepCount();
  d.db.markSaved();

  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  auto sets = entitySets(r.hits);
  ASSERT_FALSE(sets.empty());
  EXPECT_EQ(sets[0], sorted(samples));
  std::vector<std::vector<YqDbObjectId>> rest(sets.begin() + 1, sets.end());
  std::vector<std::vector<YqDbObjectId>> expected = {sorted(a), sorted(b), sorted(c)};
  if (GetParam().mirrorSymmetric) expected.push_back(sorted(m));
  std::sort(rest.begin(), rest.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(rest, expected);  // circles only: the lines are not part of any hit
  EXPECT_EQ(d.liveEntityCount(), before);
  EXPECT_EQ(liveLines(), 0u);
  // The temporary lines leave no undo step behind, and no change.
  EXPECT_TRUE(d.db.undoRecording());
  EXPECT_EQ(d.db.undoStepCount(), undoSteps);
  EXPECT_FALSE(d.db.isModified());
  // Undo still works after the search and brings back no temporary line.
  ASSERT_EQ(d.db.undo(), Yqx::eOk);  // takes back the last figure added
  EXPECT_EQ(liveLines(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, EngineCircleFigures,
    ::testing::Values(CircleCase{"three_centers",
                                 {Circle{{0, 0}, 2}, Circle{{6, 0}, 1}, Circle{{0, 4}, 0.5}},
                                 false},
                      CircleCase{"equal_radii_asymmetric",
                                 {Circle{{0, 0}, 1}, Circle{{6, 0}, 1}, Circle{{1, 3}, 1}},
                                 false},
                      CircleCase{"common_center_and_one_more",
                                 {Circle{{0, 0}, 1}, Circle{{0, 0}, 3}, Circle{{7, 2}, 0.5}},
                                 true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EngineCircles, TemporaryLinesOnALockedCurrentLayerAreErasedToo) {
  const YqDbObjectId locked = d.addLayer(u"LOCKED");
  // The layer is made current first and locked afterwards, so new entities would go onto a locked
  // layer.
  ASSERT_EQ(d.db.setClayer(locked), Yqx::eOk);
  {
    YqDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(yqdbOpenObject(layer, locked, YqDb::kForWrite), Yqx::eOk);
    layer->setIsLocked(true);
    layer->close();
  }
  const Figure pair = {Circle{{0, 0}, 1}, Circle{{6, 0}, 2}};
  const auto samples = d.add(pair);
  const auto copy = d.add(moved(pair, deg(70), {0, 0}, {40, 0}));
  const int undoSteps = d.db.undoStepCount();
  d.db.markSaved();
  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits),
            (std::vector<std::vector<YqDbObjectId>>{sorted(samples), sorted(copy)}));
  EXPECT_EQ(liveLines(), 0u);
  YqDbObjectPointer<YqDbLayerTableRecord> layer(locked, YqDb::kForRead);
  EXPECT_TRUE(layer->isLocked());
  EXPECT_EQ(d.db.undoStepCount(), undoSteps);  // the layer was never unlocked
  EXPECT_FALSE(d.db.isModified());
}

TEST_F(EngineCircles, TwoEqualCirclesAreCountedOnceForBothPairOrders) {
  // With equal radii both orders of the candidate pair fit the distance and the radii, yet the
  // copy must appear only once.
  const Figure pair = {Circle{{0, 0}, 1}, Circle{{6, 0}, 1}};
  const auto samples = d.add(pair);
  const auto copy = d.add(moved(pair, deg(70), {0, 0}, {40, 0}));
  const SearchOutcome r = runSearch(d.db, samples);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits),
            (std::vector<std::vector<YqDbObjectId>>{sorted(samples), sorted(copy)}));
  EXPECT_EQ(liveLines(), 0u);
}

}  // namespace
