// Indexing hostile drawings read by our reader: a chain of nested blocks
// deeper than the host follows, blocks whose paths multiply into billions,
// a block inside itself. The walk runs on its worker thread as -FIND runs
// it, never exhausts the stack or the memory, and says what it cut.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>

#include "DxfError.h"
#include "DxfReader.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "HostileDxf.h"
#include "StoreTestSupport.h"
#include "YqDbBlockReference.h"
#include "YqDbDatabase.h"

namespace {

struct Indexed {
  FindResultIndexer::Result result;
  long long rows = 0;
};

Indexed indexOnWorker(const std::string& dxf, size_t maxRows, int tableNumber) {
  yqdxf::DxfError err;
  std::unique_ptr<YqDbDatabase> db = yqdxf::readDxfBuffer(dxf, &err);
  EXPECT_TRUE(db) << err.message;
  if (!db) return {};
  FindResultDb store;
  FindResultManager manager(store);
  FindResultIndexer::Settings settings;
  settings.maxRows = maxRows;
  manager.setIndexerSettings(settings);
  const YqString table = testTable(tableNumber);
  EXPECT_TRUE(manager.ensureTable(table));
  std::promise<FindResultIndexer::Result> done;
  EXPECT_TRUE(manager.startIndexing(table, *db, [&](const YqString&, const FindResultIndexer::Result& r) {
    done.set_value(r);
  }));
  manager.waitForIndex(table);
  Indexed out;
  out.result = done.get_future().get();
  out.rows = store.rowCount(table);
  return out;
}

// 8000 levels overflowed the worker's stack.
TEST(HostileDrawingIndex, AChainDeeperThanTheNestingLimitIsCutAndSaysSo) {
  const Indexed got = indexOnWorker(yqtest::nestedBlocksDxf(8000), FindResultIndexer::kMaxRows, 40);
  EXPECT_TRUE(got.result.ok);
  EXPECT_FALSE(got.result.rowsCut);
  EXPECT_EQ(got.result.referencesTooDeep, 1u);
  EXPECT_EQ(got.rows, YqDbBlockReference::kMaxNesting);  // "level 0" .. one text per block entered
}

// 2^29 paths reach the leaf text; a 5 KB drawing once took 5 GB. The cap
// stops the walk at the row budget, with the rows written so far kept.
TEST(HostileDrawingIndex, PathsThatMultiplyStopAtTheRowBudget) {
  constexpr size_t kBudget = 100'000;
  const Indexed got = indexOnWorker(yqtest::doublingBlocksDxf(30), kBudget, 41);
  EXPECT_TRUE(got.result.ok);
  EXPECT_TRUE(got.result.rowsCut);
  EXPECT_EQ(got.result.referencesTooDeep, 0u);
  EXPECT_GE(got.rows, static_cast<long long>(kBudget));
  EXPECT_LE(got.rows, static_cast<long long>(kBudget) + 1);
  EXPECT_EQ(got.result.rows, static_cast<size_t>(got.rows));
}

// Below the budget nothing is cut: 2^11 paths give 2048 rows exactly.
TEST(HostileDrawingIndex, PathsBelowTheBudgetAreAllIndexed) {
  const Indexed got = indexOnWorker(yqtest::doublingBlocksDxf(12), 100'000, 42);
  EXPECT_TRUE(got.result.ok);
  EXPECT_FALSE(got.result.rowsCut);
  EXPECT_EQ(got.rows, 2048);
}

TEST(HostileDrawingIndex, ABlockInsideItselfIsEnteredOnce) {
  const Indexed got = indexOnWorker(yqtest::selfContainingBlockDxf(3, 3), 100'000, 43);
  EXPECT_TRUE(got.result.ok);
  EXPECT_FALSE(got.result.rowsCut);
  EXPECT_EQ(got.rows, 0);  // the block holds no text; the walk ends
}

}  // namespace
