// Replacing texts in drawings read by our reader: each kind of text written
// back, the answers to the confirmations and what they decide, then the
// drawing saved by our writer and read again.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "DxfWriter.h"
#include "DxfXrefLoader.h"
#include "LxDbEntity.h"
#include "LxDbSheet.h"
#include "ReplaceTestSupport.h"
#include "TextHit.h"
#include "TextKindNames.h"
#include "TextReplaceRun.h"
#include "TextWriteBack.h"
#include "YqDbAttribute.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDimension.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbField.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbTable.h"
#include "YqDbText.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

using replacetest::hitsOf;
using replacetest::kCase;

std::unique_ptr<YqDbDatabase> readFixture(const fs::path& path) { return replacetest::readDrawing(path); }

// Answers given in advance, and how often each question was asked.
struct Answers : TextReplaceQuestions {
  int locked = 0;
  int blockChoice = 1;
  bool ignoreXref = false;
  int lockedAsked = 0;
  std::vector<YqString> blocksAsked;
  int xrefNotices = 0;
  int lockedLayer() override {
    ++lockedAsked;
    return locked;
  }
  int block(YqStringView name) override {
    blocksAsked.emplace_back(name);
    return blockChoice;
  }
  void externalReference(YqStringView) override {
    if (!ignoreXref) ++xrefNotices;
  }
};

YqDbObjectId byHandle(YqDbDatabase& db, uint64_t handle) { return db.objectIdFromHandle(YqDbHandle(handle)); }

// The raw text of an entity as written to the file (the table cell or the
// hyperlink by their own calls below).
YqString rawText(YqDbObjectId id) {
  YqDbObjectPointer<YqDbEntity> e(id, YqDb::kForRead);
  if (!e) return u"<none>";
  if (auto* t = YqDbText::cast(e.get())) return t->textString();
  if (auto* m = YqDbMText::cast(e.get())) return m->contents();
  if (auto* d = YqDbDimension::cast(e.get())) return d->dimensionText();
  if (auto* l = YqDbMLeader::cast(e.get())) return l->mtextConst().contents();
  return u"<other>";
}

bool layerLocked(YqDbObjectId entity) {
  YqDbObjectPointer<YqDbEntity> e(entity, YqDb::kForRead);
  YqDbObjectPointer<YqDbLayerTableRecord> layer(e->layerId(), YqDb::kForRead);
  return layer->isLocked();
}

std::unique_ptr<YqDbDatabase> saveAndReadAgain(const YqDbDatabase& db, const std::string& name) {
  const fs::path path = fs::temp_directory_path() / ("yq_replace_" + std::to_string(::getpid()) + "_" + name);
  std::string err;
  EXPECT_EQ(yqdxf::writeDxfFile(db, path.string(), &err), Yqx::eOk) << err;
  std::unique_ptr<YqDbDatabase> again = readFixture(path);
  fs::remove(path);
  return again;
}

class TextReplaceTest : public ::testing::Test {
 protected:
  // The kind names the rules compare are the Chinese ones.
  void SetUp() override { yqutSetResourceLanguage(kYqResChinese); }
};

