// Undo steps: groups, implicit steps, and what each revert restores and sends.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqTestDrawing.h"

namespace {

// ASSERT_TRUE in a void helper returns only from the helper; the calling test continues after a
// failed open.
void setValue(YqDbObjectId id, int v) {
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite, true);
  ASSERT_TRUE(e);
  e->setValue(v);
}

// Opens the object for write and calls erase(erasing), asserting that the call returns eOk.
void eraseObject(YqDbObjectId id, bool erasing = true) {
  YqDbObjectPointer<YqDbObject> o(id, YqDb::kForWrite, true);
  ASSERT_TRUE(o);
  ASSERT_EQ(o->erase(erasing), Yqx::eOk);
}

// Walks model space with its iterator in order. The tests expect erased entities to be absent and
// appended ones to come last.
std::vector<YqDbObjectId> liveEntities(YqDbDatabase& db) {
  std::vector<YqDbObjectId> out;
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  for (auto it = ms->newIterator(); !it->done(); it->step()) out.push_back(it->getEntityId());
  return out;
}

// A default database records undo but starts with no steps. The one built with false does not
// record at all.
TEST(UndoTest, FreshDefaultDrawingHasNothingToUndo) {
  YqDbDatabase db;
  EXPECT_TRUE(db.undoRecording());
  EXPECT_EQ(db.undoStepCount(), 0);
  EXPECT_EQ(db.undo(), Yqx::eNothingToUndo);
  YqDbDatabase empty(false);
  EXPECT_FALSE(empty.undoRecording());
}

TEST(UndoTest, AppendModifyEraseInOneGroupUndoneInOneStep) {
  YqDbDatabase db;
  YqDbObjectId kept = addTestEntity(db, 10);
  YqDbObjectId gone = addTestEntity(db, 20);
  // Clearing here keeps the two setup appends out of the step count, so the group is the only
  // step.
  db.clearUndo();

  db.startUndoGroup();
  YqDbObjectId added = addTestEntity(db, 30);
  setValue(kept, 11);
  eraseObject(gone);
  db.endUndoGroup();
  EXPECT_EQ(db.undoStepCount(), 1);
  // gone is erased and no longer iterated, and added comes after kept.
  EXPECT_EQ(liveEntities(db), (std::vector<YqDbObjectId>{kept, added}));

  EventLog log;
  RecordingDbReactor dbr(log);
  db.addReactor(&dbr);
  // The reactor is attached only around undo(), so the log holds just the revert's events.
  ASSERT_EQ(db.undo(), Yqx::eOk);
  db.removeReactor(&dbr);

  EXPECT_EQ(valueOf(kept), 10);
  EXPECT_EQ(valueOf(gone), 20);
  EXPECT_TRUE(added.isErased());
  // The revert puts gone back in its old place, before where added was.
  EXPECT_EQ(liveEntities(db), (std::vector<YqDbObjectId>{kept, gone}));
  // Newest first: the erase (and the erased object's recorded state), the
  // modify, the append, and the block's state before the append.
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"db.unerased:20", "db.modified:20", "db.modified:10",
                                      "db.erased:30", "db.unappended:30", "db.modified:-1"}));
  // The one group step is used up, so a second undo has nothing left.
  EXPECT_EQ(db.undoStepCount(), 0);
  EXPECT_EQ(db.undo(), Yqx::eNothingToUndo);
}

// Only the outermost endUndoGroup closes a step. Each pass of the loop is one step: 2 then 200,
// then 3 then 300. Undo goes 300 to 200, then 200 to 1.
TEST(UndoTest, TwoGroupsTakeTwoSteps) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  db.clearUndo();
  for (int v : {2, 3}) {
    db.startUndoGroup();
    db.startUndoGroup();  // nested groups count depth
    setValue(id, v);
    db.endUndoGroup();
    setValue(id, v * 100);
    db.endUndoGroup();
  }
  EXPECT_EQ(db.undoStepCount(), 2);
  EXPECT_EQ(valueOf(id), 300);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 200);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 1);
}

// With no group open, each write open forms its own step. Two setValue calls after the add make 3
// steps.
TEST(UndoTest, OutsideAGroupEachWriteOpenIsAStep) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);  // one step: block open, append, close
  EXPECT_EQ(db.undoStepCount(), 1);
  setValue(id, 2);
  setValue(id, 3);
  EXPECT_EQ(db.undoStepCount(), 3);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 2);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 1);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  // The third undo takes back the original append, so the entity is erased and model space is
  // empty.
  EXPECT_TRUE(id.isErased());
  EXPECT_TRUE(liveEntities(db).empty());
}

