// FindResultSync through the database's notifications: after every edit
// the table holds exactly the rows a fresh index of the drawing would.
#include <gtest/gtest.h>

#include <functional>

#include "DxfReader.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "FindResultSync.h"
#include "StoreTestSupport.h"
#include "SyncTestSupport.h"
#include "TextKind.h"
#include "TextKindNames.h"
#include "YqDbLayerTable.h"
#include "YqTestPaths.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbDimStyleTable.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbLine.h"
#include "YqDbRotatedDimension.h"
#include "YqDbText.h"

namespace {

// Each test starts from a drawing that is already indexed into one table and has a reactor feeding
// every later edit to FindResultSync. The only way to pass is for the table to stay equal to a
// fresh index after those edits.
class SyncEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The layer stored as frozen holds only the model-space text plain and, in the layer test, one
    // invisible text; toggling it must leave every other row alone.
    frozen = d.addLayer(u"walls");
    block = d.addBlock(u"Door", YqGePoint3d(1, 1, 0));
    inBlock = d.addText(block, u"door leaf");
    mid = d.addBlock(u"Pair");
    // The Pair block holds a reference to Door, so Door's text is reached one level down through
    // pairRef in paper space as well as directly through ref1 and ref2.
    nestedRef = d.addRef(mid, block, YqGePoint3d(0, 10, 0));
    plain = d.addText(d.ms(), u"room 101", frozen);
    ref1 = d.addRef(d.ms(), block, YqGePoint3d(50, 0, 0));
    attr = d.addAttribute(ref1, u"NO", u"D-01");
    ref2 = d.addRef(d.ms(), block, YqGePoint3d(0, 50, 0), 0.5, 2.0);
    pairRef = d.addRef(d.ps(), mid, YqGePoint3d(5, 5, 0));
    table = testTable(7);
    ASSERT_TRUE(manager.ensureTable(table));
    // The reactor is attached only after this first full index, so the setup's own additions are
    // not also fed to the sync on top of the rows indexDrawing wrote.
    ASSERT_TRUE(manager.indexDrawing(table, *d.db).ok);
    edit = std::make_unique<SyncReactor>(sync, table);
    d.db->addReactor(edit.get());
  }
  // The reactor is detached here because edit is destroyed before d. Without this, the database
  // would keep a pointer to a freed reactor.
  void TearDown() override { d.db->removeReactor(edit.get()); }

  // The table equals a fresh index of the drawing as it is now.
  void expectFreshIndex() {
    // Every call writes into the same second table. It is dropped first because one test may call
    // this several times.
    const YqString fresh = testTable(8);
    manager.removeTable(fresh);
    ASSERT_TRUE(manager.ensureTable(fresh));
    ASSERT_TRUE(manager.indexDrawing(fresh, *d.db).ok);
    EXPECT_EQ(tableLines(store, table), tableLines(store, fresh));
    // Any notification the reactor could not apply counts as a failure, even if the table happens
    // to match.
    EXPECT_EQ(edit->failures, 0);
  }
  std::vector<TextHit> rowsOf(YqDbObjectId id) {
    std::vector<TextHit> out;
    store.selectById(table, id, out);
    return out;
  }

  // Declaration order matters: manager is built on store and sync on manager, so each has to be
  // declared after what it takes.
  TestDrawing d;
  FindResultDb store;
  FindResultManager manager{store};
  FindResultSync sync{manager};
  YqString table;
  std::unique_ptr<SyncReactor> edit;
  YqDbObjectId frozen, block, inBlock, mid, nestedRef, plain, ref1, attr, ref2, pairRef;
};

TEST_F(SyncEditTest, AppendedTextGetsItsRowsOnce) {
  const YqDbObjectId added = d.addText(d.ms(), u"new text");
  EXPECT_EQ(rowsOf(added).size(), 1u);
  {
    YqDbObjectPointer<YqDbEntity> ent(added, YqDb::kForRead);
    // Calling entityAppended a second time for an entity that already has rows reports success
    // without adding a second row.
    EXPECT_TRUE(sync.entityAppended(table, *ent.get()));  // has rows: nothing added
  }
  EXPECT_EQ(rowsOf(added).size(), 1u);
  // Appended to a block definition: not in a layout, nothing added.
  const YqDbObjectId inDef = d.addText(mid, u"late");
  EXPECT_TRUE(rowsOf(inDef).empty());
  const YqDbObjectId inPaper = d.addText(d.ps(), u"paper note");
  ASSERT_EQ(rowsOf(inPaper).size(), 1u);
  // Paper-space rows carry the layout's name as their space name.
  EXPECT_EQ(rowsOf(inPaper)[0].m_strSpaceName, u"Layout1");
}

