// Text queries read only the rows the table's text copy proposes: they give
// exactly the records a pass of the match function over the whole table
// gives (folding rules, literal % and _, hidden rows, every scope, every
// flag), after every kind of write, on generated and on real drawings read
// by our reader; pages read one after another join to the whole list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "DxfReader.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "StoreTestSupport.h"
#include "YqTestPaths.h"

namespace {

using Scan = FindResultDb::TextScan;

std::vector<std::string> lines(const std::vector<TextHit>& hits) {
  std::vector<std::string> out;
  for (const TextHit& h : hits) out.push_back(hitLine(h));  // in the order given
  return out;
}

std::string describe(YqStringView find, uint32_t flags, YqStringView layout) {
  return "find \"" + yq::toUtf8(find) + "\" flags " + std::to_string(flags) + " layout \"" + yq::toUtf8(layout) +
         "\"";
}

// A store's query by the text copy and by the whole-table pass; expects the
// same records in the same order and answers how many.
size_t expectSameRecords(FindResultManager& manager, const YqString& table, YqStringView find, uint32_t flags,
                         YqStringView layout, const std::vector<YqDbObjectId>* ids) {
  std::vector<TextHit> narrowed, whole;
  auto run = [&](Scan scan, std::vector<TextHit>& out) {
    manager.store().setTextScan(scan);
    bool ok;
    if (ids) ok = manager.queryInSelection(table, *ids, layout, find, flags, out);
    else if (layout.empty()) ok = manager.queryAll(table, find, flags, out);
    else ok = manager.queryInLayout(table, layout, find, flags, out);
    EXPECT_TRUE(ok) << describe(find, flags, layout);
  };
  run(Scan::kWholeTable, whole);
  run(Scan::kNarrowed, narrowed);
  EXPECT_EQ(lines(narrowed), lines(whole)) << describe(find, flags, layout) << (ids ? " in a selection" : "");
  return whole.size();
}

// Every page of a query from the start, joined.
std::vector<TextHit> joinedPages(FindResultManager& manager, const YqString& table, YqStringView find,
                                 uint32_t flags, YqStringView layout, const std::vector<YqDbObjectId>* ids,
                                 size_t pageRows) {
  std::vector<TextHit> all, page;
  FindResultPageKey key, next;
  for (int guard = 0; guard < 100000; ++guard, key = next) {
    EXPECT_TRUE(manager.queryPage(table, find, flags, layout, ids, key, pageRows, page, next));
    if (page.empty()) break;
    all.insert(all.end(), page.begin(), page.end());
  }
  return all;
}

// Texts that fold in every way the match service folds, with literal % and
// _, on two layouts; every third row hidden.
const std::vector<YqString>& foldingTexts() {
  static const std::vector<YqString> texts = {
      u"Straße 5",        u"STRASSE",        u"ss",           u"Kelvin \u212A",  u"kilo k",
      u"İstanbul",        u"i\u0307x",       u"ıi",           u"café",           u"cafe\u0301",
      u"cafe",            u"⌀50",            u"∅50",          u"50% off",        u"a_b",
      u"a%b_c",           u"ﬁle",            u"Ａ全角",       u"ǅungla",         u"ΣΑΣ",
      u"σας",             u"房间 101",       u"門",           u"😀 smile",       u"x😀y",
      u"line1\nline2",    u"  ",             u"E\u0301COLE",  u"école",          u"d12.5",
  };
  return texts;
}

const std::vector<YqString>& foldingFinds() {
  static const std::vector<YqString> finds = {
      u"ss",  u"SS",   u"ß",      u"straße", u"k",     u"K",   u"\u212A", u"i",     u"İ",  u"I",
      u"ı",   u"e",    u"é",      u"e\u0301", u"café", u"⌀",   u"∅50",    u"%",     u"_",  u"a%b",
      u"fi",  u"ﬁ",    u"A",      u"Ａ",     u"房",    u"房间", u"😀",     u"σ",     u"ς",  u"Σ",
      u"\u0301", u"\n", u" ",     u"ÉCOLE",  u"50",    u"d12", u"*5?",    u"[a-c]_", u"a.b", u"^ca",
  };
  return finds;
}

const uint32_t kAllFlags[] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 16, 17};