// Each kind of text of all_entities_r2018.dxf, replaced by Replace All, reads
// as the user saw it changed, in the drawing and after a save.
TEST_F(TextReplaceTest, EveryKindIsWrittenBackAndSaved) {
  struct Case {
    const char* name;
    uint64_t handle;  // the entity whose raw text is checked
    const char16_t* find;
    const char16_t* replace;
    const char16_t* raw;  // its raw text afterwards
  };
  const Case cases[] = {
      // %% codes the match does not touch stay codes.
      {"text_with_codes", 0xC1, u"下划线", u"UNDER", u"%%c100 %%d %%p0.5 %%uUNDER%%u"},
      // A code inside the match is replaced by what the user typed.
      {"text_shown_code", 0xC1, u"\u2205100", u"\u2205200", u"\u2205200 %%d %%p0.5 %%u下划线%%u"},
      {"attribute", 0x84, u"M1", u"M2", u"M2"},
      {"mtext_single_line", 0xC6, u"rotated", u"turned", u"居中旋转 turned middle center"},
      {"dimension_user_text", 0xDF, u"mm", u"毫米", u"约<>毫米"},
      {"dimension_override", 0xFD, u"门洞", u"窗洞", u"窗洞宽度"},
      {"multileader", 0x16A, u"大样", u"DETAIL", u"详见DETAIL\\P参见 A-01"},
      {"table_cell", 0x185, u"平开", u"推拉", u"推拉门"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
    ASSERT_TRUE(db);
    std::vector<TextHit> hits = hitsOf(*db, c.find);
    ASSERT_FALSE(hits.empty());
    TextReplaceState state;
    Answers answers;
    TextReplaceRun run(state, answers, {c.find, c.replace, kCase});
    EXPECT_GE(run.replaceAll(hits), 1);
    for (const TextHit& h : hits) EXPECT_EQ(h.m_bReplaced, 1) << yq::toUtf8(h.m_strTextForDis.str());
    EXPECT_EQ(rawText(byHandle(*db, c.handle)), c.raw);
    // The new text is found, the old one no longer.
    EXPECT_TRUE(hitsOf(*db, c.find).empty());
    EXPECT_FALSE(hitsOf(*db, c.replace).empty());
    std::unique_ptr<YqDbDatabase> again = saveAndReadAgain(*db, std::string(c.name) + ".dxf");
    ASSERT_TRUE(again);
    EXPECT_EQ(rawText(byHandle(*again, c.handle)), c.raw);
  }
}

// A dimension showing only its measurement gets a text override that shows
// the changed measurement, and so does the text of its block.
TEST_F(TextReplaceTest, AMeasurementReplacedBecomesATextOverride) {
  std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
  ASSERT_TRUE(db);
  std::vector<TextHit> hits = hitsOf(*db, u"6000");
  ASSERT_FALSE(hits.empty());
  const YqDbObjectId dim = hits.front().m_id;
  TextReplaceState state;
  Answers answers;
  TextReplaceRun run(state, answers, {u"6000", u"6,000", kCase});
  EXPECT_GE(run.replaceAll(hits), 1);
  EXPECT_EQ(rawText(dim), u"6,000");
  EXPECT_EQ(hits.front().m_strTextForDis, u"6,000");
  // Its block shows the same text, for programs that draw the block.
  EXPECT_EQ(rawText(byHandle(*db, 0xDB)), u"6,000");
  EXPECT_FALSE(hitsOf(*db, u"6,000").empty());
}

// The table's cell follows the text of its block, so the table says what it
// shows; a hyperlink's address and description are rewritten in place.
TEST_F(TextReplaceTest, TableCellsAndHyperlinksAreWritten) {
  std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
  ASSERT_TRUE(db);
  std::vector<TextHit> hits = hitsOf(*db, u"推拉窗");
  ASSERT_EQ(hits.size(), 1u);
  const YqDbObjectId tableId = hits.front().m_idBelong;
  TextReplaceState state;
  Answers answers;
  TextReplaceRun(state, answers, {u"推拉窗", u"固定窗", kCase}).replaceAll(hits);
  {
    YqDbObjectPointer<YqDbTable> table(tableId, YqDb::kForRead);
    ASSERT_TRUE(table);
    bool found = false;
    for (int r = 0; r < table->numRows(); ++r)
      for (int c = 0; c < table->numColumns(); ++c) {
        EXPECT_NE(table->textString(r, c), u"推拉窗");
        found = found || table->textString(r, c) == u"固定窗";
      }
    EXPECT_TRUE(found);
  }

  for (auto [find, replace, address, description] :
       {std::tuple{u"example.com/doc", u"yq.cn/doc", u"https://yq.cn/doc/文字", u"说明文档"},
        std::tuple{u"说明", u"帮助", u"https://example.com/doc/文字", u"帮助文档"}}) {
    std::unique_ptr<YqDbDatabase> d = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
    std::vector<TextHit> links = hitsOf(*d, find);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_TRUE(links.front().m_entType == 7 || links.front().m_entType == 8);
    TextReplaceState s;
    TextReplaceRun(s, answers, {find, replace, kCase}).replaceAll(links);
    EXPECT_EQ(s.changedObjects, 1);
    std::unique_ptr<YqDbDatabase> again = saveAndReadAgain(*d, "links.dxf");
    YqDbObjectPointer<YqDbEntity> text(byHandle(*again, 0xC2), YqDb::kForRead);
    YqString a, desc, sub;
    ASSERT_EQ(YqDbEntityHyperlinkPE::getAt(text.get(), 0, a, desc, sub), Yqx::eOk);
    EXPECT_EQ(a, address);
    EXPECT_EQ(desc, description);
    EXPECT_EQ(sub, u"第1页");
    EXPECT_EQ(rawText(byHandle(*again, 0xC2)), u"超链接文字 TEXT with hyperlink");
  }
}

// A multileader's attribute value, an architecture entity's sub-text and
// table cell (saved by our writer and read again before the replacement).
TEST_F(TextReplaceTest, LeaderAttributesAndArchitectureTextsAreWritten) {
  std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
  ASSERT_TRUE(db);
  {
    auto* arch = new LxDbEntity;
    arch->addSubText({3, u"room 101", YqGePoint3d(), 2.5, 0.0});
    auto* sheet = new LxDbSheet;
    sheet->setSize(2, 2);
    sheet->setTitle(u"door list");
    sheet->setCellText(1, 1, u"room 102");
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForWrite);
    ASSERT_EQ(ms->appendYqDbEntity(arch), Yqx::eOk);
    arch->close();
    ASSERT_EQ(ms->appendYqDbEntity(sheet), Yqx::eOk);
    sheet->close();
  }
  db = saveAndReadAgain(*db, "arch_before.dxf");
  ASSERT_TRUE(db);
  for (auto [find, replace] : {std::pair{u"room", u"hall"}, std::pair{u"A3", u"B7"}}) {
    std::vector<TextHit> hits = hitsOf(*db, find);
    ASSERT_FALSE(hits.empty());
    TextReplaceState state;
    Answers answers;
    TextReplaceRun(state, answers, {find, replace, kCase}).replaceAll(hits);
    for (const TextHit& h : hits) EXPECT_EQ(h.m_bReplaced, 1) << yq::toUtf8(h.m_strTextForDis.str());
  }
  std::unique_ptr<YqDbDatabase> again = saveAndReadAgain(*db, "arch_after.dxf");
  ASSERT_TRUE(again);
  std::vector<YqString> texts;
  for (const TextHit& h : hitsOf(*again, u"hall")) texts.push_back(h.m_strTextForDis.str());
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (std::vector<YqString>{u"hall 101", u"hall 102"}));
  EXPECT_TRUE(hitsOf(*again, u"room").empty());
  ASSERT_EQ(hitsOf(*again, u"B7").size(), 1u);
  EXPECT_TRUE(hitsOf(*again, u"A3").empty());
}

