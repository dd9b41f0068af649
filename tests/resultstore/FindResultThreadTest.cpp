// The indexer on its worker thread while the main thread edits the drawing
// and queries run: no row lost, none duplicated. Run under TSan as well.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <map>
#include <thread>

#include "DxfReader.h"
#include "DxfXrefLoader.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "FindResultSync.h"
#include "StoreTestSupport.h"
#include "SyncTestSupport.h"
#include "YqDbBlockReference.h"
#include "TextKind.h"
#include "YqDbDatabase.h"
#include "YqEdMainThread.h"
#include "YqTestPaths.h"

namespace {

struct BigDrawing {
  TestDrawing d;
  YqDbObjectId layer, block;
  std::vector<YqDbObjectId> texts, refs;

  explicit BigDrawing(int n) {
    layer = d.addLayer(u"notes");
    block = d.addBlock(u"Tag");
    d.addText(block, u"tag text");
    for (int i = 0; i < n; ++i) {
      texts.push_back(d.addText(i % 5 == 4 ? d.ps() : d.ms(),
                                u"note " + yq::fromUtf8(std::to_string(i)),
                                i % 3 == 0 ? layer : YqDbObjectId(), YqGePoint3d(i, 0, 0)));
      if (i % 50 == 0) refs.push_back(d.addRef(d.ms(), block, YqGePoint3d(0, i, 0)));
    }
    d.db->clearUndo();
  }
};

// Batches of n top-level entities, so that a walk takes many turns, their
// rows handed to the writer thread a few at a time while the walk goes on.
void useBatches(FindResultManager& manager, size_t n) {
  FindResultIndexer::Settings s;
  s.batchEntities = n;
  s.rowsPerWrite = 3;
  manager.setIndexerSettings(s);
}

TEST(FindResultThreadTest, ThreadIndexerWithMainThreadEditsLosesAndDuplicatesNothing) {
  BigDrawing big(6000);
  FindResultDb store;
  FindResultManager manager(store);
  useBatches(manager, 16);
  FindResultSync sync(manager);
  const YqString table = testTable(20);
  ASSERT_TRUE(manager.ensureTable(table));
  SyncReactor reactor(sync, table);
  big.d.db->addReactor(&reactor);

  std::atomic<bool> finished{false};
  ASSERT_TRUE(manager.startIndexing(table, *big.d.db,
                                    [&](const YqString&, const FindResultIndexer::Result& r) {
                                      EXPECT_TRUE(r.ok);
                                      finished = true;
                                    }));
  // Queries from another thread wait for the whole index.
  std::future<size_t> queried = std::async(std::launch::async, [&] {
    std::vector<TextHit> out;
    manager.queryAll(table, u"note 59", 2, out);
    return out.size();
  });

  int editsWhileIndexing = 0;
  size_t k = 0;
  bool layerOff = false;
  while (manager.isIndexing(table) || k < 40) {
    const bool during = manager.isIndexing(table);
    const size_t i = (k * 7919) % big.texts.size();
    switch (k % 6) {
      case 0: big.d.setText(big.texts[i], u"edited " + yq::fromUtf8(std::to_string(k))); break;
      case 1: big.d.addText(k % 2 ? big.d.ms() : big.d.ps(), u"added " + yq::fromUtf8(std::to_string(k))); break;
      case 2: big.d.erase(big.texts[big.texts.size() - 1 - i]); break;
      case 3: {
        YqDbObjectPointer<YqDbBlockReference> r(big.refs[k % big.refs.size()], YqDb::kForWrite);
        if (r) r->setPosition(YqGePoint3d(k, k, 0));
        break;
      }
      case 4:
        layerOff = !layerOff;
        big.d.setLayerState(big.layer, layerOff, false);
        break;
      case 5: big.d.db->undo(); break;
    }
    if (during) ++editsWhileIndexing;
    ++k;
    std::this_thread::yield();
  }
  EXPECT_TRUE(manager.waitForIndex(table));
  EXPECT_GT(editsWhileIndexing, 0);
  RecordProperty("editsWhileIndexing", editsWhileIndexing);
  EXPECT_EQ(reactor.failures, 0);
  // The query ran on the finished index (its text may have been edited).
  EXPECT_LE(queried.get(), 1u);

  const YqString fresh = testTable(21);
  ASSERT_TRUE(manager.ensureTable(fresh));
  ASSERT_TRUE(manager.indexDrawing(fresh, *big.d.db).ok);
  big.d.db->removeReactor(&reactor);
  const std::vector<std::string> got = tableLines(store, table), want = tableLines(store, fresh);
  EXPECT_EQ(got.size(), want.size());
  EXPECT_TRUE(got == want);
  EXPECT_TRUE(finished.load());
}

TEST(FindResultThreadTest, ThreadIndexerStopsOnReset) {
  BigDrawing big(3000);
  FindResultDb store;
  FindResultManager manager(store);
  useBatches(manager, 8);
  const YqString table = testTable(22);
  ASSERT_TRUE(manager.ensureTable(table));
  std::promise<FindResultIndexer::Result> result;
  ASSERT_TRUE(manager.startIndexing(table, *big.d.db, [&](const YqString&, const FindResultIndexer::Result& r) {
    result.set_value(r);
  }));
  EXPECT_TRUE(manager.reset());  // stops and joins the indexer
  const FindResultIndexer::Result r = result.get_future().get();
  EXPECT_EQ(r.ok, !r.cancelled);
  EXPECT_TRUE(manager.tables().empty());
  EXPECT_FALSE(store.isOpen());
}

TEST(FindResultThreadTest, ThreadQueriesOfTwoTablesWhileIndexing) {
  BigDrawing a(2000), b(2000);
  FindResultDb store;
  FindResultManager manager(store);
  const YqString ta = testTable(23), tb = testTable(24);
  ASSERT_TRUE(manager.ensureTable(ta));
  ASSERT_TRUE(manager.ensureTable(tb));
  ASSERT_TRUE(manager.startIndexing(ta, *a.d.db));
  ASSERT_TRUE(manager.startIndexing(tb, *b.d.db));
  EXPECT_FALSE(manager.startIndexing(ta, *a.d.db));  // once per table
  std::vector<TextHit> outA, outB;
  ASSERT_TRUE(manager.queryAll(ta, u"note 1999", 0, outA));
  ASSERT_TRUE(manager.queryAll(tb, u"tag", 0, outB));
  EXPECT_EQ(outA.size(), 1u);
  EXPECT_EQ(outB.size(), b.refs.size());
  EXPECT_TRUE(manager.waitForIndex(ta) && manager.waitForIndex(tb));
  EXPECT_EQ(store.rowCount(ta), static_cast<int64_t>(a.texts.size() + a.refs.size()));
}

// The drawings of external references are read on the indexer's thread
// under the host drawing's lock alone: every text of tests/fixtures/xref's
// host drawing and of the drawings it refers to, nested ones included.
TEST(FindResultThreadTest, ThreadIndexerReadsExternalReferences) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfFile(yqtest::fixturePath("xref/host.dxf").string(), &err);
  ASSERT_TRUE(db) << err.describe();
  yqdxf::loadExternalReferences(*db);
  FindResultDb store;
  FindResultManager manager(store);
  useBatches(manager, 1);
  const YqString table = testTable(41);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.startIndexing(table, *db));
  ASSERT_TRUE(manager.waitForIndex(table));
  std::vector<TextHit> rows;
  ASSERT_TRUE(store.selectAll(table, rows));
  std::map<std::string, int32_t> ownerKinds;
  for (const TextHit& h : rows) {
    ownerKinds[yq::toUtf8(h.m_strTextForDis.str())] = h.m_entOwnerType;
    EXPECT_EQ(h.m_id.database() == db.get(), h.m_entOwnerType != kTextKindXref);
  }
  const std::map<std::string, int32_t> expected = {{"host text", TextHit::kNoKind},
                                                   {"plan text 客厅", kTextKindXref},
                                                   {"plan mtext", kTextKindXref},
                                                   {"detail text", kTextKindXref}};
  EXPECT_EQ(ownerKinds, expected);
}

