// FindResultManager: table names, tables made once, the indexer, the three
// queries with occurrence expansion, and the reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <future>

#include "FindResultDb.h"
#include "FindResultManager.h"
#include "YqFindLayoutNames.h"
#include "FindResultTableName.h"
#include "MD5.h"
#include "StoreTestSupport.h"
#include "TextKind.h"
#include "TextQueryOptions.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayout.h"

namespace {

// Moves the drawing's database into the new document, so that TestDrawing's database cannot be
// used for a second document.
std::unique_ptr<YqApDocument> makeDocument(YqStringView fileName, TestDrawing& d) {
  return std::make_unique<YqApDocument>(std::move(d.db), YqString(fileName));
}

// The name is "table_" followed by the MD5 hex digest of the UTF-8 file name, an underscore and
// the identity number. For example, the path with -42 hashes "C:/dwg/平面.dxf_-42".
TEST(FindResultTableNameTest, NameIsMd5OfFileNameAndIdentity) {
  const YqString name = FindResultTableName::make(u"C:/dwg/平面.dxf", -42);
  EXPECT_EQ(name, u"table_" + yq::fromUtf8(MD5("C:/dwg/平面.dxf_-42").hexdigest()));
  EXPECT_TRUE(FindResultTableName::isValid(name));
  EXPECT_NE(FindResultTableName::make(u"a.dxf", 1), FindResultTableName::make(u"a.dxf", 2));
}

// Two documents sharing one file name still get different tables, so the identity part comes from
// the document itself. A repeated call is stable, and a null document gives an empty name.
TEST(FindResultTableNameTest, TwoDocumentsWithOneFileNameGetTwoTables) {
  TestDrawing d1, d2;
  auto doc1 = makeDocument(u"same.dxf", d1);
  auto doc2 = makeDocument(u"same.dxf", d2);
  FindResultDb store;
  FindResultManager manager(store);
  const YqString t1 = manager.tableNameForDocument(doc1.get());
  const YqString t2 = manager.tableNameForDocument(doc2.get());
  EXPECT_NE(t1, t2);
  EXPECT_EQ(t1, manager.tableNameForDocument(doc1.get()));
  EXPECT_TRUE(manager.tableNameForDocument(nullptr).empty());
}

class FindResultManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FindResultIndexer::Settings s;
    // A batch of three entities splits even this small drawing across several indexer batches.
    s.batchEntities = 3;  // several batches even in small drawings
    manager.setIndexerSettings(s);
  }
  // Model: "door" x2 texts, "Door DOOR door" text; Layout1: "door"; a
  // block reference with "door" inside.
  void buildPlan() {
    d.addText(d.ms(), u"door");
    d.addText(d.ms(), u"Door DOOR door");
    d.addText(d.ms(), u"window");
    d.addText(d.ps(), u"door");
    const YqDbObjectId block = d.addBlock(u"Frame");
    d.addText(block, u"door frame");
    ref = d.addRef(d.ms(), block);
  }
  // Indexes synchronously through indexDrawing, so the table is complete when the function
  // returns.
  YqString indexPlan() {
    buildPlan();
    doc = makeDocument(u"plan.dxf", d);
    const YqString table = manager.tableNameForDocument(doc.get());
    EXPECT_TRUE(manager.ensureTable(table));
    EXPECT_TRUE(manager.indexDrawing(table, *doc->database()).ok);
    return table;
  }

  FindResultDb store;
  FindResultManager manager{store};
  TestDrawing d;
  std::unique_ptr<YqApDocument> doc;
  YqDbObjectId ref;
};