TEST_F(SyncEditTest, EditedTextInALayoutIsRewrittenInPlace) {
  d.setText(plain, u"room 102");
  const std::vector<TextHit> rows = rowsOf(plain);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].m_strTextForDis, u"room 102");
  // Model-space rows carry the space name 模型.
  EXPECT_EQ(rows[0].m_strSpaceName, u"模型");
  expectFreshIndex();
}

TEST_F(SyncEditTest, EditedTextInABlockKeepsEachPathAndTransform) {
  const std::vector<TextHit> before = rowsOf(inBlock);
  ASSERT_EQ(before.size(), 3u);  // through ref1, ref2, and the pair in paper space
  d.setText(inBlock, u"door leaf 2");
  const std::vector<TextHit> after = rowsOf(inBlock);
  ASSERT_EQ(after.size(), 3u);
  // The old rows, with only their text replaced, must equal the new rows, so the path and
  // transform of each reference route are kept. Both lists are sorted because row order is not
  // part of the contract.
  std::vector<std::string> was, now;
  for (TextHit h : before) {
    h.m_strTextForDis = u"door leaf 2";
    was.push_back(hitLine(h));
  }
  for (const TextHit& h : after) now.push_back(hitLine(h));
  std::sort(was.begin(), was.end());
  std::sort(now.begin(), now.end());
  EXPECT_EQ(was, now);
  expectFreshIndex();
}

TEST_F(SyncEditTest, EditedAttributeAndAddedHyperlink) {
  {
    // Both changes are made while the attribute is open for write; the rows are read only after
    // the pointer's scope ends at the brace.
    YqDbObjectPointer<YqDbAttribute> a(attr, YqDb::kForWrite);
    a->setTextString(u"D-02");
    YqDbEntityHyperlinkPE::add(a.get(), u"http://doors/D-02", u"spec");
  }
  const std::vector<TextHit> rows = rowsOf(attr);
  ASSERT_EQ(rows.size(), 3u);
  expectFreshIndex();
}

TEST_F(SyncEditTest, MovedReferenceMovesEverythingInside) {
  {
    YqDbObjectPointer<YqDbBlockReference> r(pairRef, YqDb::kForWrite);
    r->setPosition(YqGePoint3d(500, 0, 0));
  }
  expectFreshIndex();
  {
    YqDbObjectPointer<YqDbBlockReference> r(ref2, YqDb::kForWrite);
    r->setRotation(1.0);
  }
  expectFreshIndex();
}

TEST_F(SyncEditTest, ReferenceInsideADefinitionReindexesItsOutermostContainers) {
  {
    // nestedRef sits inside Pair's definition, not in a layout. Moving it has to reindex the rows
    // reached through pairRef in paper space.
    YqDbObjectPointer<YqDbBlockReference> r(nestedRef, YqDb::kForWrite);
    r->setPosition(YqGePoint3d(0, 20, 0));
  }
  expectFreshIndex();
}

TEST_F(SyncEditTest, EmptiedTextLosesItsRowAndComesBack) {
  // Emptying the text drops its row; giving it text again must create the row anew.
  d.setText(plain, u"");
  EXPECT_TRUE(rowsOf(plain).empty());
  expectFreshIndex();
  d.setText(plain, u"room 103");
  EXPECT_EQ(rowsOf(plain).size(), 1u);
  expectFreshIndex();
}

TEST_F(SyncEditTest, ErasedReferenceLosesItsRowsAndUndoBringsThemBack) {
  ASSERT_FALSE(rowsOf(attr).empty());
  // attr belongs to ref1, so erasing the reference removes the attribute's rows, and undo must
  // restore exactly one.
  d.erase(ref1);
  EXPECT_TRUE(rowsOf(attr).empty());
  expectFreshIndex();
  ASSERT_EQ(d.db->undo(), Yqx::eOk);
  EXPECT_EQ(rowsOf(attr).size(), 1u);
  expectFreshIndex();
}