class FoldingStore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(manager.ensureTable(table));
    std::vector<TextHit> hits;
    int n = 0;
    for (const YqString& t : foldingTexts()) {
      TextHit h;
      h.m_strTextForDis = t;
      h.m_strSpaceName = n % 2 ? u"Layout1" : u"Model";
      h.m_FilteredInvisible = n % 3 == 0 ? TextHit::kLayerHidden : 0;
      h.m_id.setFromOldId(1000 - n);  // m_id order is not row order
      h.m_idOutermostBlk.setFromOldId(n % 4 == 0 ? 7 : 0);
      ++n;
      hits.push_back(h);
    }
    ASSERT_TRUE(store.insertHits(table, hits));
  }

  // Every find, flag and scope gives the same records both ways.
  void expectAllSame() {
    std::vector<YqDbObjectId> ids(3);
    ids[0].setFromOldId(1000);
    ids[1].setFromOldId(7);
    ids[2].setFromOldId(990);
    for (const YqString& find : foldingFinds())
      for (uint32_t flags : kAllFlags)
        for (const YqString layout : {u"", u"Model", u"Layout1"}) {
          expectSameRecords(manager, table, find, flags, layout, nullptr);
          expectSameRecords(manager, table, find, flags, layout, &ids);
        }
  }

  std::vector<YqString> texts(YqStringView find, uint32_t flags) {
    std::vector<TextHit> out;
    EXPECT_TRUE(manager.queryAll(table, find, flags, out));
    std::vector<YqString> t;
    for (const TextHit& h : out) t.push_back(h.m_strTextForDis.str());
    std::sort(t.begin(), t.end());
    return t;
  }

  FindResultDb store;
  FindResultManager manager{store};
  YqString table = testTable(61);
};

TEST_F(FoldingStore, NarrowedQueriesGiveTheWholeTablesRecords) { expectAllSame(); }

// What the folding finds through the copy, written out.
TEST_F(FoldingStore, FoldedFindsReachEveryFoldedText) {
  struct Case {
    YqString find;
    uint32_t flags;
    std::vector<YqString> texts;  // sorted, one per record
  };
  const Case cases[] = {
      {u"ß", 0, {u"STRASSE", u"Straße 5", u"ss"}},
      {u"k", 0, {u"Kelvin \u212A", u"Kelvin \u212A", u"kilo k", u"kilo k"}},
      {u"e\u0301", 0, {u"E\u0301COLE", u"cafe\u0301", u"café", u"école"}},
      {u"é", 1, {u"cafe\u0301", u"café", u"école"}},
      {u"⌀", 0, {u"∅50", u"⌀50"}},
      {u"%", 0, {u"50% off", u"a%b_c"}},
      {u"_", 0, {u"a%b_c", u"a_b"}},
      {u"ÉCOLE", 0, {u"E\u0301COLE", u"école"}},
      {u"σας", 2, {u"ΣΑΣ", u"σας"}},
  };
  for (const Case& c : cases) EXPECT_EQ(texts(c.find, c.flags), c.texts) << yq::toUtf8(c.find);
}