// Two hits in one multiline text write it once; a text that would become
// empty because the find text is all of it is left; a field's value is
// never written (it stays a field).
TEST_F(TextReplaceTest, OneWritePerTextAndWhatIsNeverWritten) {
  std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
  ASSERT_TRUE(db);
  std::vector<TextHit> hits = hitsOf(*db, u"动态分栏");
  ASSERT_GE(hits.size(), 2u);
  TextReplaceState state;
  Answers answers;
  TextReplaceRun(state, answers, {u"动态分栏", u"列", kCase}).replaceAll(hits);
  EXPECT_EQ(state.changedObjects, 1);
  for (const TextHit& h : hits) EXPECT_EQ(h.m_bReplaced, 1);
  EXPECT_TRUE(hitsOf(*db, u"动态分栏").empty());

  for (auto [find, replace, handle] :
       {std::tuple{u"backwards", u"", uint64_t{0xC3}}, std::tuple{u"2024", u"2025", uint64_t{0xCA}}}) {
    std::vector<TextHit> left = hitsOf(*db, find);
    ASSERT_EQ(left.size(), 1u);
    const YqString before = rawText(byHandle(*db, handle));
    TextReplaceState s;
    TextReplaceRun run(s, answers, {find, replace, kCase});
    EXPECT_EQ(run.replaceOne(left, 0), TextReplaceRun::Outcome::kNotWritten);
    EXPECT_EQ(left.front().m_bReplaced, 0);
    EXPECT_EQ(rawText(byHandle(*db, handle)), before);
  }
}

