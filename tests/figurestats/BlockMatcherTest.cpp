// The block reference and multi-insert matchers: shapes, the placement test
// under the match options, attribute maps and the duplicate test.
#include <gtest/gtest.h>

#include <memory>

#include "FigureTestSupport.h"
#include "YqDbBlockReference.h"
#include "YqDbMInsertBlock.h"
#include "CFindEnt_BlockReference.h"
#include "CFindEnt_MInsertBlock.h"
#include "FindEntBlockRecord.h"
#include "FindEntPlacement.h"

namespace {

using Attrs = std::vector<TestDrawing::Attr>;

// Each test gets a fresh drawing with two blocks, DOOR (a line and a quarter arc) and WINDOW (a
// longer line), plus layer B. Matchers are built from options, and tests change options after
// building them and expect the change to apply.
class BlockMatcher : public ::testing::Test {
 protected:
  void SetUp() override {
    block = d.addBlock(u"DOOR", {shape::Line{{0, 0}, {1, 0}}, shape::Arc{{0, 0}, 1, 0, kPi / 2}});
    other = d.addBlock(u"WINDOW", {shape::Line{{0, 0}, {2, 0}}});
    layerB = d.addLayer(u"B");
  }

  // Places a copy of the sample reference onto the candidate's place and
  // asks the matcher of the given kind.
  bool placed(IEntType& matcher, YqDbObjectId sample, YqDbObjectId candidate) {
    YqDbObjectPointer<YqDbBlockReference> s(sample, YqDb::kForRead);
    YqDbObjectPointer<YqDbBlockReference> c(candidate, YqDb::kForRead);
    EXPECT_TRUE(s && c);
    // Traced: for a sample at (0,0) with rotation 0.5 and a candidate at (20,30) with rotation
    // 2.0, the copy is turned by 1.5 about (0,0), then moved by (20,30), so it lands on the
    // candidate.
    std::unique_ptr<YqDbBlockReference> copy(s->clone());
    copy->transformBy(
        YqGeMatrix3d::rotation(c->rotation() - s->rotation(), YqGeVector3d::kZAxis, s->position()));
    copy->transformBy(YqGeMatrix3d::translation(c->position() - s->position()));
    FindEntPlacement p;
    p.sampleId = sample;
    p.candidateId = candidate;
    p.movedCopy = copy.get();
    // Both are closed before matchPlaced, which receives only their ids and the moved copy.
    s->close();
    c->close();
    return matcher.matchPlaced(p);
  }