TEST_F(FindResultManagerTest, PreparingTwiceCreatesAndIndexesOnce) {
  buildPlan();
  doc = makeDocument(u"plan.dxf", d);
  std::promise<FindResultIndexer::Result> done;
  // The callback fires once indexing finishes; the promise lets the test wait for its result. A
  // second prepare while the first is pending returns false.
  EXPECT_TRUE(manager.prepareDocument(doc.get(), [&](const YqString&, const FindResultIndexer::Result& r) {
    done.set_value(r);
  }));
  EXPECT_FALSE(manager.prepareDocument(doc.get()));
  const FindResultIndexer::Result r = done.get_future().get();
  EXPECT_TRUE(r.ok);
  // Two layouts and five rows, one per text; occurrence expansion happens at query time, not in
  // the table.
  EXPECT_EQ(r.layouts, 2u);
  EXPECT_EQ(r.rows, 5u);
  const YqString table = manager.tableNameForDocument(doc.get());
  EXPECT_TRUE(manager.waitForIndex(table));
  EXPECT_EQ(manager.indexState(table), FindResultManager::IndexState::kDone);
  EXPECT_EQ(manager.tables(), std::vector<YqString>{table});
  EXPECT_EQ(store.rowCount(table), 5);
  // After indexing is done, preparing again still refuses and adds no rows.
  EXPECT_FALSE(manager.prepareDocument(doc.get()));
  EXPECT_EQ(store.rowCount(table), 5);
}

TEST_F(FindResultManagerTest, EnsureTableOnceAndRemoveTable) {
  const YqString table = testTable(3);
  EXPECT_TRUE(manager.ensureTable(table));
  EXPECT_TRUE(manager.ensureTable(table));
  EXPECT_EQ(manager.tables().size(), 1u);
  // ensureTable rejects a name that fails the name check and records nothing.
  EXPECT_FALSE(manager.ensureTable(u"bad name"));
  manager.removeTable(table);
  EXPECT_TRUE(manager.tables().empty());
  EXPECT_EQ(store.tableExists(table), 0);
  EXPECT_TRUE(manager.ensureTable(table));  // made again
  EXPECT_EQ(store.tableExists(table), 1);
}