// A window learns of an indexer through the main-thread queue: progress in
// order up to the whole count, then the end, all on the main thread, and
// while a command waits for the index.
TEST(FindResultThreadTest, ThreadIndexerNewsReachesTheMainThreadInOrder) {
  BigDrawing big(3000);
  FindResultDb store;
  FindResultManager manager(store);
  useBatches(manager, 64);
  const YqString table = testTable(26);
  ASSERT_TRUE(manager.ensureTable(table));

  std::vector<std::pair<size_t, size_t>> progress;
  std::vector<YqString> finished;
  bool offMainThread = false;
  manager.setIndexListener(
      {[&](const YqString& t, size_t done, size_t total) {
         offMainThread = offMainThread || !yqedIsMainThread() || !finished.empty();
         EXPECT_EQ(t, table);
         progress.emplace_back(done, total);
       },
       [&](const YqString& t, const FindResultIndexer::Result& r) {
         offMainThread = offMainThread || !yqedIsMainThread();
         EXPECT_TRUE(r.ok);
         finished.push_back(t);
       }});
  ASSERT_TRUE(manager.startIndexing(table, *big.d.db));
  EXPECT_TRUE(manager.waitForIndex(table));
  yqedWaitOnMainThread([&] { return !finished.empty(); });

  EXPECT_FALSE(offMainThread);
  EXPECT_EQ(finished, std::vector<YqString>{table});
  ASSERT_GT(progress.size(), 10u);  // 3060 entities in batches of 64
  const size_t total = progress.front().second;
  EXPECT_EQ(total, big.texts.size() + big.refs.size());
  for (size_t i = 1; i < progress.size(); ++i) {
    EXPECT_LE(progress[i - 1].first, progress[i].first);
    EXPECT_EQ(progress[i].second, total);
  }
  EXPECT_EQ(progress.back().first, total);
}