// The reactor is added before clearUndo(), so the undone step holds only the value and xdata
// change. The test expects identity, owner and the transient reactor to survive, with a single
// "modified:1" event.
TEST(UndoTest, UndoOfModifySendsModifiedAndKeepsTransientReactorsAndXData) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  EventLog log;
  RecordingObjectReactor objr(log);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->addReactor(&objr);
  }
  db.clearUndo();
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->setValue(5);
    // An xdata list for application "APP" with one string; undo is expected to drop it.
    YqResBufPtr xd(yqutNewRb(1001));
    xd->value = YqString(u"APP");
    xd->rbnext = yqutNewRb(1000);
    xd->rbnext->value = YqString(u"later");
    ASSERT_EQ(e->setXData(xd.get()), Yqx::eOk);
  }
  log.clear();
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(log.events, (std::vector<std::string>{"modified:1"}));
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  EXPECT_EQ(e->value(), 1);
  EXPECT_EQ(YqResBufPtr(e->xData(u"APP")), nullptr);
  EXPECT_EQ(e->ownerId(), db.modelSpaceId());
  EXPECT_EQ(e->objectId(), id);
  e->removeReactor(&objr);
}

// The flag is cleared before the recorded change, and undo is expected to restore it cleared, not
// leave it set by the write.
TEST(UndoTest, UndoRestoresModifiedSinceLoadAsItWas) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
    e->clearModifiedSinceLoad();
  }
  db.clearUndo();
  setValue(id, 2);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  EXPECT_FALSE(e->isModifiedSinceLoad());
}

// undo() refuses while any object is open: eWasOpenForWrite, then eWasOpenForRead, and
// eNotApplicable inside an open group. The refused step stays; the count of 1 and the final value
// 2 show this.
TEST(UndoTest, UndoRefusesWhileObjectsAreOpen) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  setValue(id, 2);
  {
    YqDbObjectPointer<TestEntity> w(id, YqDb::kForWrite);
    EXPECT_EQ(db.undo(), Yqx::eWasOpenForWrite);
  }
  db.clearUndo();
  setValue(id, 3);
  {
    YqDbObjectPointer<TestEntity> r(id, YqDb::kForRead);
    EXPECT_EQ(db.undo(), Yqx::eWasOpenForRead);
  }
  EXPECT_EQ(db.undoStepCount(), 1);
  db.startUndoGroup();
  EXPECT_EQ(db.undo(), Yqx::eNotApplicable);
  db.endUndoGroup();
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 2);
}

// Renaming the record changes how the table finds it. Undo restores the old name, which the table
// then finds as "walls" or "WALLS" but no longer as "doors".
TEST(UndoTest, UndoOfLayerRenameRestoresLookup) {
  YqDbDatabase db;
  YqDbObjectId layer = yqtest::addLayer(db, u"Walls");
  db.clearUndo();
  {
    YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForWrite);
    ASSERT_EQ(rec->setName(u"Doors"), Yqx::eOk);
  }
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  EXPECT_TRUE(table->has(u"doors"));
  EXPECT_FALSE(table->has(u"walls"));
  ASSERT_EQ(db.undo(), Yqx::eOk);  // the table is only read; the record is restored
  EXPECT_TRUE(table->has(u"WALLS"));
  EXPECT_FALSE(table->has(u"doors"));
  YqDbObjectId found;
  ASSERT_EQ(table->getAt(u"walls", found), Yqx::eOk);
  EXPECT_EQ(found, layer);
}

// With recording off, neither the append nor the modify makes a step, so undo has nothing and the
// value stays 2.
TEST(UndoTest, RecordingOffRecordsNothing) {
  YqDbDatabase db;
  db.setUndoRecording(false);
  YqDbObjectId id = addTestEntity(db, 1);
  setValue(id, 2);
  EXPECT_EQ(db.undoStepCount(), 0);
  EXPECT_EQ(db.undo(), Yqx::eNothingToUndo);
  EXPECT_EQ(valueOf(id), 2);
}

}  // namespace