  TestDrawing d;
  YqDbObjectId block, other, layerB;
  FindEntMatchOptions options;
};

TEST_F(BlockMatcher, ShapeIsTheBlockName) {
  CFindEnt_BlockReference m(options);
  const YqDbObjectId a = d.addInsert(block, {0, 0}, 0.0);
  const YqDbObjectId b = d.addInsert(block, {50, 5}, 1.0, YqGeScale3d(3.0));
  const YqDbObjectId c = d.addInsert(other, {0, 0}, 0.0);
  const YqDbObjectId arr = d.addMInsert(block, {0, 0}, 0.0, 2, 2, 5, 5);
  YqDbObjectPointer<YqDbEntity> ea(a, YqDb::kForRead), eb(b, YqDb::kForRead), ec(c, YqDb::kForRead),
      earr(arr, YqDb::kForRead);
  // The shape is the same for inserts of one block even though position, rotation and scale
  // differ; another block or a multi-insert of the same block differs, and the single-reference
  // matcher rejects the multi-insert as a kind.
  EXPECT_TRUE(m.isSameShape(ea.get(), eb.get()));
  EXPECT_FALSE(m.isSameShape(ea.get(), ec.get()));
  EXPECT_FALSE(m.isSameShape(ea.get(), earr.get()));
  EXPECT_FALSE(m.isMatchKind(earr.get()));
}

TEST_F(BlockMatcher, MultiInsertShapeNeedsSameGrid) {
  CFindEnt_MInsertBlock m(options);
  struct Case {
    int columns, rows;
    double columnSpacing, rowSpacing;
    bool same;
  };
  // The sample grid has 3 columns and 2 rows, spaced 5 and 7.
  const YqDbObjectId sample = d.addMInsert(block, {0, 0}, 0.0, 3, 2, 5, 7);
  YqDbObjectPointer<YqDbEntity> s(sample, YqDb::kForRead);
  // Swapped counts differ. Spacing is compared with a tolerance between 5e-9 and 2e-8: 7 + 5e-9 is
  // the same grid, while 7 + 2e-8 is not.
  for (const Case& c : {Case{3, 2, 5, 7, true}, Case{2, 3, 5, 7, false}, Case{3, 2, 5.1, 7, false},
                        Case{3, 2, 5, 7 + 5e-9, true}, Case{3, 2, 5, 7 + 2e-8, false}}) {
    // Position and rotation differ from the sample, so only the grid and the block decide.
    const YqDbObjectId id =
        d.addMInsert(block, {9, 9}, 1.0, c.columns, c.rows, c.columnSpacing, c.rowSpacing);
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
    EXPECT_EQ(m.isSameShape(s.get(), e.get()), c.same) << c.columns << "x" << c.rows;
  }
}

TEST_F(BlockMatcher, ScalesAreNotComparedButScaleLimitFiltersCandidates) {
  CFindEnt_BlockReference m(options);
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.5);
  struct Case {
    YqGeScale3d scale;
    bool withoutLimit, withLimit;
  };
  // With ScaleLimit on and ScaleLimitValue 1.0, only the uniform scale 2 candidate passes; scale
  // 1, scale 0.5 and the non-uniform (2,2,1) are filtered out. With the limit off, every scale
  // matches.
  for (const Case& c :
       {Case{YqGeScale3d(1.0), true, false}, Case{YqGeScale3d(2.0), true, true},
        Case{YqGeScale3d(2, 2, 1), true, false}, Case{YqGeScale3d(0.5), true, false}}) {
    const YqDbObjectId cand = d.addInsert(block, {20, 30}, 2.0, c.scale);
    // Both settings are reassigned in each case because the matcher reads the shared options at
    // each call.
    options.ScaleLimit = false;
    EXPECT_EQ(placed(m, sample, cand), c.withoutLimit);
    options.ScaleLimit = true;
    options.ScaleLimitValue = 1.0;
    EXPECT_EQ(placed(m, sample, cand), c.withLimit) << c.scale.sx << " " << c.scale.sz;
  }
}

TEST_F(BlockMatcher, SameLayer) {
  CFindEnt_BlockReference m(options);
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.0);
  // The sample is on the default layer and this candidate on B, so it matches only while SameLayer
  // is off.
  const YqDbObjectId onB = d.addInsert(block, {10, 0}, 0.0, YqGeScale3d(1.0), {}, layerB);
  EXPECT_TRUE(placed(m, sample, onB));
  options.SameLayer = true;
  EXPECT_FALSE(placed(m, sample, onB));
  const YqDbObjectId on0 = d.addInsert(block, {10, 0}, 0.0);
  EXPECT_TRUE(placed(m, sample, on0));
}

struct AttrCase {
  const char* name;
  Attrs sample;
  Attrs candidate;
  bool same;
};

// The fixture's drawing and blocks are reused with an attribute case as the parameter.
class BlockAttributes : public BlockMatcher, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(BlockAttributes, OnlyCountSameAttributeComparesTagsAndTexts) {
  CFindEnt_BlockReference m(options);
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.0, YqGeScale3d(1.0), GetParam().sample);
  const YqDbObjectId cand =
      d.addInsert(block, {10, 10}, 1.0, YqGeScale3d(1.0), GetParam().candidate);
  EXPECT_TRUE(placed(m, sample, cand));  // attributes play no part when the option is off
  options.OnlyCountSameAttribute = true;
  // From the cases below: tag order is ignored, texts compare case-sensitively, and an extra tag
  // on either side fails.
  EXPECT_EQ(placed(m, sample, cand), GetParam().same);
}

