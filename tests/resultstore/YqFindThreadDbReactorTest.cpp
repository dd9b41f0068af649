// The synchronisation reactor on a document's database: what each
// notification writes, its guards (indexed drawing, current drawing, the
// current space, "Find_Disabled_DbReactor"), and the table going with the
// document.
#include <gtest/gtest.h>

#include "CPtSystem.h"
#include "FindResultDb.h"
#include "FindResultDocumentSync.h"
#include "FindResultManager.h"
#include "StoreTestSupport.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbText.h"
#include "YqFindThreadDbReactor.h"

namespace {

class SyncReactor : public ::testing::Test {
 protected:
  void SetUp() override {
    useChineseTexts();
    TestDrawing d;
    notes = d.addLayer(u"NOTES");
    text = d.addText(d.ms(), u"门厅 D1", notes);
    paperText = d.addText(d.ps(), u"图框 D1");
    block = d.addBlock(u"TAG");
    d.addText(block, u"编号 D1");
    ref = d.addRef(d.ms(), block);
    doc = yqDocManagerPtr()->adoptDocument(std::move(d.db), u"plan.dxf");
    drawing.db = nullptr;
  }
  void TearDown() override {
    FindResultDocumentSync::instance().releaseAll();
    yqDocManagerPtr()->closeAll();
    FindResultManager::instance().reset();
    CPtSystem::instance()->setBool(u"Find_Disabled_DbReactor", false);
  }
  FindResultManager& store() { return FindResultManager::instance(); }
  YqString table() { return store().tableNameForDocument(doc); }
  // Indexes the document and follows its edits.
  void index() {
    ASSERT_TRUE(store().prepareDocument(doc));
    ASSERT_TRUE(store().waitForIndex(table()));
    FindResultDocumentSync::instance().follow(doc);
  }
  std::vector<TextHit> find(YqStringView what) {
    std::vector<TextHit> hits;
    store().queryAll(table(), what, 0, hits);
    return hits;
  }
  YqDbDatabase* db() { return doc->database(); }
  // Appends a text to a block of the document (through the editor's
  // drawing, so the reactor hears of it).
  YqDbObjectId addText(YqDbObjectId block, YqStringView s) {
    TestDrawing d;
    d.db.reset(db());
    const YqDbObjectId id = d.addText(block, s);
    d.db.release();
    return id;
  }
  void setText(YqDbObjectId id, YqStringView s) {
    YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
    ASSERT_TRUE(t);
    t->setTextString(s);
  }

  TestDrawing drawing;
  YqApDocument* doc = nullptr;
  YqDbObjectId notes, text, paperText, block, ref;
};

TEST_F(SyncReactor, NewTextsOfEveryLayoutGetRowsOnceEach) {
  index();
  addText(db()->modelSpaceId(), u"新增 D2");
  EXPECT_EQ(find(u"D2").size(), 1u);
  // Another layout than the current space: the append itself is not
  // followed there, but the close that ends the edit is, so the drawing's
  // index still holds every text.
  addText(db()->paperSpaceId(), u"图纸 D3");
  const std::vector<TextHit> d3 = find(u"D3");
  ASSERT_EQ(d3.size(), 1u);
  EXPECT_EQ(d3[0].m_strSpaceName, u"Layout1");
  // Re-sent for an object that has rows: still one row.
  YqFindThreadDbReactor again(store(), doc);
  YqDbObjectPointer<YqDbText> t(find(u"D2").at(0).m_id, YqDb::kForRead);
  again.objectAppended(db(), t.get());
  EXPECT_EQ(find(u"D2").size(), 1u);
}

TEST_F(SyncReactor, AnEditedTextKeepsItsRowsPlaceAndFollowsTheText) {
  index();
  const TextHit before = find(u"门厅").at(0);
  setText(text, u"走廊 D1");
  EXPECT_TRUE(find(u"门厅").empty());
  const std::vector<TextHit> after = find(u"走廊");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].m_strSpaceName, before.m_strSpaceName);
  EXPECT_EQ(after[0].m_id, before.m_id);
  EXPECT_EQ(after[0].m_layerId, before.m_layerId);
}

// In a batch (Replace All) the edits are noted and their rows written when
// it ends, in one go: the same rows as a new index of the drawing would
// hold, for texts in layouts, in blocks and erased within the batch.
TEST_F(SyncReactor, ABatchWritesTheRowsOfItsEditsAtItsEnd) {
  index();
  YqDbObjectId inBlock;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> b(block, YqDb::kForRead);
    inBlock = b->entityIds().front();
  }
  const YqDbObjectId gone = addText(db()->modelSpaceId(), u"临时 D3");
  {
    const FindResultSyncBatch batch;
    setText(text, u"走廊 D1");
    setText(text, u"走廊 D1 二");  // twice: written once
    setText(paperText, u"图框 D9");
    setText(inBlock, u"编号 D7");
    setText(gone, u"临时 D4");
    {
      YqDbObjectPointer<YqDbText> t(gone, YqDb::kForWrite);
      ASSERT_EQ(t->erase(), Yqx::eOk);
    }
    EXPECT_EQ(find(u"门厅").size(), 1u);  // not yet
  }
  EXPECT_TRUE(find(u"门厅").empty());
  EXPECT_EQ(find(u"走廊 D1 二").size(), 1u);
  EXPECT_EQ(find(u"图框 D9").size(), 1u);
  EXPECT_EQ(find(u"编号 D7").size(), 1u);
  EXPECT_TRUE(find(u"临时").empty());
  // A fresh index of the drawing as it is now holds the same rows.
  const std::vector<std::string> followed = tableLines(store().store(), table());
  FindResultDocumentSync::instance().releaseAll();
  store().reset();
  ASSERT_TRUE(store().prepareDocument(doc));
  ASSERT_TRUE(store().waitForIndex(table()));
  EXPECT_EQ(tableLines(store().store(), table()), followed);
}

