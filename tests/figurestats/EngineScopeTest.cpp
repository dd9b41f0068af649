// The figure search's scopes, layouts, blocks and multi-inserts, its
// messages, and the description of each occurrence.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "FigureTestSupport.h"
#include "FindEntDatabaseSource.h"
#include "YqDbText.h"
#include "FindEntCandidateSource.h"
#include "FindEntEngine.h"
#include "FindEntHostServices.h"

namespace {

using shape::Arc;
using shape::Circle;
using shape::Line;
using Sets = std::vector<std::vector<YqDbObjectId>>;

// A small asymmetric figure around (0, 0), extents [0, 8] x [0, 3].
Figure hook() {
  // The arc is centred at (8, 1) with radius 1 and runs from (8, 0) through (9, 1) to (8, 2), so
  // the figure reaches out to x = 9.
  return {Line{{0, 0}, {8, 0}}, Line{{0, 0}, {0, 3}}, Arc{{8, 1}, 1, -kPi / 2, kPi / 2}};
}

// ---- scopes -------------------------------------------------------------

struct AreaCase {
  const char* name;
  // Passed straight to runSearch; in these cases 1 reads corner1 and corner2 as a rectangle and 3
  // reads polygon, and the field a case does not use stays empty.
  int scope;
  YqGePoint3d corner1, corner2;
  std::vector<YqGePoint3d> polygon;
  // samplesCounted and copyCounted say whether the samples' set and the turned copy's set appear
  // in the hits, in that order.
  bool samplesCounted;
  bool copyCounted;
};

class EngineArea : public ::testing::TestWithParam<AreaCase> {};

TEST_P(EngineArea, SamplesInsideAreCountedFirstAndOutsideAreNot) {
  // Samples near (0, 0); a copy turned 90 degrees at (100, 0), extents
  // [97, 100] x [0, 9]; a copy outside every area at (300, 300).
  TestDrawing d;
  const auto samples = d.add(hook());
  const auto inside = d.add(moved(hook(), deg(90), {0, 0}, {100, 0}));
  // Turned by 10 degrees, so it is a true copy, but no area below reaches (300, 300), so it is
  // absent from every expected list.
  d.add(moved(hook(), deg(10), {0, 0}, {300, 300}));
  const AreaCase& c = GetParam();
  // The hits come back with the samples' set first, which is why expected pushes the samples
  // before the copy.
  const SearchOutcome r =
      runSearch(d.db, samples, FindEntMatchOptions(), c.scope, c.corner1, c.corner2, c.polygon);
  ASSERT_TRUE(r.ran);
  Sets expected;
  if (c.samplesCounted) expected.push_back(sorted(samples));
  if (c.copyCounted) expected.push_back(sorted(inside));
  EXPECT_EQ(entitySets(r.hits), expected);
}

// The areas are the editor's selection areas (YqEdSelectionArea): edges
// count as inside within 1e-10 of the largest coordinate (here about 1e-8),
// and a box that fills a notch of a polygon lies outside it although its
// corners lie on the outline.
INSTANTIATE_TEST_SUITE_P(
    Areas, EngineArea,
    ::testing::Values(
        AreaCase{"rectangle_with_samples", 1, {-5, -5, 0}, {120, 20, 0}, {}, true, true},
        AreaCase{"rectangle_corners_swapped", 1, {120, 20, 0}, {-5, -5, 0}, {}, true, true},
        AreaCase{"rectangle_without_samples", 1, {50, -5, 0}, {120, 20, 0}, {}, false, true},
        AreaCase{"one_sample_inside_counts_them_all", 1, {1, -5, 0}, {120, 20, 0}, {}, true, true},
        AreaCase{"rectangle_edges_on_the_copy", 1, {-5, -5, 0}, {100, 9, 0}, {}, true, true},
        AreaCase{"rectangle_short_of_the_copy_within_the_tolerance",
                 1,
                 {-5, -5, 0},
                 {100 - 5e-9, 9 - 5e-9, 0},
                 {},
                 true,
                 true},
        AreaCase{"rectangle_short_of_the_copy_beyond_the_tolerance",
                 1,
                 {-5, -5, 0},
                 {100 - 1e-7, 20, 0},
                 {},
                 true,
                 false},
        AreaCase{"polygon_without_samples",
                 3,
                 {},
                 {},
                 {{90, -5, 0}, {110, -5, 0}, {110, 20, 0}, {90, 20, 0}},
                 false,
                 true},
        AreaCase{"l_shaped_polygon_with_both",
                 3,
                 {},
                 {},
                 {{-5, -5, 0}, {110, -5, 0}, {110, 20, 0}, {60, 20, 0}, {60, 5, 0}, {-5, 5, 0}},
                 true,
                 true},
        AreaCase{"polygon_edges_on_the_copy",
                 3,
                 {},
                 {},
                 {{-5, -5, 0}, {100, -5, 0}, {100, 9, 0}, {-5, 9, 0}},
                 true,
                 true},
        AreaCase{"polygon_notch_filled_by_the_copy",
                 3,
                 {},
                 {},
                 {{-5, -5, 0},
                  {110, -5, 0},
                  {110, 20, 0},
                  {100, 20, 0},
                  {100, 0, 0},
                  {97, 0, 0},
                  {97, 20, 0},
                  {-5, 20, 0}},
                 true,
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

// The database's selection, handed over in another order.
class ReorderingSource : public FindEntCandidateSource {
 public:
  // Each mode starts from the ids sorted ascending, so every reordering is repeatable. For ids
  // 1..9, kBlocksSwapped rotates left by 3 and then by 4, giving 8 9 1 2 3 4 5 6 7: two ascending
  // runs, out of order. kDuplicated lists every id twice, and kShuffled uses a fixed seed of 3.
  enum Mode { kReversed, kBlocksSwapped, kDuplicated, kShuffled };
  ReorderingSource(YqDbDatabase& db, Mode mode) : m_inner(db), m_mode(mode) {}
  bool selectAll(std::vector<YqDbObjectId>& ids) override {
    // A failed inner selection is passed on unchanged, so the engine sees the same failure as with
    // the plain database source.
    if (!m_inner.selectAll(ids)) return false;
    std::sort(ids.begin(), ids.end());
    switch (m_mode) {
      case kReversed:
        std::reverse(ids.begin(), ids.end());
        break;
      case kBlocksSwapped:  // ascending runs, out of order
        std::rotate(ids.begin(), ids.begin() + static_cast<long>(ids.size() / 3), ids.end());
        std::rotate(ids.begin(), ids.begin() + static_cast<long>(ids.size() / 2), ids.end());
        break;
      case kDuplicated:
        ids.insert(ids.end(), ids.begin(), ids.end());
        break;
      case kShuffled: {
        std::mt19937 rng(3);
        std::shuffle(ids.begin(), ids.end(), rng);
        break;
      }
    }
    return true;
  }
  // Window and polygon selections always report failure; the test below runs with scope 0 only.
  bool selectWindow(const YqGePoint3d&, const YqGePoint3d&, std::vector<YqDbObjectId>&) override {
    return false;
  }
  bool selectPolygon(const std::vector<YqGePoint3d>&, std::vector<YqDbObjectId>&) override {
    return false;
  }

 private:
  // m_inner does the real selection on the database; this class only reorders what it returns.
  FindEntDatabaseSource m_inner;
  Mode m_mode;
};

TEST(EngineScope, TheOrderOfTheSelectionDoesNotMatter) {
  // Overlapping copies make the result depend on the candidates' id order;
  // the selection's own order must not.
  TestDrawing d;
  const auto samples = d.add(hook());
  // Copy k is turned by 40k degrees and placed at (30k + 30, 7k). Odd k (1, 3, 5) are added twice,
  // exactly on top of each other, so the reference holds the samples plus 6 + 3 = 9 copies: 10
  // hits, as asserted, with both of each stacked pair counted.
  for (int k = 0; k < 6; ++k) {
    const Figure copy = moved(hook(), deg(40.0 * k), {0, 0}, {30.0 * k + 30, 7.0 * k});
    d.add(copy);
    if (k % 2) d.add(copy);
  }
  const SearchOutcome reference = runSearch(d.db, samples);
  ASSERT_EQ(reference.hits.size(), 10u);
  const FindEntMatchOptions options;
  for (auto mode : {ReorderingSource::kReversed, ReorderingSource::kBlocksSwapped,
                    ReorderingSource::kDuplicated, ReorderingSource::kShuffled}) {
    // Every mode gets a fresh source, host and engine over the same database, so only the
    // candidate order differs from the reference run.
    ReorderingSource source(d.db, mode);
    FindEntHostServices host(d.db);
    FindEntEngine engine(source, host, options);
    engine.setSamples(samples);
    std::vector<FindEntHit> hits;
    ASSERT_TRUE(engine.run(&hits, 0, {}, {}, {}));
    // Comparing entity sets shows which entities went into each hit; a different pairing of the
    // stacked copies' entities would change the sets.
    EXPECT_EQ(entitySets(hits), entitySets(reference.hits)) << "mode " << mode;
  }
}

TEST(EngineScope, EmptyScopesAnswerFalseWithTheirMessages) {
  struct Case {
    int scope;
    std::u16string message;
  };
  TestDrawing empty;
  const FindEntMatchOptions options;
  // Scope 0 gives a message of its own for an empty drawing; scopes 1, 2 and 4 share the area
  // message. The corners (0, 0) and (10, 10) are passed to every case, whether the scope reads
  // them or not.
  for (const Case& c : {Case{0, u"图纸中没有找到实体，请重试！"},
                        Case{2, u"查找区域中没有实体，请重新选择查找区域！"},
                        Case{1, u"查找区域中没有实体，请重新选择查找区域！"},
                        Case{4, u"查找区域中没有实体，请重新选择查找区域！"}}) {
    std::vector<FindEntHit> hits;
    FindEntDatabaseSource source(empty.db);
    FindEntHostServices host(empty.db);
    FindEntEngine engine(source, host, options);
    // run answers false and leaves hits empty when the scope holds no entity; the message is read
    // back from the host.
    EXPECT_FALSE(engine.run(&hits, c.scope, YqGePoint3d(), YqGePoint3d(10, 10, 0), {}));
    EXPECT_EQ(host.lastMessage(), c.message) << c.scope;
    EXPECT_TRUE(hits.empty());
  }
  // A rectangle that holds nothing of a drawing that holds something.
  TestDrawing d;
  const auto samples = d.add(hook());
  // The rectangle (500, 500) to (600, 600) lies beyond every entity, so the area is empty although
  // the samples exist elsewhere, and the same area message is given.
  const SearchOutcome r =
      runSearch(d.db, samples, FindEntMatchOptions(), 1, {500, 500, 0}, {600, 600, 0});
  EXPECT_FALSE(r.ran);
  EXPECT_EQ(r.message, u"查找区域中没有实体，请重新选择查找区域！");
}

TEST(EngineScope, WithoutUsableSamplesTheSearchAnswersFalseSilently) {
  TestDrawing d;
  d.add(hook());
  // A text entity is not a kind the search matches, so setSamples drops it, as EngineSamples
  // shows, and the search has no sample at all; it then fails without putting a message on the
  // host.
  auto* text = new YqDbText();
  const YqDbObjectId textId = d.addEntity(text);
  const SearchOutcome r = runSearch(d.db, {textId});
  EXPECT_FALSE(r.ran);
  EXPECT_TRUE(r.message.empty());
}

// Samples and one turned copy go to model space and another copy to paper space; scope 0 reaches
// both spaces, scope 2 only the current one.
TEST(EngineScope, OtherLayoutsCountInTheWholeDrawingButNotInTheCurrentSpace) {
  TestDrawing d;
  const auto samples = d.add(hook());
  const auto model = d.add(moved(hook(), deg(45), {0, 0}, {50, 0}));
  const auto paper = d.add(moved(hook(), deg(200), {0, 0}, {20, 20}), d.db.paperSpaceId());

  SearchOutcome r = runSearch(d.db, samples, FindEntMatchOptions(), 0);
  ASSERT_TRUE(r.ran);
  ASSERT_EQ(entitySets(r.hits), (Sets{sorted(samples), sorted(model), sorted(paper)}));
  // Each hit names its layout: the samples carry the model layout's name and the paper copy
  // Layout1.
  EXPECT_EQ(r.hits[0].m_strLayout, u"模型");
  EXPECT_EQ(r.hits[2].m_strLayout, u"Layout1");

  r = runSearch(d.db, samples, FindEntMatchOptions(), 2);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (Sets{sorted(samples), sorted(model)}));

  // With the paper space current the model copies drop out; the samples are
  // still in the selection and count first.
  ASSERT_EQ(d.db.setCurrentSpaceId(d.db.paperSpaceId()), Yqx::eOk);
  r = runSearch(d.db, samples, FindEntMatchOptions(), 2);
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (Sets{sorted(samples), sorted(paper)}));
}

// ---- blocks ---------------------------------------------------------------

struct BlockCase {
  const char* name;
  // These set OnlyCountSameAttribute and ScaleLimit; the limit value itself is fixed at 1.0 by the
  // test.
  bool sameAttributes;
  bool scaleLimit;
  std::vector<int> expected;  // indexes into {sample, a, b, c}
};

class EngineBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(EngineBlocks, AttributesAndScaleLimit) {
  TestDrawing d;
  const YqDbObjectId door = d.addBlock(u"DOOR", hook());
  // In order these are the sample, a, b and c: attribute NO is 1, 1, 2, 1, scale is 1, 1, 2, 2,
  // and each sits at another angle.
  std::vector<YqDbObjectId> refs = {
      d.addInsert(door, {0, 0}, 0.0, YqGeScale3d(1.0), {{u"NO", u"1"}}),
      d.addInsert(door, {50, 0}, deg(30), YqGeScale3d(1.0), {{u"NO", u"1"}}),
      d.addInsert(door, {100, 0}, deg(60), YqGeScale3d(2.0), {{u"NO", u"2"}}),
      d.addInsert(door, {150, 0}, deg(90), YqGeScale3d(2.0), {{u"NO", u"1"}})};
  FindEntMatchOptions options;
  options.OnlyCountSameAttribute = GetParam().sameAttributes;
  options.ScaleLimit = GetParam().scaleLimit;
  options.ScaleLimitValue = 1.0;
  // Only refs[0] is a sample; the "all" case shows that a reference at scale 2 still counts as a
  // copy when no scale limit is set.
  const SearchOutcome r = runSearch(d.db, {refs[0]}, options);
  ASSERT_TRUE(r.ran);
  Sets expected;
  for (int i : GetParam().expected) expected.push_back({refs[i]});
  EXPECT_EQ(entitySets(r.hits), expected);
}

// ScaleLimit with value 1.0 drops the scale-1 references, the sample included, leaving b and c;
// OnlyCountSameAttribute drops b, whose NO differs from the sample's; with both set only c
// remains.
INSTANTIATE_TEST_SUITE_P(
    Blocks, EngineBlocks,
    ::testing::Values(BlockCase{"all", false, false, {0, 1, 2, 3}},
                      BlockCase{"same_attributes", true, false, {0, 1, 3}},
                      BlockCase{"scale_limit_skips_the_sample_too", false, true, {2, 3}},
                      BlockCase{"both", true, true, {3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineBlocks, BlockAndLinesTurnTogether) {
  TestDrawing d;
  const YqDbObjectId door = d.addBlock(u"DOOR", hook());
  // The sample pairs a reference turned 10 degrees with a loose line. The copy turns the whole
  // pair by another 135 degrees about the origin and shifts it to (80, 40), so the reference's
  // angle and the line must turn together.
  const YqDbObjectId s0 = d.addInsert(door, {0, 0}, deg(10));
  const YqDbObjectId s1 = d.add(Line{{-2, -2}, {-2, 5}});
  const double t = deg(135);
  const YqDbObjectId c0 = d.addInsert(door, {80, 40}, deg(10) + t);
  const Shape turned = moved(Shape(Line{{-2, -2}, {-2, 5}}), t, {0, 0}, {80, 40});
  const YqDbObjectId c1 = d.add(turned);
  d.addInsert(door, {200, 0}, deg(10) + t);  // a lone reference
  // The reference at (200, 0) matches the block part, but no line lies beside it, so it forms no
  // hit.
  const SearchOutcome r = runSearch(d.db, {s0, s1});
  ASSERT_TRUE(r.ran);
  EXPECT_EQ(entitySets(r.hits), (Sets{sorted({s0, s1}), sorted({c0, c1})}));
}

TEST(EngineBlocks, MultiInsertHitsTakeTheExtentsOfTheArray) {
  TestDrawing d;
  const YqDbObjectId block = d.addBlock(u"SEAT", {Line{{0, 0}, {2, 0}}, Circle{{1, 1}, 0.5}});
  // The numbers after the angle are 3 columns, 2 rows, 5 between columns and 4 between rows, as
  // the extents below bear out: max x = 2 * 5 + 2 = 12 and max y = 4 + 1.5 = 5.5.
  const YqDbObjectId sample = d.addMInsert(block, {0, 0}, 0.0, 3, 2, 5, 4);
  const YqDbObjectId copy = d.addMInsert(block, {100, 0}, deg(90), 3, 2, 5, 4);
  // Three rows instead of two, so it differs from the sample.
  d.addMInsert(block, {200, 0}, deg(90), 3, 3, 5, 4);  // another grid
  const SearchOutcome r = runSearch(d.db, {sample});
  ASSERT_TRUE(r.ran);
  ASSERT_EQ(entitySets(r.hits), (Sets{{sample}, {copy}}));
  // Block box [0, 2] x [0, 1.5]; cells 5 apart in X and 4 in Y.
  EXPECT_NEAR(r.hits[0].m_ptMin.x, 0.0, 1e-9);
  EXPECT_NEAR(r.hits[0].m_ptMin.y, 0.0, 1e-9);
  EXPECT_NEAR(r.hits[0].m_ptMax.x, 12.0, 1e-9);
  EXPECT_NEAR(r.hits[0].m_ptMax.y, 5.5, 1e-9);
  // Turned 90 degrees about (100, 0): cell (c, r) moves by (-4r, 5c).
  EXPECT_NEAR(r.hits[1].m_ptMin.x, 94.5, 1e-9);
  EXPECT_NEAR(r.hits[1].m_ptMin.y, 0.0, 1e-9);
  EXPECT_NEAR(r.hits[1].m_ptMax.x, 100.0, 1e-9);
  EXPECT_NEAR(r.hits[1].m_ptMax.y, 12.0, 1e-9);
  // The position is the midpoint of the array's extents, (97.25, 6), printed without decimals.
  EXPECT_EQ(r.hits[1].m_strPosition, u"X = 97,  Y = 6");
}

// ---- occurrences ------------------------------------------------------------

class UcsHost : public FindEntHostServices {
 public:
  using FindEntHostServices::FindEntHostServices;
  // Every WCS point is shifted by (-100, -50), so the copy's midpoint (295.9, 101.5) is shown as X
  // = 196, Y = 52.
  YqGeMatrix3d wcsToUcs() const override {
    return YqGeMatrix3d::translation(YqGeVector3d(-100, -50, 0));
  }
};

class NoTileModeHost : public FindEntHostServices {
 public:
  using FindEntHostServices::FindEntHostServices;
  // Always answers false and leaves its argument untouched; this is the only difference from the
  // base host.
  bool tileMode(bool&) const override { return false; }
};

TEST(EngineHits, PositionTextLayoutExtentsAndUcsFlag) {
  TestDrawing d;
  const auto samples = d.add(hook());                    // [0, 9] x [0, 3]
  d.add(moved(hook(), deg(180), {0, 0}, {300.4, 103}));  // [291.4, 300.4] x [100, 103]
  FindEntDatabaseSource source(d.db);
  FindEntHostServices wcs(d.db);
  const FindEntMatchOptions options;
  FindEntEngine engine(source, wcs, options);
  engine.setSamples(samples);
  std::vector<FindEntHit> hits;
  ASSERT_TRUE(engine.run(&hits, 0, {}, {}, {}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].m_strPosition, u"X = 4,  Y = 2");  // midpoint (4.5, 1.5), as %0.0f rounds
  // The copy's extents [291.4, 300.4] x [100, 103] have their midpoint at (295.9, 101.5).
  EXPECT_EQ(hits[1].m_strPosition, u"X = 296,  Y = 102");
  EXPECT_NEAR(hits[1].m_ptMin.x, 291.4, 1e-9);
  EXPECT_NEAR(hits[1].m_ptMax.y, 103.0, 1e-9);
  EXPECT_FALSE(hits[1].m_bUcs);
  EXPECT_TRUE(hits[1].m_strNumber.empty());

  UcsHost ucs(d.db);
  FindEntEngine inUcs(source, ucs, options);
  inUcs.setSamples(samples);
  hits.clear();
  ASSERT_TRUE(inUcs.run(&hits, 0, {}, {}, {}));
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[1].m_strPosition, u"X = 196,  Y = 52");
  EXPECT_TRUE(hits[1].m_bUcs);
  EXPECT_NEAR(hits[1].m_ptMin.x, 291.4, 1e-9);  // extents stay in WCS

  NoTileModeHost noTile(d.db);
  FindEntEngine blind(source, noTile, options);
  blind.setSamples(samples);
  hits.clear();
  ASSERT_TRUE(blind.run(&hits, 0, {}, {}, {}));
  ASSERT_EQ(hits.size(), 2u);  // still counted, without a position
  EXPECT_TRUE(hits[1].m_strPosition.empty());
  EXPECT_EQ(hits[1].m_strLayout, u"模型");
}

TEST(EngineHits, SortTopToBottomThenLeftToRight) {
  std::vector<FindEntHit> hits(5);
  // Each row is min x, min y, max x, max y; the hits are tagged a to e through m_strNumber so the
  // order can be read back.
  const double boxes[5][4] = {
      {0, 0, 5, 10}, {10, 0, 15, 20}, {-5, 0, 0, 20}, {3, 0, 4, 10}, {3, 5, 9, 10}};
  for (int i = 0; i < 5; ++i) {
    hits[i].m_ptMin = YqGePoint3d(boxes[i][0], boxes[i][1], 0);
    hits[i].m_ptMax = YqGePoint3d(boxes[i][2], boxes[i][3], 0);
    hits[i].m_strNumber = std::u16string(1, static_cast<char16_t>(u'a' + i));
  }
  // The order follows max y descending, then min x ascending: c (20, -5), b (20, 10), a (10, 0),
  // then d and e (10, 3); e's larger min y does not move it ahead of or behind d.
  sortFindEntHits(hits);
  std::u16string order;
  for (const auto& h : hits) order += h.m_strNumber;
  EXPECT_EQ(order, u"cbade");  // equal keys (d, e) keep their order
}

TEST(EngineSamples, SetSamplesKeepsValidIdsOfMatchedKindsOnce) {
  TestDrawing d;
  const YqDbObjectId block = d.addBlock(u"B", hook());
  const YqDbObjectId line = d.add(Line{{0, 0}, {1, 0}});
  const YqDbObjectId ref = d.addInsert(block, {5, 5}, 0.0);
  const YqDbObjectId arr = d.addMInsert(block, {50, 5}, 0.0, 2, 2, 10, 10);
  const YqDbObjectId text = d.addEntity(new YqDbText());
  const YqDbObjectId gone = d.add(Line{{0, 0}, {2, 0}});
  {
    // The line is erased before it is offered, so its id is not null, but the entity it names is
    // erased.
    YqDbEntity* e = nullptr;
    ASSERT_EQ(yqdbOpenObject(e, gone, YqDb::kForWrite), Yqx::eOk);
    e->erase();
    e->close();
  }
  FindEntDatabaseSource source(d.db);
  FindEntHostServices host(d.db);
  const FindEntMatchOptions options;
  FindEntEngine engine(source, host, options);
  // The list mixes a valid line given twice, an unmatched text, an erased line and a null id. Only
  // line, ref and arr remain, and the two block references, single and multiple, count as sample
  // blocks.
  engine.setSamples({line, text, ref, gone, YqDbObjectId(), arr, line});
  EXPECT_EQ(engine.samples(), (std::set<YqDbObjectId>{line, ref, arr}));
  EXPECT_EQ(engine.countSampleBlocks(), 2);

  std::vector<FindEntHit> hits;
  EXPECT_TRUE(engine.run(&hits, 0, {}, {}, {}));
  // reset(false) keeps the samples, and reset(true) drops them too; run then fails for want of
  // samples.
  engine.reset(false);
  EXPECT_EQ(engine.samples().size(), 3u);
  engine.reset(true);
  EXPECT_TRUE(engine.samples().empty());
  EXPECT_EQ(engine.countSampleBlocks(), 0);
  hits.clear();
  EXPECT_FALSE(engine.run(&hits, 0, {}, {}, {}));
  EXPECT_TRUE(hits.empty());
}

TEST(EngineSamples, RunsAgainWithTheSameEngine) {
  TestDrawing d;
  const auto samples = d.add(hook());
  d.add(moved(hook(), deg(33), {0, 0}, {40, 40}));
  FindEntDatabaseSource source(d.db);
  FindEntHostServices host(d.db);
  FindEntMatchOptions options;
  options.ExcludeCounted = true;
  FindEntEngine engine(source, host, options);
  engine.setSamples(samples);
  // With ExcludeCounted on, a second run on the same engine still finds both sets, so nothing
  // counted in the first run carries over.
  for (int run = 0; run < 2; ++run) {
    std::vector<FindEntHit> hits;
    ASSERT_TRUE(engine.run(&hits, 0, {}, {}, {}));
    EXPECT_EQ(hits.size(), 2u) << "run " << run;
  }
}

}  // namespace