TEST_F(SyncEditTest, UndoOfAnAppendRemovesTheRows) {
  const YqDbObjectId added = d.addText(d.ms(), u"temporary");
  EXPECT_EQ(rowsOf(added).size(), 1u);
  // Undoing the append arrives as a notification like any other edit and must remove the rows it
  // created.
  ASSERT_EQ(d.db->undo(), Yqx::eOk);
  EXPECT_TRUE(rowsOf(added).empty());
  expectFreshIndex();
}

// Switching a layer off sets mark 4 on its rows; on again clears it and
// keeps marks 1 and 2.
TEST_F(SyncEditTest, LayerOffAndOnFollowsMarkFour) {
  auto* hidden = new YqDbText(YqGePoint3d(), u"invisible");
  // The entity's own invisibility mark must survive both layer changes, ending as kEntityInvisible
  // alone once the layer is back.
  hidden->setVisibility(YqDb::kInvisible);
  const YqDbObjectId inv = d.add(d.ms(), hidden, frozen);
  d.setLayerState(frozen, true, false);
  EXPECT_EQ(rowsOf(plain)[0].m_FilteredInvisible, TextHit::kLayerHidden);
  EXPECT_EQ(rowsOf(inv)[0].m_FilteredInvisible, TextHit::kLayerHidden | TextHit::kEntityInvisible);
  expectFreshIndex();
  // This middle state, with the second flag set, is checked only against a fresh index.
  d.setLayerState(frozen, false, true);
  expectFreshIndex();
  d.setLayerState(frozen, false, false);
  EXPECT_EQ(rowsOf(plain)[0].m_FilteredInvisible, 0);
  EXPECT_EQ(rowsOf(inv)[0].m_FilteredInvisible, TextHit::kEntityInvisible);
  expectFreshIndex();
}

// A drawing read from its file: references on a layer hold texts on layer
// 0 (directly, in an attribute, and one level down). Switching the layer
// off hides them all; on again shows them all, as a fresh index would.
TEST(FindResultSyncLayers, TextsInsideReferencesFollowTheReferencesLayer) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("layer_refs.dxf").string(), &err);
  ASSERT_TRUE(db);
  // The query below searches for a Chinese text, so the texts are switched before indexing.
  useChineseTexts();
  FindResultDb store;
  FindResultManager manager(store);
  FindResultSync sync(manager);
  const YqString table = testTable(9), fresh = testTable(10);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.indexDrawing(table, *db).ok);
  SyncReactor edit(sync, table);
  db->addReactor(&edit);
  YqDbObjectId doors;
  {
    YqDbObjectPointer<YqDbLayerTable> layers(db->layerTableId(), YqDb::kForRead);
    ASSERT_TRUE(layers && layers->getAt(u"DOORS", doors) == Yqx::eOk);
  }
  // Every query returns all three rows whether or not the layer is off; dropHidden then removes
  // the rows marked hidden, and what is left is the count offered.
  const auto offered = [&] {
    std::vector<TextHit> hits;
    manager.queryAll(table, u"门扇", 0, hits);
    const size_t all = hits.size();
    TextKindNames::dropHidden(hits);
    EXPECT_EQ(all, 3u);
    return hits.size();
  };
  const auto expectFresh = [&] {
    manager.removeTable(fresh);
    ASSERT_TRUE(manager.ensureTable(fresh));
    ASSERT_TRUE(manager.indexDrawing(fresh, *db).ok);
    EXPECT_EQ(tableLines(store, table), tableLines(store, fresh));
  };
  EXPECT_EQ(offered(), 3u);
  // Off and on twice in a row, so a second switch works from the state the first sync left, not
  // from the initial index.
  for (const bool off : {true, false, true, false}) {
    TestDrawing{}.setLayerState(doors, off, false);
    EXPECT_EQ(offered(), off ? 0u : 3u) << off;
    expectFresh();
  }
  db->removeReactor(&edit);
  EXPECT_EQ(edit.failures, 0);
}