INSTANTIATE_TEST_SUITE_P(
    Attributes, BlockAttributes,
    ::testing::Values(AttrCase{"none_and_none", {}, {}, true},
                      AttrCase{"same_tag_same_text", {{u"NO", u"1"}}, {{u"NO", u"1"}}, true},
                      AttrCase{"same_tag_other_text", {{u"NO", u"1"}}, {{u"NO", u"2"}}, false},
                      AttrCase{"text_differs_in_case", {{u"NO", u"a"}}, {{u"NO", u"A"}}, false},
                      AttrCase{"extra_tag", {{u"NO", u"1"}}, {{u"NO", u"1"}, {u"W", u"9"}}, false},
                      AttrCase{"order_does_not_matter",
                               {{u"A", u"1"}, {u"B", u"2"}},
                               {{u"B", u"2"}, {u"A", u"1"}},
                               true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockMatcher, AttributeMapCollectionFailsForNonReferences) {
  FindEntAttributeMap map;
  // The same code, -5001, is returned for a null id and for a line, and 0 for a block reference,
  // whose attributes fill the map as tag to text.
  EXPECT_EQ(FindEntBlockRecord::collectAttributes(YqDbObjectId(), map), -5001);
  const YqDbObjectId line = d.add(shape::Line{{0, 0}, {1, 1}});
  EXPECT_EQ(FindEntBlockRecord::collectAttributes(line, map), -5001);
  const YqDbObjectId ref = d.addInsert(block, {0, 0}, 0.0, YqGeScale3d(1.0), {{u"T", u"v"}});
  EXPECT_EQ(FindEntBlockRecord::collectAttributes(ref, map), 0);
  EXPECT_EQ(map, (FindEntAttributeMap{{u"T", u"v"}}));

  // A placement whose sample cannot be read never matches with the option on.
  CFindEnt_BlockReference m(options);
  // The option is set after m is built and still applies.
  options.OnlyCountSameAttribute = true;
  const YqDbObjectId cand = d.addInsert(block, {5, 0}, 0.0);
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.0);
  YqDbObjectPointer<YqDbBlockReference> s(sample, YqDb::kForRead);
  std::unique_ptr<YqDbBlockReference> copy(s->clone());
  copy->transformBy(YqGeMatrix3d::translation(YqGeVector3d(5, 0, 0)));
  FindEntPlacement p;
  p.movedCopy = copy.get();
  p.candidateId = cand;
  // The line cannot be read as a block reference, so the attribute test fails; with the real
  // sample, which like the candidate has no attributes, the placement matches.
  p.sampleId = line;
  EXPECT_FALSE(m.matchPlaced(p));
  p.sampleId = sample;
  EXPECT_TRUE(m.matchPlaced(p));
}

TEST_F(BlockMatcher, PlacementNeedsPositionRotationAndBlock) {
  CFindEnt_BlockReference m(options);
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.0);
  const YqDbObjectId cand = d.addInsert(block, {4, 4}, 0.0);
  YqDbObjectPointer<YqDbBlockReference> s(sample, YqDb::kForRead);
  struct Case {
    const char* name;
    YqGeVector3d shift;
    double turn;
    bool otherBlock;
    bool expected;
  };
  // From the cases below: a 2e-8 offset is already too far and a turn of 0.1 fails, but 2π minus
  // 1e-12 counts as no turn, so angles are compared around the full circle.
  for (const Case& c :
       {Case{"exact", {4, 4, 0}, 0.0, false, true},
        Case{"shifted_2e_8", {4 + 2e-8, 4, 0}, 0.0, false, false},
        Case{"turned", {4, 4, 0}, 0.1, false, false},
        Case{"turned_full_circle_less_1e_12", {4, 4, 0}, 2 * kPi - 1e-12, false, true},
        Case{"other_block", {4, 4, 0}, 0.0, true, false}}) {
    std::unique_ptr<YqDbBlockReference> copy(s->clone());
    // The rotation is about the origin, where the sample sits, so the copy turns in place before
    // it is shifted onto the candidate at (4,4).
    copy->transformBy(YqGeMatrix3d::rotation(c.turn, YqGeVector3d::kZAxis));
    copy->transformBy(YqGeMatrix3d::translation(c.shift));
    if (c.otherBlock) copy->setBlockTableRecord(other);
    FindEntPlacement p;
    p.sampleId = sample;
    p.candidateId = cand;
    p.movedCopy = copy.get();
    EXPECT_EQ(m.matchPlaced(p), c.expected) << c.name;
    m.clearFound();
  }
}