// News an indexer posted is withdrawn with its manager: nothing runs on
// behalf of a manager (or an unloaded module) that is gone.
TEST(FindResultThreadTest, ThreadIndexerNewsGoesWithItsManager) {
  BigDrawing big(500);
  bool called = false;
  {
    FindResultDb store;
    FindResultManager manager(store);
    manager.setIndexListener({[&](const YqString&, size_t, size_t) { called = true; },
                              [&](const YqString&, const FindResultIndexer::Result&) { called = true; }});
    const YqString table = testTable(27);
    ASSERT_TRUE(manager.ensureTable(table));
    std::promise<void> ended;
    ASSERT_TRUE(manager.startIndexing(table, *big.d.db,
                                      [&](const YqString&, const FindResultIndexer::Result&) { ended.set_value(); }));
    ended.get_future().wait();  // its news is posted, not yet run
  }
  EXPECT_EQ(yqedRunPostedWork(), 0u);
  EXPECT_FALSE(called);
}

}  // namespace

// The worker makes the lookup indexes after its walk while queries of the
// table go on; the queries' answers do not change meanwhile.
TEST(FindResultThreadTest, LookupIndexesFollowTheWalkWhileQueriesRun) {
  BigDrawing big(3000);
  FindResultDb store;
  FindResultManager manager(store);
  const YqString table = testTable(21);
  ASSERT_TRUE(manager.ensureTable(table));
  ASSERT_TRUE(manager.startIndexing(table, *big.d.db));
  ASSERT_TRUE(manager.waitForIndex(table));
  const std::string count = "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = '" +
                            yq::toUtf8(table) + "';";
  std::vector<TextHit> first;
  ASSERT_TRUE(manager.queryAll(table, u"note 1", 0, first));
  EXPECT_EQ(first.size(), 1111u);  // note 1, 10-19, 100-199, 1000-1999
  std::string indexes;
  for (int i = 0; i < 100000 && indexes != "3"; ++i) {
    std::vector<TextHit> again;
    ASSERT_TRUE(manager.queryAll(table, u"note 1", 0, again));
    EXPECT_EQ(rowLines(again), rowLines(first));
    ASSERT_TRUE(store.queryScalar(count, indexes));
  }
  EXPECT_EQ(indexes, "3");
}