namespace {

// Redo replays the undone group in its recorded order, and the step goes back onto the undo side.
// Undo and redo can then alternate with the same states each time.
TEST(RedoTest, RedoDoesTheUndoneStepAgainWithItsEventsAndUndoTakesItBack) {
  YqDbDatabase db;
  YqDbObjectId kept = addTestEntity(db, 10);
  YqDbObjectId gone = addTestEntity(db, 20);
  db.clearUndo();
  db.startUndoGroup();
  YqDbObjectId added = addTestEntity(db, 30);
  setValue(kept, 11);
  eraseObject(gone);
  db.endUndoGroup();
  // Nothing has been undone yet, so there is nothing to redo.
  EXPECT_EQ(db.redo(), Yqx::eNothingToRedo);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(db.redoStepCount(), 1);

  EventLog log;
  RecordingDbReactor dbr(log);
  db.addReactor(&dbr);
  ASSERT_EQ(db.redo(), Yqx::eOk);
  // In the step's own order: the block's state, the append, the modify, the erase.
  EXPECT_EQ(log.events, (std::vector<std::string>{"db.modified:-1", "db.unerased:30", "db.reappended:30",
                                                  "db.modified:11", "db.modified:20", "db.erased:20"}));
  db.removeReactor(&dbr);
  EXPECT_EQ(valueOf(kept), 11);
  EXPECT_TRUE(gone.isErased());
  EXPECT_FALSE(added.isErased());
  EXPECT_EQ(liveEntities(db), (std::vector<YqDbObjectId>{kept, added}));
  // The redone step is now one undo step again.
  EXPECT_EQ(db.redoStepCount(), 0);
  EXPECT_EQ(db.undoStepCount(), 1);

  // Round and round: the same states each time.
  for (int round = 0; round < 2; ++round) {
    // Each round undoes and redoes the same single step.
    ASSERT_EQ(db.undo(), Yqx::eOk);
    EXPECT_EQ(valueOf(kept), 10);
    EXPECT_EQ(liveEntities(db), (std::vector<YqDbObjectId>{kept, gone}));
    ASSERT_EQ(db.redo(), Yqx::eOk);
    EXPECT_EQ(valueOf(kept), 11);
    EXPECT_EQ(liveEntities(db), (std::vector<YqDbObjectId>{kept, added}));
  }
}

// Redo brings back the newest undone step first. A new change empties the redo side. A refused
// undo or redo keeps its step.
TEST(RedoTest, StepsComeBackNewestUndoneFirstAndANewChangeForgetsThem) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  db.clearUndo();
  setValue(id, 2);
  setValue(id, 3);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 1);
  ASSERT_EQ(db.redo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 2);
  // Recording a new step drops the remaining undone step (3), so redo reports eNothingToRedo.
  setValue(id, 7);  // a new change
  EXPECT_EQ(db.redoStepCount(), 0);
  EXPECT_EQ(db.redo(), Yqx::eNothingToRedo);
  EXPECT_EQ(valueOf(id), 7);
  {
    YqDbObjectPointer<TestEntity> r(id, YqDb::kForRead);
    ASSERT_EQ(db.undo(), Yqx::eWasOpenForRead);
  }
  ASSERT_EQ(db.undo(), Yqx::eOk);
  {
    YqDbObjectPointer<TestEntity> r(id, YqDb::kForRead);
    EXPECT_EQ(db.redo(), Yqx::eWasOpenForRead);  // and the step stays
  }
  EXPECT_EQ(db.redoStepCount(), 1);
  ASSERT_EQ(db.redo(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 7);
}

// Redo of a modify is expected to restore value 5 in the same object, keeping its id, owner and
// reactor, which gets one "modified:5".
TEST(RedoTest, RedoOfAModifyKeepsTheObjectsIdentityAndReactors) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  EventLog log;
  RecordingObjectReactor objr(log);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->addReactor(&objr);
  }
  db.clearUndo();
  setValue(id, 5);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  log.clear();
  ASSERT_EQ(db.redo(), Yqx::eOk);
  EXPECT_EQ(log.events, (std::vector<std::string>{"modified:5"}));
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  EXPECT_EQ(e->value(), 5);
  EXPECT_EQ(e->objectId(), id);
  EXPECT_EQ(e->ownerId(), db.modelSpaceId());
  e->removeReactor(&objr);
}

}  // namespace

namespace {
// A UCS change is an undo step like an object change. Undo gives the default frame back; redo
// gives back the frame that was set.
TEST(RedoTest, AUcsChangeComesBackWithRedo) {
  YqDbDatabase db;
  db.clearUndo();
  YqGeUcsFrame moved;
  moved.origin = YqGePoint3d(10, 20, 0);
  moved.xAxis = YqGeVector3d(0, 1, 0);
  moved.yAxis = YqGeVector3d(-1, 0, 0);
  ASSERT_EQ(db.setUcs(moved), Yqx::eOk);
  // Redo is checked against the frame read back after setUcs, not against moved.
  const YqGeUcsFrame set = db.ucs();
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(db.ucs(), YqGeUcsFrame());
  ASSERT_EQ(db.redo(), Yqx::eOk);
  EXPECT_EQ(db.ucs(), set);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(db.ucs(), YqGeUcsFrame());
}
}  // namespace
