// Showing hits inside their texts and replacing them one at a time, on
// drawings read by our reader.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "CBackground.h"
#include "LxDbEntity.h"
#include "ReplaceTestSupport.h"
#include "TextHighlighter.h"
#include "TextEditorInternal.h"
#include "TextHit.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqEdDisplay.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "YqTestPaths.h"

namespace {

using replacetest::kCase;

class TextHighlighterTest : public ::testing::Test {
 protected:
  void SetUp() override { yqutSetResourceLanguage(kYqResChinese); }
  void read(const char* fixture) {
    db = replacetest::readDrawing(yqtest::fixturePath(fixture));
    ASSERT_TRUE(db);
  }
  std::vector<TextHit> hitsOf(YqStringView find) { return replacetest::hitsOf(*db, find); }
  YqString contents(YqDbObjectId id) {
    YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
    if (auto* m = YqDbMText::cast(e.get())) return m->contents();
    if (auto* t = YqDbText::cast(e.get())) return t->textString();
    if (auto* l = YqDbMLeader::cast(e.get())) return l->mtextConst().contents();
    return u"<other>";
  }
  std::unique_ptr<YqDbDatabase> db;
};

// Stepping through the occurrences of one text keeps its editor; a replaced
// occurrence keeps its number, and the text is written when the editor
// closes.
TEST_F(TextHighlighterTest, StepsAndReplacesInsideOneText) {
  read("all_entities_r2018.dxf");
  std::vector<TextHit> hits = hitsOf(u"动态分栏");
  ASSERT_GE(hits.size(), 6u);
  const TextReplaceRequest r{u"动态分栏", u"列", kCase};
  const YqString before = contents(hits[0].m_id);
  TextHighlighter shown;
  YqTextSpan at;
  ASSERT_TRUE(shown.show(hits, 2, r));
  EXPECT_EQ(shown.shown(), TextHighlighter::Shown::kInText);
  ASSERT_TRUE(shown.editor().selectedRange(at));
  EXPECT_EQ(at.begin, 2 * 5u);  // "动态分栏 " is 5 long
  ASSERT_TRUE(shown.show(hits, 4, r));
  ASSERT_TRUE(shown.replaceCurrent(hits, 4, r));
  EXPECT_EQ(hits[4].m_bReplaced, 1);
  EXPECT_EQ(contents(hits[0].m_id), before);  // written when closed
  ASSERT_TRUE(shown.show(hits, 5, r));
  ASSERT_TRUE(shown.editor().selectedRange(at));
  EXPECT_EQ(at.begin, 4 * 5u + 2u);  // after "列 " in place of the fifth
  EXPECT_FALSE(shown.show(hits, 4, r));  // already replaced
  shown.close();
  YqString expected = before;
  expected.replace(4 * 5, 4, u"列");
  EXPECT_EQ(contents(hits[0].m_id), expected);
}

// Showing another text closes the first, writing what was replaced in it; a
// multileader is edited on a copy that it gets back.
TEST_F(TextHighlighterTest, AnotherTextClosesTheFirst) {
  read("all_entities_r2018.dxf");
  std::vector<TextHit> leader = hitsOf(u"大样");
  ASSERT_EQ(leader.size(), 1u);
  std::vector<TextHit> text = hitsOf(u"rotated middle");
  ASSERT_EQ(text.size(), 1u);
  TextHighlighter shown;
  const TextReplaceRequest r{u"大样", u"DETAIL", kCase};
  ASSERT_TRUE(shown.show(leader, 0, r));
  ASSERT_TRUE(shown.replaceCurrent(leader, 0, r));
  EXPECT_EQ(leader[0].m_strTextForDis, u"详见DETAIL参见 A-01");
  ASSERT_TRUE(shown.show(text, 0, {u"rotated middle", u"", kCase}));
  EXPECT_EQ(contents(leader[0].m_id), u"详见DETAIL\\P参见 A-01");
  EXPECT_EQ(shown.objectId(), text[0].m_id);
}

// A text on a locked layer is shown and replaced through the layer, which
// stays locked; a text of a block keeps the block's transform.
TEST_F(TextHighlighterTest, LockedLayersAndBlocks) {
  read("layouts_and_layers.dxf");
  std::vector<TextHit> hits = hitsOf(u"锁定层 模型");
  ASSERT_EQ(hits.size(), 1u);
  {
    TextHighlighter shown;
    const TextReplaceRequest r{u"模型", u"MODEL", kCase};
    ASSERT_TRUE(shown.show(hits, 0, r));
    ASSERT_TRUE(shown.replaceCurrent(hits, 0, r));
    EXPECT_FALSE(shown.isTransformed());
  }
  EXPECT_EQ(contents(hits[0].m_id), u"锁定层 MODEL空间文字");
  {
    YqDbObjectPointer<YqDbEntity> e(hits[0].m_id, YqDb::kForRead);
    YqDbObjectPointer<YqDbLayerTableRecord> layer(e->layerId(), YqDb::kForRead);
    EXPECT_TRUE(layer->isLocked());
  }

  read("layer_refs.dxf");
  std::vector<TextHit> inner = hitsOf(u"门扇 inner");
  ASSERT_EQ(inner.size(), 2u);
  TextHighlighter shown;
  ASSERT_TRUE(shown.show(inner, 1, {u"inner", u"", kCase}));
  EXPECT_TRUE(shown.transform().isEqualTo(inner[1].m_mat));
  EXPECT_EQ(shown.isTransformed(), !inner[1].m_mat.isEqualTo(YqGeMatrix3d::kIdentity));
}

// A hyperlink is shown as its whole entity; replacing its address writes it
// at once, the entity's own text untouched.
TEST_F(TextHighlighterTest, HyperlinksAreWrittenAtOnce) {
  read("all_entities_r2018.dxf");
  std::vector<TextHit> hits = hitsOf(u"example.com/doc");
  ASSERT_EQ(hits.size(), 1u);
  TextHighlighter shown;
  const TextReplaceRequest r{u"example.com", u"yq.cn", kCase};
  ASSERT_TRUE(shown.show(hits, 0, r));
  EXPECT_EQ(shown.shown(), TextHighlighter::Shown::kWholeEntity);
  ASSERT_TRUE(shown.replaceCurrent(hits, 0, r));
  EXPECT_EQ(hits[0].m_strTextForDis, u"https://yq.cn/doc/文字");
  YqDbObjectPointer<YqDbEntity> e(hits[0].m_id, YqDb::kForRead);
  YqString address, description, sub;
  ASSERT_EQ(YqDbEntityHyperlinkPE::getAt(e.get(), 0, address, description, sub), Yqx::eOk);
  EXPECT_EQ(address, u"https://yq.cn/doc/文字");
  EXPECT_EQ(description, u"说明文档");
  EXPECT_EQ(contents(hits[0].m_id), u"超链接文字 TEXT with hyperlink");
}

}  // namespace

