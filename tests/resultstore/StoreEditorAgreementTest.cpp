// The store indexes a text as the in-place editor sees it: for every text
// of a drawing read from a file, the occurrences the store counts (one
// record each) are the ones the editor finds and numbers, also next to %%
// codes; replacing next to a code keeps the code.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CYqFindCmdTextEditor.h"
#include "DxfReader.h"
#include "FindResultMatch.h"
#include "StoreTestSupport.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTestPaths.h"

namespace {

std::unique_ptr<YqDbDatabase> readFixture(const char* name) {
  yqdxf::DxfError err;
  return yqdxf::readDxfFile(yqtest::fixturePath(name).string(), &err);
}

// The editor's count of find in the entity's text; -1 for an entity the
// editor does not load this way.
int editorCount(YqDbObjectId id, YqStringView find) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
  CYqFindCmdTextEditor editor;
  const uint32_t options = FindResultMatch::matcherOptions(0);
  int n = -1;
  if (auto* text = YqDbText::cast(ent.get())) {
    if (editor.invoke(text, false) != Yqx::eOk) return -1;
    n = editor.getCharCounts(options, find);
    editor.closeEditor(text, false);
  } else if (auto* mtext = YqDbMText::cast(ent.get())) {
    if (editor.invoke(mtext, false) != Yqx::eOk) return -1;
    n = editor.getCharCounts(options, find);
    editor.closeEditor(mtext, false);
  }
  return n;
}

class StoreEditorAgreement : public ::testing::TestWithParam<const char*> {};

TEST_P(StoreEditorAgreement, EveryTextHasTheEditorsOccurrences) {
  auto db = readFixture(GetParam());
  ASSERT_TRUE(db);
  useChineseTexts();
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers);
  std::vector<TextHit> hits;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : ms->entityIds()) visitor.visit(id, TextSourceContext::forLayout(u"模型"), hits);
  }
  const YqString finds[] = {u"\u2300", u"\u2205", u"°", u"±", u"%", u"100", u"0.5", u"下划线", u"直径", u"客厅"};
  int compared = 0;
  for (const TextHit& h : hits) {
    if (!h.m_idBelong.isNull()) continue;  // a text of the entity itself
    for (const YqString& f : finds) {
      const int editor = editorCount(h.m_id, f);
      if (editor < 0) break;
      EXPECT_EQ(FindResultMatch(f, 0).count(h.m_strTextForDis), editor)
          << yq::toUtf8(h.m_strTextForDis) << " / " << yq::toUtf8(f);
      ++compared;
    }
  }
  EXPECT_GT(compared, 0);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, StoreEditorAgreement,
                         ::testing::Values("all_entities_r2018.dxf", "mtext_codes.dxf", "chinese_r2018_utf8.dxf",
                                           "r12_simple.dxf"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string n = info.param;
                           for (char& c : n)
                             if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

// The fixture's "%%c100 %%d %%p0.5 %%u下划线%%u": found by its symbols,
// and a replacement beside the codes leaves them as they were.
TEST(StoreEditorAgreementCodes, ReplacingNextToACodeKeepsIt) {
  auto db = readFixture("all_entities_r2018.dxf");
  ASSERT_TRUE(db);
  YqDbObjectId target;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    for (YqDbObjectId id : ms->entityIds()) {
      YqDbObjectPointer<YqDbText> t(id, YqDb::kForRead);
      if (t && t->textStringConst().find(u"%%c100") != YqString::npos) target = id;
    }
  }
  ASSERT_FALSE(target.isNull());
  YqDbObjectPointer<YqDbText> text(target, YqDb::kForWrite);
  EXPECT_EQ(text->displayedText(), u"\u2205100 ° ±0.5 下划线");
  const struct {
    const char16_t* find;
    const char16_t* replace;
    const char16_t* raw;
  } cases[] = {
      {u"100", u"200", u"%%c200 %%d %%p0.5 %%u下划线%%u"},
      {u"0.5", u"1", u"%%c200 %%d %%p1 %%u下划线%%u"},
      {u"下划", u"上", u"%%c200 %%d %%p1 %%u上线%%u"},
  };
  for (const auto& c : cases) {
    CYqFindCmdTextEditor editor;
    std::vector<struRepInfo> reps;
    ASSERT_EQ(editor.invoke(text.get(), false), Yqx::eOk);
    EXPECT_EQ(editor.replaceAllMatchItems(FindResultMatch::matcherOptions(0), c.find, c.replace, reps), 1);
    ASSERT_EQ(editor.closeEditor(text.get(), false), Yqx::eOk);
    EXPECT_EQ(text->textString(), c.raw) << yq::toUtf8(c.find);
  }
}

}  // namespace