// Every write keeps the copy in step (or makes it read the table again).
TEST_F(FoldingStore, TheCopyFollowsEveryWrite) {
  YqDbObjectId first, second, block;
  first.setFromOldId(1000);
  second.setFromOldId(999);
  block.setFromOldId(7);
  TextHit added;
  added.m_strTextForDis = u"new straße";
  added.m_strSpaceName = u"Model";
  added.m_id.setFromOldId(5);
  std::vector<TextHit> replaced(2, added);
  replaced[0].m_id = replaced[1].m_id = second;
  replaced[1].m_strTextForDis = u"ΣΑΣ again";
  std::vector<TextHit> rows;
  ASSERT_TRUE(store.selectById(table, first, rows));
  TextHit updated = rows[0];
  updated.m_strTextForDis = u"updated ǅ";

  const std::function<bool()> writes[] = {
      [&] { return store.insertHits(table, {added}); },
      [&] { return store.updateHit(table, first, updated); },
      [&] { return store.replaceObjectHits(table, second, replaced); },
      [&] { return store.deleteObjectHits(table, block); },
      [&] { return store.ensureLookupIndexes(table) && store.replaceTopLevelHitsOf(table, {first}, {added}); },
      [&] { return store.setLayerHidden(table, YqDbObjectId(), true); },
      [&] { return store.execute("UPDATE " + yq::toUtf8(table) + " SET m_strTextForDis = 'plain ss' WHERE m_id = 5;"); },
      [&] { return store.execute("DELETE FROM " + yq::toUtf8(table) + " WHERE m_id = 990;"); },
      [&] {
        // A batch undone behind the store's back: the deleted rows are back.
        const bool begun = store.beginBatch() && store.deleteObjectHits(table, second) &&
                           store.insertHits(table, {added}) && store.execute("ROLLBACK TRANSACTION;");
        store.endBatch();
        return begun;
      },
  };
  int n = 0;
  for (const auto& write : writes) {
    SCOPED_TRACE("write " + std::to_string(n++));
    std::vector<TextHit> warm;
    manager.queryAll(table, u"s", 0, warm);  // the copy is in use before the write
    ASSERT_TRUE(write());
    expectAllSame();
    for (const YqString find : {u"new", u"ǅ", u"plain", u"again"}) expectSameRecords(manager, table, find, 0, {}, nullptr);
  }
  EXPECT_EQ(texts(u"plain ss", 2).size(), 2u);
  EXPECT_EQ(texts(u"updated", 0), std::vector<YqString>{});  // replaced by the top-level write
}

// A drawing with texts repeated in blocks, several occurrences per text and
// three layouts: pages of any size join to the whole list.
TEST(NarrowedQueryPages, PagesJoinTheWholeList) {
  TestDrawing d;
  const YqDbObjectId door = d.addBlock(u"Door");
  d.addText(door, u"door DOOR dOoR");
  d.addText(door, u"门 door");
  std::vector<YqDbObjectId> selection;
  for (int i = 0; i < 40; ++i) {
    const YqDbObjectId space = i % 3 ? d.ms() : d.ps();
    const YqDbObjectId t = d.addText(space, u"Door " + yq::fromUtf8(std::to_string(i)) + u" door");
    const YqDbObjectId ref = d.addRef(space, door);
    d.addAttribute(ref, u"NO", u"D-" + yq::fromUtf8(std::to_string(i)));
    if (i % 4 == 0) selection.push_back(i % 8 ? t : ref);
  }
  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = testTable(62);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.indexDrawing(table, *d.db).ok);

  for (Scan scan : {Scan::kNarrowed, Scan::kWholeTable}) {
    store.setTextScan(scan);
    for (const YqString find : {u"door", u"D", u"1", u"门", u"d*r", u"^D-1"})
      for (uint32_t flags : {0u, 1u, 2u, 4u, 8u, 16u}) {
        if ((flags == 8) != (find == u"d*r") || (flags == 16) != (find == u"^D-1")) continue;
        for (const YqString layout : {u"", u"Model"}) {
          const std::vector<YqDbObjectId>* scopes[] = {nullptr, &selection};
          for (const std::vector<YqDbObjectId>* ids : scopes) {
            std::vector<TextHit> whole;
            if (ids) manager.queryInSelection(table, *ids, layout, find, flags, whole);
            else if (layout.empty()) manager.queryAll(table, find, flags, whole);
            else manager.queryInLayout(table, layout, find, flags, whole);
            for (size_t rows : {1u, 3u, 1000u})
              EXPECT_EQ(lines(joinedPages(manager, table, find, flags, layout, ids, rows)), lines(whole))
                  << describe(find, flags, layout) << " pages of " << rows << (ids ? " in a selection" : "");
            if (find == u"door" && flags == 0 && !ids && layout.empty()) {
              EXPECT_GT(whole.size(), 100u);
            }
          }
        }
      }
  }
}