namespace {

// One occurrence replaced in each other kind: a dimension's measurement (a
// text override follows), an attribute, and an architecture sub-text
// (written at once and again when closed).
TEST_F(TextHighlighterTest, OneOccurrenceOfEachKind) {
  read("all_entities_r2018.dxf");
  {
    auto* arch = new LxDbEntity;
    arch->addSubText({3, u"room 101 room", YqGePoint3d(), 2.5, 0.0});
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
    ASSERT_EQ(ms->appendYqDbEntity(arch), Yqx::eOk);
    arch->close();
  }
  struct Case {
    const char16_t* find;
    size_t hit;  // which of the hits is replaced
    const char16_t* replace;
    const char16_t* shown;  // the hit's text afterwards
  };
  for (const Case& c : {Case{u"6000", 0, u"6,000", u"6,000"}, Case{u"M1", 0, u"M2", u"M2"},
                        Case{u"room", 1, u"hall", u"room 101 hall"}}) {
    SCOPED_TRACE(yq::toUtf8(c.find));
    std::vector<TextHit> hits = hitsOf(c.find);
    ASSERT_GT(hits.size(), c.hit);
    const TextReplaceRequest r{c.find, c.replace, kCase};
    {
      TextHighlighter shown;
      ASSERT_TRUE(shown.show(hits, c.hit, r));
      ASSERT_TRUE(shown.replaceCurrent(hits, c.hit, r));
      EXPECT_EQ(hits[c.hit].m_strTextForDis, c.shown);
    }
    // Closed: the drawing holds what the hit says.
    std::vector<TextHit> now = hitsOf(c.replace);
    ASSERT_FALSE(now.empty());
    EXPECT_EQ(now.front().m_strTextForDis, c.shown);
  }
}

}  // namespace

namespace {

// While a hit is shown in its text, the editor's frame lies over the text
// (a transient drawable the view draws), its highlight on the matched
// characters; stepping moves it, and closing takes it away.
TEST_F(TextHighlighterTest, AShownHitHasTheEditorsFrameOverItsText) {
  read("marks.dxf");
  yqutSetTextFrameFactory(&CBackground::create);
  std::vector<TextHit> hits = hitsOf(u"会议室");
  const TextReplaceRequest r{u"会议室", u"", kCase};
  auto shownAt = [&](size_t i) {
    TextHighlighter shown;
    EXPECT_TRUE(shown.show(hits, i, r));
    EXPECT_EQ(yqedTransients().size(), 1u);
    const auto* frame = yqedTransients().empty() ? nullptr : dynamic_cast<const CBackground*>(yqedTransients()[0]);
    return frame ? frame->highlights() : std::vector<double>{};
  };
  struct Case {
    const char16_t* text;
    std::vector<double> highlight;  // upper left x, y, width, height (headless metrics)
  } cases[] = {
      {u"会议室 A101", {10, 12.5, 7.5, 2.5}},       // three Chinese characters 2.5 high
      {u"客厅\r\n会议室", {50, 15, 9, 3}},          // the second line of the multiline text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(yq::toUtf8(c.text)));
    size_t i = 0;
    while (i < hits.size() && YqStringView(hits[i].m_strTextForDis) != c.text) ++i;
    ASSERT_LT(i, hits.size());
    const std::vector<double> got = shownAt(i);
    ASSERT_EQ(got.size(), 4u);
    for (size_t k = 0; k < 4; ++k) EXPECT_NEAR(got[k], c.highlight[k], 1e-9) << k;
    EXPECT_TRUE(yqedTransients().empty());  // closed with the highlighter
  }
  yqutSetTextFrameFactory(nullptr);
}

}  // namespace