TEST_F(BlockMatcher, MultiInsertMatcherRejectsSingleReferencesAndViceVersa) {
  CFindEnt_BlockReference single(options);
  CFindEnt_MInsertBlock array(options);
  const YqDbObjectId ref = d.addInsert(block, {0, 0}, 0.0);
  const YqDbObjectId arr = d.addMInsert(block, {0, 0}, 0.0, 2, 2, 5, 5);
  const YqDbObjectId arr2 = d.addMInsert(block, {0, 0}, 0.0, 2, 3, 5, 5);
  // Each matcher rejects the other kind even when sample and candidate are the same entity, and a
  // multi-insert with another grid fails.
  EXPECT_FALSE(placed(single, arr, arr));
  EXPECT_FALSE(placed(array, ref, ref));
  EXPECT_TRUE(placed(array, arr, arr));
  EXPECT_FALSE(placed(array, arr, arr2));
  EXPECT_TRUE(placed(single, ref, ref));
}

struct DupCase {
  const char* name;
  bool sameLayer, scaleLimit, sameAttributes;
  // change edits the copy b; its second argument is a fresh layer that the layer cases use.
  void (*change)(FindEntBlockRecord&, YqDbObjectId otherLayer);
  bool duplicate;
};

class BlockDuplicate : public ::testing::TestWithParam<DupCase> {};

TEST_P(BlockDuplicate, FollowsTheOptions) {
  FindEntMatchOptions options;
  options.SameLayer = GetParam().sameLayer;
  options.ScaleLimit = GetParam().scaleLimit;
  options.OnlyCountSameAttribute = GetParam().sameAttributes;
  FindEntBlockRecord a{.rotation = 0.25,
                       .blockName = u"DOOR",
                       .position = YqGePoint3d(1, 2, 0),
                       .layerId = {},
                       .scale = {},
                       .attributes = {{u"NO", u"1"}}};
  TestDrawing d;
  FindEntBlockRecord b = a;
  GetParam().change(b, d.addLayer(u"OTHER"));
  EXPECT_EQ(FindEntBlockRecord::isDuplicate(a, b, options, false), GetParam().duplicate);
}

// Traced: scale is ignored unless ScaleLimit is on, layer unless SameLayer, and attributes unless
// OnlyCountSameAttribute. Rotation or position off by 1e-7 is never a duplicate, and block names
// compare case-sensitively, so "door" differs from "DOOR".
INSTANTIATE_TEST_SUITE_P(
    Duplicates, BlockDuplicate,
    ::testing::Values(
        DupCase{"identical", false, false, false, [](FindEntBlockRecord&, YqDbObjectId) {}, true},
        DupCase{"other_scale_no_limit", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.scale = YqGeScale3d(2); }, true},
        DupCase{"other_scale_with_limit", false, true, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.scale = YqGeScale3d(2); }, false},
        DupCase{"other_layer_ignored", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.layerId = layer; }, true},
        DupCase{"other_layer_same_layer", true, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.layerId = layer; }, false},
        DupCase{"other_attributes_ignored", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.attributes.clear(); }, true},
        DupCase{"other_attributes_compared", false, false, true,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.attributes.clear(); }, false},
        DupCase{"other_rotation", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.rotation += 1e-7; }, false},
        DupCase{"other_position", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.position.y += 1e-7; }, false},
        DupCase{"other_block", false, false, false,
                [](FindEntBlockRecord& r, YqDbObjectId layer) { r.blockName = u"door"; }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BlockMatcher, ExcludeCountedRejectsTheSameReferenceTwice) {
  CFindEnt_BlockReference m(options);
  options.ExcludeCounted = true;
  const YqDbObjectId sample = d.addInsert(block, {0, 0}, 0.0);
  const YqDbObjectId cand = d.addInsert(block, {10, 0}, 0.0);
  const YqDbObjectId twin = d.addInsert(block, {10, 0}, 0.0, YqGeScale3d(2.0));
  ASSERT_TRUE(placed(m, sample, cand));
  // cand is recorded as counted, so with ExcludeCounted on it cannot be found again.
  m.commitFound();
  EXPECT_FALSE(placed(m, sample, twin));  // scales are not part of the test without ScaleLimit
  options.ScaleLimit = true;
  options.ScaleLimitValue = 0.5;
  // With the scale limit on, the twin's scale 2 sets it apart from the counted cand, and it
  // matches.
  EXPECT_TRUE(placed(m, sample, twin));
}

}  // namespace