// The indexer's thread makes them after its walk; the first edit makes any
// still missing, so it finds its rows through them.
TEST_F(SyncReactor, TheTableHasItsLookupIndexesByTheFirstEdit) {
  index();
  auto indexes = [&] {
    std::string n;
    store().store().queryScalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '" +
                                    yq::toUtf8(table()) + "';",
                                n);
    return n;
  };
  EXPECT_EQ(find(u"门厅").size(), 1u);  // searched at once, made or not
  setText(text, u"走廊 D1");
  EXPECT_EQ(indexes(), "3");
  EXPECT_EQ(find(u"走廊").size(), 1u);
  setText(text, u"门厅 D1");
  EXPECT_EQ(find(u"门厅").size(), 1u);
  EXPECT_TRUE(find(u"走廊").empty());
}

TEST_F(SyncReactor, ADrawingNeverSearchedIsNotTouched) {
  FindResultDocumentSync::instance().follow(doc);  // following, but no table
  setText(text, u"走廊 D1");
  EXPECT_FALSE(store().hasTable(table()));
  EXPECT_NE(store().store().tableExists(table()), 1);
}

TEST_F(SyncReactor, WhileDisabledEditsWaitButAppendsAndErasuresApply) {
  index();
  CPtSystem::instance()->setBool(u"Find_Disabled_DbReactor", true);
  setText(text, u"走廊 D1");
  EXPECT_EQ(find(u"门厅").size(), 1u);  // the edit is not followed
  addText(db()->modelSpaceId(), u"新增 D2");
  EXPECT_EQ(find(u"D2").size(), 1u);
  {
    YqDbObjectPointer<YqDbEntity> e(ref, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->erase();
  }
  EXPECT_TRUE(find(u"编号").empty());
}

TEST_F(SyncReactor, ALayerSwitchedOffAndOnMovesOnlyItsHiddenMark) {
  index();
  auto layerMark = [&] { return find(u"门厅").at(0).m_FilteredInvisible; };
  EXPECT_EQ(layerMark(), 0);
  {
    YqDbObjectPointer<YqDbLayerTableRecord> layer(notes, YqDb::kForWrite);
    layer->setIsOff(true);
  }
  EXPECT_EQ(layerMark(), TextHit::kLayerHidden);
  {
    YqDbObjectPointer<YqDbLayerTableRecord> layer(notes, YqDb::kForWrite);
    layer->setIsOff(false);
  }
  EXPECT_EQ(layerMark(), 0);
}

TEST_F(SyncReactor, ErasingAReferenceDropsItsTextsAndUndoBringsThemBack) {
  index();
  ASSERT_EQ(find(u"编号").size(), 1u);
  db()->startUndoGroup();
  {
    YqDbObjectPointer<YqDbEntity> e(ref, YqDb::kForWrite);
    e->erase();
  }
  db()->endUndoGroup();
  EXPECT_TRUE(find(u"编号").empty());
  ASSERT_EQ(db()->undo(), Yqx::eOk);
  EXPECT_EQ(find(u"编号").size(), 1u);
}

TEST_F(SyncReactor, EditsOfAnotherDrawingThanTheCurrentOneAreNotFollowed) {
  index();
  yqDocManagerPtr()->adoptDocument(std::make_unique<YqDbDatabase>(), u"other.dxf");  // current now
  setText(text, u"走廊 D1");
  yqDocManagerPtr()->activateDocument(doc);
  EXPECT_EQ(find(u"门厅").size(), 1u);
}

TEST_F(SyncReactor, ClosingTheDocumentDropsItsTableEvenWhenAnotherIsCurrent) {
  index();
  const YqString mine = table();
  YqApDocument* other = yqDocManagerPtr()->adoptDocument(std::make_unique<YqDbDatabase>(), u"o.dxf");
  ASSERT_TRUE(store().prepareDocument(other));
  ASSERT_TRUE(store().waitForIndex(store().tableNameForDocument(other)));
  const YqString theirs = store().tableNameForDocument(other);
  yqDocManagerPtr()->closeDocument(doc);
  EXPECT_FALSE(store().hasTable(mine));
  EXPECT_NE(store().store().tableExists(mine), 1);
  EXPECT_TRUE(store().hasTable(theirs));
}

}  // namespace
