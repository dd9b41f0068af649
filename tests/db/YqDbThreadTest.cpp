// The database's thread rule: readers on other threads hold YqDbReadLock;
// the main thread writes under the exclusive lock. Run under TSan as well.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"

namespace {

// The worker tries a read open with no lock, then a write open, a read open and an append under
// two nested read locks. Each status goes into a captured local and is checked only after join(),
// so every EXPECT runs on the main thread.
TEST(ThreadTest, OtherThreadsNeedTheReadLockAndNeverWrite) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 5);
  Yqx::ErrorStatus unlocked = Yqx::eOk, lockedWrite = Yqx::eOk, lockedRead = Yqx::eUnknownError,
                   add = Yqx::eOk;
  int value = -1;
  std::thread worker([&] {
    YqDbObject* o = nullptr;
    // With no read lock held on this thread, even a read open is expected to fail with
    // eLockViolation.
    unlocked = yqdbOpenObject(o, id, YqDb::kForRead);
    YqDbReadLock lock(&db);
    // A second lock on the same thread nests. The read open below is expected to succeed while
    // both are held, and both are released when the lambda returns.
    YqDbReadLock nested(&db);
    lockedWrite = yqdbOpenObject(o, id, YqDb::kForWrite);
    TestEntity* e = nullptr;
    lockedRead = yqdbOpenObject(e, id, YqDb::kForRead);
    if (e) {
      value = e->value();
      e->close();
    }
    TestEntity extra;
    YqDbObjectId newId;
    // Appending is a write, so it is expected to be refused even with the read lock held.
    add = db.addYqDbObject(newId, &extra);
  });
  worker.join();
  EXPECT_EQ(unlocked, Yqx::eLockViolation);
  EXPECT_EQ(lockedWrite, Yqx::eLockViolation);
  EXPECT_EQ(lockedRead, Yqx::eOk);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(add, Yqx::eLockViolation);
  // The lock was released: the main thread writes again.
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
  EXPECT_EQ(e.openStatus(), Yqx::eOk);
}

// The main thread is the writer, so its own read lock is expected not to block its write opens.
TEST(ThreadTest, ReadLockOnTheMainThreadDoesNotBlockItsWrites) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbReadLock lock(&db);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
  EXPECT_EQ(e.openStatus(), Yqx::eOk);
}

// The worker keeps reading kShared entities under the read lock. Meanwhile the main thread writes
// kMainOnly other entities, appends one and undoes it. The run lasts at least 20 main rounds and
// at least kMinPasses worker passes.
TEST(ThreadTest, WorkerReadsTenThousandEntitiesWhileMainWrites) {
  constexpr int kShared = 10000;
  constexpr int kMainOnly = 50;
  constexpr int kMinPasses = 3;
  YqDbDatabase db;
  std::vector<YqDbObjectId> shared, mine;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForWrite);
    for (int i = 0; i < kShared + kMainOnly; ++i) {
      auto* e = new TestEntity(i);
      YqDbObjectId id;
      ASSERT_EQ(ms->appendYqDbEntity(id, e), Yqx::eOk);
      e->close();
      (i < kShared ? shared : mine).push_back(id);
    }
  }
  // Clearing here drops the setup append from undo, so each round's undo() takes back only that
  // round's addTestEntity.
  db.clearUndo();

  std::atomic<int> passes{0};
  std::atomic<int> mainRounds{0};
  std::atomic<bool> stop{false};
  std::atomic<int> failures{0};
  std::thread worker([&] {
    // seenRound starts at -1, below the first mainRounds value. Pass 1 therefore skips the wait
    // and records the current round, pass 2 starts at once, and later passes each wait for a new
    // main round.
    int seenRound = -1;
    while (!stop.load()) {
      {
        YqDbReadLock lock(&db);
        for (int i = 0; i < kShared; ++i) {
          TestEntity* e = nullptr;
          if (yqdbOpenObject(e, shared[static_cast<size_t>(i)], YqDb::kForRead) != Yqx::eOk) {
            // Errors are counted, not asserted, on the worker; the total is checked after join().
            ++failures;
            continue;
          }
          if (e->value() != i || e->layer() != u"0") ++failures;
          e->close();
          // Only every 1000th id also checks the handle-to-id lookup, which keeps a pass over
          // 10000 entities short.
          if (i % 1000 == 0 && db.objectIdFromHandle(shared[static_cast<size_t>(i)].handle()) !=
                                   shared[static_cast<size_t>(i)])
            ++failures;
        }
        YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
        // The main thread only appends and undoes its own entity, so model space never falls below
        // kShared entities.
        if (!ms || ms->entityCount() < static_cast<size_t>(kShared)) ++failures;
      }
      ++passes;
      // Let the main thread in between passes (no reader preference games).
      while (!stop.load() && mainRounds.load() == seenRound) std::this_thread::yield();
      seenRound = mainRounds.load();
    }
  });

  int round = 0;
  // Both conditions must hold before stopping: 20 rounds done and the worker has finished
  // kMinPasses passes.
  while (round < 20 || passes.load() < kMinPasses) {
    // Writes to entities the worker does not read, an append, and an undo.
    for (YqDbObjectId id : mine) {
      YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
      ASSERT_EQ(e.openStatus(), Yqx::eOk);
      // Each round adds 1 to every main-only entity, so their values grow by the round count.
      e->setValue(e->value() + 1);
    }
    YqDbObjectId added = addTestEntity(db, -round);
    ASSERT_FALSE(added.isNull());
    ASSERT_EQ(db.undo(), Yqx::eOk);
    EXPECT_TRUE(added.isErased());
    // Main-thread reads of the worker's entities run beside its reads.
    EXPECT_EQ(valueOf(shared[static_cast<size_t>(round % kShared)]), round % kShared);
    ++round;
    // Publishing the round lets a worker waiting after its pass start the next one.
    mainRounds.store(round);
  }
  // The worker's wait loop also checks stop, so it cannot hang once the main loop has ended.
  stop.store(true);
  worker.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_GE(passes.load(), kMinPasses);
  // mine.front() was the entity created as TestEntity(kShared). After 20 rounds it holds 10000 +
  // 20.
  EXPECT_EQ(valueOf(mine.front()), kShared + round);
}

}  // namespace