// A dimension style's edit rewrites the rows of the dimensions that use it,
// and only theirs.
TEST_F(SyncEditTest, DimensionStyleEditRewritesItsDimensions) {
  YqDbObjectId style;
  {
    YqDbObjectPointer<YqDbDimStyleTable> styles(d.db->dimStyleTableId(), YqDb::kForWrite);
    auto* record = new YqDbDimStyleTableRecord();
    record->setName(u"D0");
    // With Dimdec 0 the style shows the measured 3600 with no decimals; the dimension on the
    // default style shows 900.0000.
    record->setDimdec(0);
    ASSERT_EQ(styles->add(style, record), Yqx::eOk);
    record->close();
  }
  auto* styled = new YqDbRotatedDimension({0, 0, 0}, {3600, 0, 0}, {0, 500, 0});
  styled->setDimensionStyle(style);
  const YqDbObjectId dim = d.add(d.ms(), styled);
  const YqDbObjectId other = d.add(d.ms(), new YqDbRotatedDimension({0, 0, 0}, {900, 0, 0}, {0, 500, 0}));
  ASSERT_EQ(rowsOf(dim).size(), 1u);
  EXPECT_EQ(rowsOf(dim)[0].m_strTextForDis, u"3600");
  {
    YqDbObjectPointer<YqDbDimStyleTableRecord> record(style, YqDb::kForWrite);
    // A Dimpost of "<> mm" puts the measurement where <> stands, so the styled row becomes "3600
    // mm" while the other dimension's row is untouched.
    ASSERT_EQ(record->setDimpost(u"<> mm"), Yqx::eOk);
  }
  EXPECT_EQ(rowsOf(dim)[0].m_strTextForDis, u"3600 mm");
  EXPECT_EQ(rowsOf(other)[0].m_strTextForDis, u"900.0000");
  expectFreshIndex();
}

TEST(FindResultSyncNoTable, EditsOfADrawingNeverIndexedChangeNothing) {
  TestDrawing d;
  FindResultDb store;
  FindResultManager manager(store);
  FindResultSync sync(manager);
  const YqString never = testTable(9);
  // The reactor points at a table that was never created. Each edit's sync therefore fails and is
  // counted, and nothing creates the table along the way.
  SyncReactor reactor(sync, never);
  d.db->addReactor(&reactor);
  const YqDbObjectId text = d.addText(d.ms(), u"x");
  d.setText(text, u"y");
  d.erase(text);
  d.db->removeReactor(&reactor);
  EXPECT_EQ(store.tableExists(never), 0);
  EXPECT_GT(reactor.failures, 0);
}

TEST(FindResultSyncFilter, TextBearingObjects) {
  TestDrawing d;
  const YqDbObjectId text = d.addText(d.ms(), u"x");
  const YqDbObjectId line = d.add(d.ms(), new YqDbLine(YqGePoint3d(), YqGePoint3d(1, 0, 0)));
  YqDbObjectPointer<YqDbEntity> t(text, YqDb::kForRead), l(line, YqDb::kForRead);
  EXPECT_TRUE(FindResultSync::isTextBearing(t.get()));
  EXPECT_FALSE(FindResultSync::isTextBearing(l.get()));
  // A null entity is answered false rather than being opened.
  EXPECT_FALSE(FindResultSync::isTextBearing(nullptr));
}

}  // namespace

