// Replacing the hits of a list on layer_refs.dxf (read by our reader): the
// text of block DOOR is shown by two references (directly, and inside block
// PAIR), so two hits are one text; it is written once and both hits are
// marked, wherever they lie in the list and whether the list is replaced
// at once (Replace All) or hit by hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "DxfError.h"
#include "DxfReader.h"
#include "TextHit.h"
#include "TextLayerClasses.h"
#include "TextReplaceRun.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbText.h"
#include "YqTestPaths.h"

namespace {

class AnswerAll : public TextReplaceQuestions {
 public:
  int lockedLayer() override { return 0; }
  int block(YqStringView) override {
    ++blockAsked;
    return 0;
  }
  void externalReference(YqStringView) override {}
  int blockAsked = 0;
};

struct ListCase {
  const char* name;
  bool allAtOnce;
  bool reversed;
};

class TextReplaceRunTest : public ::testing::TestWithParam<ListCase> {
 protected:
  void SetUp() override {
    yqdxf::DxfError err;
    db = yqdxf::readDxfFile(yqtest::fixturePath("layer_refs.dxf").string(), &err);
    ASSERT_TRUE(db) << err.describe();
  }
  // The model space's hits holding text, in the walk's order.
  std::vector<TextHit> hitsOf(YqStringView text) {
    TextLayerClasses layers;
    TextSourceVisitor visitor(layers);
    std::vector<TextHit> all;
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : ms->entityIds()) visitor.visit(id, TextSourceContext::forLayout(u"模型"), all);
    std::vector<TextHit> hits;
    for (const TextHit& h : all)
      if (h.m_strTextForDis.str().find(text) != YqString::npos) hits.push_back(h);
    return hits;
  }
  YqString textOf(YqDbObjectId id) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
    return t ? t->textString() : YqString();
  }
  std::unique_ptr<YqDbDatabase> db;
};

TEST_P(TextReplaceRunTest, ATextShownTwiceIsWrittenOnceAndBothHitsAreMarked) {
  const ListCase& c = GetParam();
  std::vector<TextHit> hits = hitsOf(u"门扇");
  ASSERT_EQ(hits.size(), 3u);  // "inner" through two references, "plain"
  // The two hits of the block's text apart in the list, "plain" between.
  std::sort(hits.begin(), hits.end(), [](const TextHit& a, const TextHit& b) {
    return (a.m_strTextForDis.str() == u"门扇 plain") < (b.m_strTextForDis.str() == u"门扇 plain");
  });
  std::swap(hits[1], hits[2]);
  if (c.reversed) std::reverse(hits.begin(), hits.end());
  const YqDbObjectId inner = hits[0].m_id;
  ASSERT_EQ(hits[1].m_strTextForDis.str(), u"门扇 plain");
  ASSERT_TRUE(hits[2].m_id == inner);

  AnswerAll ask;
  TextReplaceState state;
  TextReplaceRequest request{u"门扇", u"门页"};
  TextReplaceRun run(state, ask, request);
  if (c.allAtOnce) {
    EXPECT_EQ(run.replaceAll(hits), 2);
  } else {
    for (size_t i = 0; i < hits.size(); ++i) {
      if (run.isReplaceable(hits[i])) {
        EXPECT_EQ(run.replaceOne(hits, i), TextReplaceRun::Outcome::kChanged) << i;
      }
    }
  }
  EXPECT_EQ(state.changedObjects, 2);
  EXPECT_EQ(ask.blockAsked, 1);
  EXPECT_EQ(textOf(inner), u"门页 inner");
  for (const TextHit& h : hits) {
    EXPECT_EQ(h.m_bReplaced, 1);
    EXPECT_EQ(h.m_strTextForDis.str().substr(0, 2), u"门页");
  }
  // Nothing is written twice: a second pass changes nothing.
  EXPECT_EQ(run.replaceAll(hits), 0);
}

INSTANTIATE_TEST_SUITE_P(Lists, TextReplaceRunTest,
                         ::testing::Values(ListCase{"ReplaceAll", true, false},
                                           ListCase{"ReplaceAllReversed", true, true},
                                           ListCase{"OneByOne", false, false},
                                           ListCase{"OneByOneReversed", false, true}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

}  // namespace