// A query of many rows reads half of them through a second connection on
// another thread: the list is the one connection's, and it holds what was
// written last, also while a batch of writes is open (then one connection
// reads, as only it sees them).
TEST(NarrowedQueryLarge, TwoThreadsGiveOneConnectionsList) {
  TestDrawing d;
  const YqDbObjectId door = d.addBlock(u"Door");
  d.addText(door, u"door leaf");
  std::vector<YqDbObjectId> texts;
  for (int i = 0; i < 60000; ++i) {
    const YqDbObjectId space = i % 5 ? d.ms() : d.ps();
    const std::string n = std::to_string(i);
    texts.push_back(d.addText(space, yq::fromUtf8(i % 3 ? "Room " + n : "Room " + n + " x")));
    if (i % 8 == 0) d.addRef(space, door);
  }
  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = testTable(63);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.indexDrawing(table, *d.db).ok);

  for (const YqString find : {u"x", u"X", u"m 1", u"1 X"})
    for (uint32_t flags : {0u, 1u}) expectSameRecords(manager, table, find, flags, {}, nullptr);
  EXPECT_EQ(expectSameRecords(manager, table, u"x", 0, {}, nullptr), 20000u);

  // A row written in an open batch: read by the store's own connection.
  TextHit added;
  added.m_entType = 0;
  added.m_strSpaceName = u"Model";
  added.m_strTextForDis = u"added x";
  added.m_id = texts.front();
  ASSERT_TRUE(store.beginBatch());
  ASSERT_TRUE(store.insertHits(table, {added}));
  std::vector<TextHit> inBatch;
  EXPECT_TRUE(manager.queryAll(table, u"x", 0, inBatch));
  EXPECT_EQ(inBatch.size(), 20001u);
  ASSERT_TRUE(store.endBatch());
  EXPECT_EQ(expectSameRecords(manager, table, u"x", 0, {}, nullptr), 20001u);
  // An edit committed since: both connections see it.
  ASSERT_TRUE(store.deleteObjectHits(table, texts[59997]));  // "Room 59997 x"
  EXPECT_EQ(expectSameRecords(manager, table, u"x", 0, {}, nullptr), 20000u);
}

// Drawings made by real programs and our fixtures, read by our reader:
// queries made of their own texts give the same records both ways.
std::vector<std::string> drawings() {
  std::vector<std::string> files;
  for (const auto& p : yqtest::drawingsIn({yqtest::realDxfPath(), yqtest::fixturePath()})) files.push_back(p.string());
  return files;
}

class NarrowedDrawingQueries : public ::testing::TestWithParam<std::string> {};

TEST_P(NarrowedDrawingQueries, GiveTheWholeTablesRecords) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(GetParam(), &err);
  if (!db) GTEST_SKIP() << "our reader does not read it";
  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = testTable(63);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.indexDrawing(table, *db).ok);
  std::vector<TextHit> rows;
  ASSERT_TRUE(store.selectAll(table, rows));

  // Finds from the drawing's own texts: a character, a piece, the whole
  // text, in upper case; and its first rows' objects as a selection.
  std::vector<YqString> finds = {u"%", u"_", u"1", u"a", u"的"};
  std::vector<YqDbObjectId> ids;
  for (size_t i = 0; i < rows.size() && finds.size() < 40; i += 1 + rows.size() / 8) {
    const YqString& t = rows[i].m_strTextForDis.str();
    if (t.empty()) continue;
    finds.push_back(t.substr(0, 1));
    finds.push_back(t.substr(t.size() / 2, 3));
    finds.push_back(t);
    YqString upper = t;
    for (char16_t& c : upper)
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    finds.push_back(upper);
    ids.push_back(rows[i].m_id);
  }
  size_t records = 0;
  for (const YqString& find : finds)
    for (uint32_t flags : {0u, 1u, 2u, 3u, 4u}) {
      records += expectSameRecords(manager, table, find, flags, {}, nullptr);
      if (!rows.empty()) expectSameRecords(manager, table, find, flags, rows.front().m_strSpaceName, nullptr);
      if (!ids.empty()) expectSameRecords(manager, table, find, flags, rows.front().m_strSpaceName, &ids);
    }
  if (rows.size() > 0) {
    EXPECT_GT(records, 0u);  // its own texts are found
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, NarrowedDrawingQueries, ::testing::ValuesIn(drawings()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = std::filesystem::path(info.param).stem().string() + "_" +
                                           std::to_string(info.index);
                           std::replace_if(n.begin(), n.end(), [](char ch) { return !isalnum(ch); }, '_');
                           return n;
                         });

}  // namespace