// A text in a block reached through a thousand references, some of them on
// a layer that is off and some through a nested block: every edit of it
// leaves the table as a fresh index, and the queries through the text copy
// as the whole-table pass. Edits that keep its texts in line with its rows
// rewrite them where they are (their row numbers stay).
class SyncManyReferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // 600 Door references alternate between paper and model space, and i % 7 == 0 puts 86 of them
    // (0, 7, …, 595) on the hidden layer. Of the 260 Pair references, i % 5 == 0 puts 52 there.
    const YqDbObjectId off = d.addLayer(u"hidden doors", true);
    block = d.addBlock(u"Door");
    text = d.addText(block, u"door leaf");
    d.addText(block, u"frame");
    const YqDbObjectId pair = d.addBlock(u"Pair");
    d.addRef(pair, block, YqGePoint3d(0, 0, 0));
    d.addRef(pair, block, YqGePoint3d(2, 0, 0));
    for (int i = 0; i < 600; ++i)
      d.addRef(i % 2 ? d.ms() : d.ps(), block, YqGePoint3d(i, 0, 0), 0, 1, i % 7 == 0 ? off : YqDbObjectId());
    for (int i = 0; i < 260; ++i) d.addRef(d.ms(), pair, YqGePoint3d(i, 9, 0), 0, 1, i % 5 == 0 ? off : YqDbObjectId());
    table = testTable(9);
    ASSERT_TRUE(manager.ensureTable(table));
    ASSERT_TRUE(manager.indexDrawing(table, *d.db).ok);
    edit = std::make_unique<SyncReactor>(sync, table);
    d.db->addReactor(edit.get());
  }
  void TearDown() override { d.db->removeReactor(edit.get()); }

  // Row ids come back in selectRowPaths order and are compared as whole vectors, so equality means
  // the same rows in the same order.
  std::vector<int64_t> rowNumbers() {
    std::vector<FindResultDb::RowPath> paths;
    EXPECT_TRUE(store.selectRowPaths(table, text, paths));
    std::vector<int64_t> out;
    for (const auto& p : paths) out.push_back(p.rowId);
    return out;
  }
  void expectFreshIndexAndSameQueries() {
    const YqString fresh = testTable(10);
    manager.removeTable(fresh);
    ASSERT_TRUE(manager.ensureTable(fresh));
    ASSERT_TRUE(manager.indexDrawing(fresh, *d.db).ok);
    EXPECT_EQ(tableLines(store, table), tableLines(store, fresh));
    EXPECT_EQ(edit->failures, 0);
    // Each find is run once with a scan of the whole table and once with the narrowed scan, and
    // the answers must agree. "http" reaches the hyperlink rows and "gate" the first edit's text;
    // the scan is left narrowed afterwards.
    for (const YqString find : {u"door", u"leaf", u"gate", u"frame", u"http"}) {
      std::vector<TextHit> narrowed, whole;
      store.setTextScan(FindResultDb::TextScan::kWholeTable);
      manager.queryAll(table, find, 0, whole);
      store.setTextScan(FindResultDb::TextScan::kNarrowed);
      manager.queryAll(table, find, 0, narrowed);
      EXPECT_EQ(rowLines(narrowed), rowLines(whole)) << yq::toUtf8(find);
    }
  }

  TestDrawing d;
  FindResultDb store;
  FindResultManager manager{store};
  FindResultSync sync{manager};
  YqString table;
  std::unique_ptr<SyncReactor> edit;
  YqDbObjectId block, text;
};

TEST_F(SyncManyReferencesTest, EveryEditLeavesAFreshIndex) {
  ASSERT_EQ(rowNumbers().size(), 1120u);  // 600 references and 260 pairs of two
  struct Edit {
    const char* name;
    std::function<void()> apply;
    bool inPlace;  // its texts still line up with its rows
  };
  // The edits apply one after another to the state the previous one left. "hyperlink removed" and
  // "retexted after" depend on the hyperlink and text set before them.
  const Edit edits[] = {
      {"new text", [&] { d.setText(text, u"gate leaf"); }, true},
      {"made invisible", [&] {
         YqDbObjectPointer<YqDbEntity> t(text, YqDb::kForWrite);
         t->setVisibility(YqDb::kInvisible);
       }, true},
      {"hyperlink added", [&] {
         YqDbObjectPointer<YqDbEntity> t(text, YqDb::kForWrite);
         YqDbEntityHyperlinkPE::add(t.get(), u"http://doors", u"door spec");
       }, false},
      {"visible again", [&] {
         YqDbObjectPointer<YqDbEntity> t(text, YqDb::kForWrite);
         t->setVisibility(YqDb::kVisible);
       }, true},
      {"hyperlink removed", [&] {  // rows of a text it no longer has
         YqDbObjectPointer<YqDbEntity> t(text, YqDb::kForWrite);
         YqDbEntityHyperlinkPE::remove(t.get(), 0);
       }, false},
      {"retexted after", [&] { d.setText(text, u"oak leaf"); }, true},
      {"emptied", [&] { d.setText(text, u""); }, false},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    const std::vector<int64_t> before = rowNumbers();
    std::vector<TextHit> warm;
    manager.queryAll(table, u"leaf", 0, warm);  // the copy in use before the edit
    e.apply();
    // An in-place edit keeps the same row ids. Adding or removing the hyperlink, or emptying the
    // text, changes the set of rows, so the ids must differ.
    if (e.inPlace) EXPECT_EQ(rowNumbers(), before);
    else EXPECT_NE(rowNumbers(), before);
    expectFreshIndexAndSameQueries();
  }
}