// The locked-layer question is asked once; its answer writes and relocks
// (0), writes and leaves unlocked (1) or skips every locked text (2, 3).
TEST_F(TextReplaceTest, LockedLayersFollowTheAnswer) {
  struct Case {
    int answer;
    bool written;
    bool lockedAfter;
  };
  for (const Case& c : {Case{0, true, true}, Case{1, true, false}, Case{2, false, true}, Case{3, false, true}}) {
    SCOPED_TRACE(c.answer);
    std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("layouts_and_layers.dxf"));
    ASSERT_TRUE(db);
    std::vector<TextHit> hits = hitsOf(*db, u"锁定层");
    ASSERT_EQ(hits.size(), 2u);  // model and paper space
    std::vector<TextHit> plain = hitsOf(*db, u"文字 模型");
    hits.insert(hits.begin(), plain.begin(), plain.end());
    TextReplaceState state;
    Answers answers;
    answers.locked = c.answer;
    TextReplaceRun(state, answers, {u"文字", u"字", kCase}).replaceAll(hits);
    EXPECT_EQ(answers.lockedAsked, 1);
    EXPECT_EQ(hitsOf(*db, u"文字 模型").size(), 0u);  // the unlocked one is always written
    EXPECT_EQ(hitsOf(*db, u"锁定层 模型空间字").size(), c.written ? 1u : 0u);
    EXPECT_EQ(hitsOf(*db, u"锁定层 图纸空间字").size(), c.written ? 1u : 0u);
    EXPECT_EQ(layerLocked(hits.back().m_id), c.lockedAfter);
    EXPECT_EQ(state.changedObjects, c.written ? 3 : 1);
  }
}

// A text of a block definition shown by two references: the block question
// decides, per owner; 0 answers for every block of the search.
TEST_F(TextReplaceTest, BlocksFollowTheAnswerPerOwner) {
  struct Case {
    int answer;
    size_t asked;
    bool written;
  };
  for (const Case& c : {Case{0, 1, true}, Case{1, 1, true}, Case{2, 2, false}, Case{3, 2, false}}) {
    SCOPED_TRACE(c.answer);
    std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("layer_refs.dxf"));
    ASSERT_TRUE(db);
    std::vector<TextHit> hits = hitsOf(*db, u"门扇 inner");
    ASSERT_EQ(hits.size(), 2u);
    ASSERT_NE(hits[0].m_idBelong, hits[1].m_idBelong);
    TextReplaceState state;
    Answers answers;
    answers.blockChoice = c.answer;
    TextReplaceRun run(state, answers, {u"inner", u"内", kCase});
    run.replaceAll(hits);
    EXPECT_EQ(answers.blocksAsked.size(), c.asked);
    if (!answers.blocksAsked.empty()) {
      EXPECT_EQ(answers.blocksAsked.front(), u"DOOR");
    }
    EXPECT_EQ(hitsOf(*db, u"门扇 内").size(), c.written ? 2u : 0u);
    EXPECT_EQ(state.allBlocks, c.answer == 0);
    for (const TextHit& h : hits) EXPECT_EQ(run.isReplaceable(h), false);
  }
}

// Texts of external references are never written and are counted per
// reference; the notice comes once per search unless always ignored.
TEST_F(TextReplaceTest, ExternalReferencesAreNeverWritten) {
  for (bool ignore : {false, true}) {
    std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("xref") / "host.dxf");
    ASSERT_TRUE(db);
    yqdxf::loadExternalReferences(*db);
    std::vector<TextHit> hits = hitsOf(*db, u"text");
    size_t inXrefs = 0;
    for (const TextHit& h : hits) inXrefs += h.m_entOwnerType == 0 ? 1 : 0;
    ASSERT_GE(inXrefs, 2u);
    TextReplaceState state;
    Answers answers;
    answers.ignoreXref = ignore;
    TextReplaceRun(state, answers, {u"text", u"TEXT", kCase}).replaceAll(hits);
    EXPECT_EQ(answers.xrefNotices, ignore ? 0 : 1);
    EXPECT_EQ(state.changedObjects, 1);  // "host text"
    EXPECT_FALSE(state.ignoredXrefOwners.empty());
    for (const TextHit& h : hits) EXPECT_EQ(h.m_bReplaced, h.m_entOwnerType == 0 ? 0 : 1);
  }
}

}  // namespace