TEST_F(FindResultManagerTest, QueryAllExpandsOccurrences) {
  const YqString table = indexPlan();
  // The three placeholder entries show that the query replaces the output rather than appending to
  // it.
  std::vector<TextHit> out(3);  // cleared by the query
  ASSERT_TRUE(manager.queryAll(table, u"door", 0, out));
  // "door", "Door DOOR door" (3 records), "door" in Layout1, "door frame".
  ASSERT_EQ(out.size(), 6u);
  int triple = 0;
  for (const TextHit& h : out) {
    if (h.m_strTextForDis != u"Door DOOR door") continue;
    // Copies of the three-match row are numbered 0, 1, 2 by occurrence.
    EXPECT_EQ(h.m_nTextNumber, triple);
    ++triple;
  }
  EXPECT_EQ(triple, 3);
  // In m_id order, the copies right after their row.
  for (size_t i = 1; i < out.size(); ++i) EXPECT_LE(out[i - 1].m_id.asOldId(), out[i].m_id.asOldId());

  // Case-sensitive: "door" matches once in the three-word text, plus the three plain "door" texts,
  // for 4.
  ASSERT_TRUE(manager.queryAll(table, u"door", 1, out));  // case-sensitive
  EXPECT_EQ(out.size(), 4u);
  // Mode 2 matches whole texts in any case, so only the two texts that are exactly "door" qualify.
  ASSERT_TRUE(manager.queryAll(table, u"DOOR", 2, out));  // exact, any case
  EXPECT_EQ(out.size(), 2u);
  ASSERT_TRUE(manager.queryAll(table, u"", 0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FindResultManagerTest, QueryInLayoutLimitsToOneLayout) {
  const YqString table = indexPlan();
  std::vector<TextHit> out;
  ASSERT_TRUE(manager.queryInLayout(table, u"Layout1", u"door", 0, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].m_strSpaceName, u"Layout1");
  ASSERT_TRUE(manager.queryInLayout(table, u"模型", u"door", 0, out));
  // Model space holds 5 of the 6 expanded records; the Layout1 text is left out.
  EXPECT_EQ(out.size(), 5u);
  ASSERT_TRUE(manager.queryInLayout(table, u"", u"door", 0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FindResultManagerTest, QueryInSelectionKeepsRowsOfTheSelectedObjects) {
  const YqString table = indexPlan();
  std::vector<TextHit> out(2);
  ASSERT_TRUE(manager.queryInSelection(table, {}, u"模型", u"door", 0, out));
  // An empty selection returns true and leaves out as it was.
  EXPECT_EQ(out.size(), 2u);  // no ids: untouched
  // The block reference selects the text inside its block.
  ASSERT_TRUE(manager.queryInSelection(table, {ref}, u"模型", u"door", 0, out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].m_strTextForDis, u"door frame");
  // The reference's id matches the block text through its outermost block.
  EXPECT_EQ(out[0].m_idOutermostBlk, ref);
  // A text id and the reference; another layout's name finds nothing.
  std::vector<TextHit> model;
  manager.queryInLayout(table, u"模型", u"Door DOOR", 0, model);
  ASSERT_EQ(model.size(), 1u);
  ASSERT_TRUE(manager.queryInSelection(table, {model[0].m_id, ref}, u"模型", u"door", 0, out));
  // The three copies of the selected text plus the block text.
  EXPECT_EQ(out.size(), 4u);
  ASSERT_TRUE(manager.queryInSelection(table, {model[0].m_id, ref}, u"Layout1", u"door", 0, out));
  EXPECT_TRUE(out.empty());
}

TEST_F(FindResultManagerTest, ExpansionCountsNonOverlappingOccurrences) {
  std::vector<TextHit> hits(3);
  hits[0].m_strTextForDis = u"aaaa";
  hits[1].m_strTextForDis = u"Straße STRASSE";
  hits[2].m_strTextForDis = u"none";
  FindResultManager::expandOccurrences(u"aa", 0, hits);
  // Matches do not overlap: "aaaa" holds "aa" twice, so one copy is added, placed right after its
  // row and numbered 1.
  ASSERT_EQ(hits.size(), 3u + 1u);  // "aaaa" holds "aa" twice, not three times
  EXPECT_EQ(hits[1].m_nTextNumber, 1);
  std::vector<TextHit> folded(1);
  folded[0].m_strTextForDis = u"Straße STRASSE";
  FindResultManager::expandOccurrences(u"strasse", 0, folded);
  // Case folding treats ß like ss, so "strasse" matches both words.
  EXPECT_EQ(folded.size(), 2u);
}

// A long text found many times is one string that all its records share;
// record k is the k-th occurrence that occurrenceSpans gives.
TEST_F(FindResultManagerTest, CopiesOfARecordShareItsTexts) {
  std::vector<TextHit> hits(2);
  hits[0].m_strTextForDis = YqString(30000, u'a');
  hits[0].m_strContents = u"{\\C256;aaa}";
  hits[1].m_strTextForDis = YqString(30000, u'a');
  FindResultManager::expandOccurrences(u"aa", 0, hits);
  // Each row holds 15000 non-overlapping "aa", so two rows become 30000 records; records 0 to
  // 14999 come from the first row.
  ASSERT_EQ(hits.size(), 30000u);
  for (size_t k = 0; k < hits.size(); ++k) {
    const TextHit& first = hits[k < 15000 ? 0 : 15000];
    EXPECT_TRUE(hits[k].m_strTextForDis.sharesWith(first.m_strTextForDis)) << k;
    EXPECT_TRUE(hits[k].m_strContents.empty() || hits[k].m_strContents.sharesWith(first.m_strContents)) << k;
  }
  EXPECT_FALSE(hits[0].m_strTextForDis.sharesWith(hits[15000].m_strTextForDis));  // two rows, two strings
  EXPECT_EQ(hits[0].m_strTextForDis, hits[15000].m_strTextForDis);
  EXPECT_EQ(hits[14999].m_nTextNumber, 14999);
  const std::vector<YqTextSpan> spans = FindResultManager::occurrenceSpans(u"AA", 0, hits[0].m_strTextForDis);
  ASSERT_EQ(spans.size(), 15000u);
  // Spans end one past the last unit; the last pair of the 30000 characters is 29998 to 30000.
  EXPECT_EQ(spans[14999], (YqTextSpan{29998, 30000}));
  EXPECT_TRUE(FindResultManager::occurrenceSpans(u"AA", TextQueryOptions::kCaseSensitive, hits[0].m_strTextForDis).empty());
}

TEST_F(FindResultManagerTest, ResetDeletesTheFileAndForgetsTables) {
  const YqString table = indexPlan();
  const std::string path = store.path();
  ASSERT_TRUE(std::filesystem::exists(path));
  // reset closes the store, deletes its file and forgets every table; queries then fail until a
  // table is ensured again, which opens a new file.
  EXPECT_TRUE(manager.reset());
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(manager.tables().empty());
  EXPECT_FALSE(store.isOpen());
  std::vector<TextHit> out;
  EXPECT_FALSE(manager.queryAll(table, u"door", 0, out));
  // The next use opens a new, empty store.
  EXPECT_TRUE(manager.ensureTable(table));
  EXPECT_NE(store.path(), path);
  EXPECT_EQ(store.rowCount(table), 0);
}

TEST_F(FindResultManagerTest, IndexCurrentDrawingUsesTheCurrentDocument) {
  buildPlan();
  YqApDocManager* docs = YqApDocManager::instance();
  // The adopted document becomes the current one, which tableNameForCurrentDocument and
  // indexCurrentDrawing both use.
  YqApDocument* current = docs->adoptDocument(std::move(d.db), u"current.dxf");
  ASSERT_EQ(curDoc(), current);
  const YqString table = manager.tableNameForCurrentDocument();
  EXPECT_EQ(table, manager.tableNameForDocument(current));
  const FindResultIndexer::Result r = manager.indexCurrentDrawing();
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(store.rowCount(table), 5);
  EXPECT_TRUE(manager.hasTable(table));
  docs->closeDocument(current);
}

TEST_F(FindResultManagerTest, ForgetDocumentDropsItsTable) {
  const YqString table = indexPlan();
  // Forgetting a document drops its table from the file and from the manager's list.
  manager.forgetDocument(doc.get());
  EXPECT_EQ(store.tableExists(table), 0);
  EXPECT_TRUE(manager.tables().empty());
}

TEST_F(FindResultManagerTest, LayoutNamesComeFromLayoutsWithTheModelLocalised) {
  buildPlan();
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ps(d.ps(), YqDb::kForRead);
    YqDbObjectPointer<YqDbLayout> layout(ps->getLayoutId(), YqDb::kForWrite);
    // The layout's own name, not a fixed label, becomes the space name stored for Layout1's texts.
    layout->setLayoutName(u"首层平面");
  }
  FindResultIndexer::Settings s;
  s.modelName = u"Modell";
  manager.setIndexerSettings(s);
  doc = makeDocument(u"plan.dxf", d);
  const YqString table = manager.tableNameForDocument(doc.get());
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.indexDrawing(table, *doc->database()).ok);
  std::vector<TextHit> out;
  ASSERT_TRUE(manager.queryInLayout(table, u"首层平面", u"door", 0, out));
  EXPECT_EQ(out.size(), 1u);
  ASSERT_TRUE(manager.queryInLayout(table, u"Modell", u"door", 0, out));
  EXPECT_EQ(out.size(), 5u);
  // For model space, ofSpace returns the model name it is given.
  EXPECT_EQ(YqFindLayoutNames::ofSpace(*doc->database(), doc->database()->modelSpaceId(), u"M"), u"M");
}

}  // namespace
