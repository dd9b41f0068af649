// Object and database reactors: what fires, in which order, and when.
#include <gtest/gtest.h>

#include <memory>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"

namespace {

TEST(NotificationTest, AppendOpenModifyCloseSequence) {
  YqDbDatabase db;
  EventLog log;
  RecordingDbReactor dbr(log);
  db.addReactor(&dbr);
  db.addReactor(&dbr);  // once only
  YqDbObjectId id = addTestEntity(db, 1);
  // The block is opened, the entity appended and closed, the block closed.
  EXPECT_EQ(log.events, (std::vector<std::string>{"db.openedForModify:-1", "db.appended:1",
                                                  "db.modified:1", "db.modified:-1"}));
  // Clearing here means the checks below see only events from the opens that follow.
  log.clear();

  RecordingObjectReactor objr(log);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
    // Adding a transient reactor while the object is open for read sends nothing, and neither does
    // the read close.
    e->addReactor(&objr);
  }
  EXPECT_TRUE(log.events.empty());  // a read close sends nothing
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    // The write-open notifies the object reactor before the database reactor. The modification
    // events only come at close and carry the new value 2.
    EXPECT_EQ(log.events, (std::vector<std::string>{"openedForModify:1", "db.openedForModify:1"}));
    e->setValue(2);
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"openedForModify:1", "db.openedForModify:1",
                                                  "modified:2", "db.modified:2"}));
  // log is destroyed before db in this test. Both reactors are removed first, so the goodbye sent
  // when the database is destroyed reaches neither of them. objr is removed through a read-open.
  db.removeReactor(&dbr);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  e->removeReactor(&objr);
}

// Erase and unerase within one write-open each notify at once, object reactor first. A single
// modified pair follows at close with the value still 4.
TEST(NotificationTest, EraseAndUneraseCarryTheFlag) {
  EventLog log;  // outlives the database: the reactor hears its goodbye
  RecordingDbReactor dbr(log);
  RecordingObjectReactor objr(log);
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 4);
  db.addReactor(&dbr);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->addReactor(&objr);
    log.clear();
    e->erase();
    e->erase(false);
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"erased:4", "db.erased:4", "unerased:4",
                                                  "db.unerased:4", "modified:4", "db.modified:4"}));
  db.removeReactor(&dbr);
}

// The watcher is itself an entity in model space, registered by id as a persistent reactor. It
// writes through a raw pointer to the local vector, and clone copies that pointer. The erase
// notifies it. Its removal in the same open means no "modified" reaches it at that close, so seen
// ends with "erased". A second removal gives eKeyNotFound.
TEST(NotificationTest, PersistentReactorObjectHearsChanges) {
  struct Watcher : TestEntity {
    std::vector<std::string>* seen = nullptr;
    void modified(const YqDbObject* o) override { seen->push_back("modified:" + std::to_string(TestEntity::cast(o)->value())); }
    void erased(const YqDbObject*, bool e) override { seen->push_back(e ? "erased" : "unerased"); }
    Watcher* clone() const override { return new Watcher(*this); }
  };
  YqDbDatabase db;
  std::vector<std::string> seen;
  auto* w = new Watcher;
  w->seen = &seen;
  YqDbObjectId watcherId;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForWrite);
    ASSERT_EQ(ms->appendYqDbEntity(watcherId, w), Yqx::eOk);
    w->close();
  }
  YqDbObjectId id = addTestEntity(db, 1);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    ASSERT_EQ(e->addPersistentReactor(watcherId), Yqx::eOk);
    e->setValue(6);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"modified:6"}));
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    EXPECT_EQ(e->persistentReactors(), std::vector<YqDbObjectId>{watcherId});
    e->erase();
    ASSERT_EQ(e->removePersistentReactor(watcherId), Yqx::eOk);
    EXPECT_EQ(e->removePersistentReactor(watcherId), Yqx::eKeyNotFound);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"modified:6", "erased"}));
}

// Destroying the database says goodbye to its database reactors first, here -1, then to object
// reactors, here the entity with value 8.
TEST(NotificationTest, GoodbyeReachesDatabaseAndObjectReactorsOnDestruction) {
  EventLog log;
  RecordingDbReactor dbr(log);
  RecordingObjectReactor objr(log);
  {
    auto db = std::make_unique<YqDbDatabase>();
    YqDbObjectId id = addTestEntity(*db, 8);
    {
      YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
      e->addReactor(&objr);
    }
    db->addReactor(&dbr);
    log.clear();
  }
  EXPECT_EQ(log.events, (std::vector<std::string>{"db.goodbye:-1", "goodbye:8"}));
}

// An add fires objectModified twice, once for the entity and once for the block (see the first
// test). The reactor removes itself inside the first call and sees neither the second call nor the
// second add, so calls stays 1.
TEST(NotificationTest, ReactorMayRemoveItselfWhileNotified) {
  struct OneShot : YqDbDatabaseReactor {
    YqDbDatabase* db = nullptr;
    int calls = 0;
    void objectModified(const YqDbDatabase*, const YqDbObject*) override {
      ++calls;
      db->removeReactor(this);
    }
  };
  YqDbDatabase db;
  OneShot r;
  r.db = &db;
  db.addReactor(&r);
  addTestEntity(db, 1);
  addTestEntity(db, 2);
  EXPECT_EQ(r.calls, 1);
}

}  // namespace