namespace {

// The text of a hit's object read again as the hit holds it; a text with a
// field gives the literal pieces of its field code.
TEST_F(TextReplaceTest, TheCurrentTextOfAHitsObject) {
  std::unique_ptr<YqDbDatabase> db = readFixture(yqtest::fixturePath("all_entities_r2018.dxf"));
  ASSERT_TRUE(db);
  for (const char16_t* find : {u"下划线", u"mm", u"大样", u"A3", u"M1", u"超链接\r\n", u"说明", u"推拉窗"}) {
    const std::vector<TextHit> hits = hitsOf(*db, find);
    ASSERT_FALSE(hits.empty()) << yq::toUtf8(find);
    for (const TextHit& h : hits) EXPECT_EQ(TextWriteBack::currentText(h), h.m_strTextForDis.str()) << yq::toUtf8(find);
  }
  const std::vector<TextHit> field = hitsOf(*db, u"2024");
  ASSERT_EQ(field.size(), 1u);
  {
    YqDbObjectPointer<YqDbEntity> text(field.front().m_id, YqDb::kForRead);
    EXPECT_EQ(TextWriteBack::fieldCodePieces(*text.get()), (std::vector<YqString>{u"日期：", u""}));
  }
  EXPECT_EQ(TextWriteBack::currentText(field.front()), u"日期：");
}

}  // namespace

namespace {

YqString fieldCodeOf(YqDbObjectId text) {
  YqDbObjectPointer<YqDbEntity> e(text, YqDb::kForRead);
  YqDbObjectPointer<YqDbField> field(YqDbField::fieldOfText(e.get()), YqDb::kForRead);
  return field ? field->getFieldCode() : u"<no field>";
}

// A text with a field: the literal text around the field is replaced in the
// text and in the field code alike (a real drawing's MTEXT is all one root
// field with a child); a match that reaches into a field's value is not
// written. Saved and read again, the code keeps its placeholder.
TEST_F(TextReplaceTest, TextsWithFieldsChangeAroundTheirFields) {
  struct Case {
    const char* name;
    fs::path drawing;
    uint64_t handle;
    const char16_t* find;
    const char16_t* replace;
    bool written;
  };
  const Case cases[] = {
      {"prefix", yqtest::fixturePath("all_entities_r2018.dxf"), 0xCA, u"日期", u"Date", true},
      {"in_the_value", yqtest::fixturePath("all_entities_r2018.dxf"), 0xCA, u"2024", u"2025", false},
      {"across_the_value", yqtest::fixturePath("all_entities_r2018.dxf"), 0xCA, u"：1", u"-", false},
      {"real_drawing", yqtest::realDxfPath() / "ezdxf_mtext_complex_inline_codes.dxf", 0x9A, u"HEADLINE",
       u"标题 Title", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!fs::exists(c.drawing)) GTEST_SKIP() << c.drawing << " is not there";
    std::unique_ptr<YqDbDatabase> db = readFixture(c.drawing);
    ASSERT_TRUE(db);
    const YqDbObjectId id = byHandle(*db, c.handle);
    const YqString before = rawText(id);
    const YqString code = fieldCodeOf(id);
    ASSERT_NE(code.find(u"%<\\_FldIdx 0>%"), YqString::npos);
    std::vector<TextHit> hits = hitsOf(*db, c.find);
    ASSERT_FALSE(hits.empty());
    TextReplaceState state;
    Answers answers;
    TextReplaceRun(state, answers, {c.find, c.replace, kCase}).replaceAll(hits);
    std::unique_ptr<YqDbDatabase> again = saveAndReadAgain(*db, std::string(c.name) + ".dxf");
    ASSERT_TRUE(again);
    const YqDbObjectId saved = byHandle(*again, c.handle);
    const auto replaced = [&c](YqString s) {
      for (size_t at = s.find(c.find); at != YqString::npos; at = s.find(c.find, at + 1))
        s.replace(at, YqString(c.find).size(), c.replace);
      return s;
    };
    EXPECT_EQ(rawText(saved), c.written ? replaced(before) : before);
    EXPECT_EQ(fieldCodeOf(saved), c.written ? replaced(code) : code);
    EXPECT_EQ(state.changedObjects, c.written ? static_cast<int>(hits.size()) : 0);
  }
}

}  // namespace
