// Objects living only in memory (YqDbObject.h, rule 10): never recorded for
// undo, never a change of the drawing, written on locked layers, appended to
// a block open for read, and kept listed by a block that undo restores.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTableRecord.h"
#include "YqTestDrawing.h"

namespace {

// Appends e to model space opened for read, as a module places its pins;
// the entity is left closed.
Yqx::ErrorStatus appendThroughReader(YqDbDatabase& db, TestEntity* e, YqDbObjectId& id) {
  YqDbObjectPointer<YqDbBlockTableRecord> space(db.modelSpaceId(), YqDb::kForRead);
  const Yqx::ErrorStatus es = space->appendYqDbEntity(id, e);
  if (es == Yqx::eOk) e->close();
  return es;
}

std::vector<YqDbObjectId> listed(YqDbDatabase& db) {
  YqDbObjectPointer<YqDbBlockTableRecord> space(db.modelSpaceId(), YqDb::kForRead);
  return space->entityIds();
}

void setLocked(YqDbObjectId layer, bool locked) {
  YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForWrite);
  ASSERT_TRUE(rec);
  ASSERT_EQ(rec->setIsLocked(locked), Yqx::eOk);
}

class MemoryOnly : public ::testing::Test {
 protected:
  YqDbDatabase db;
  YqDbObjectId real;

  void SetUp() override {
    real = addTestEntity(db, 1);
    db.clearUndo();
    db.markSaved();
  }
  // Neither an undo step nor a change of the drawing.
  void expectUntouched(const char* after) {
    EXPECT_EQ(db.undoStepCount(), 0) << after;
    EXPECT_FALSE(db.isModified()) << after;
  }
};

TEST_F(MemoryOnly, AppendWriteAndEraseAreNoStepAndNoChange) {
  YqDbObjectId pin;
  ASSERT_EQ(appendThroughReader(db, new MemoryOnlyTestEntity(7), pin), Yqx::eOk);
  expectUntouched("append");
  EXPECT_EQ(listed(db), (std::vector<YqDbObjectId>{real, pin}));
  {
    YqDbObjectPointer<TestEntity> e(pin, YqDb::kForWrite);
    ASSERT_TRUE(e);
    e->setValue(8);
  }
  expectUntouched("write");
  {
    YqDbObjectPointer<TestEntity> e(pin, YqDb::kForWrite);
    ASSERT_EQ(e->erase(), Yqx::eOk);
  }
  expectUntouched("erase");
  EXPECT_EQ(db.undo(), Yqx::eNothingToUndo);
  EXPECT_TRUE(pin.isErased());
}

// A real entity needs the block open for write: only a memory-only one may
// come through a reader.
TEST_F(MemoryOnly, OnlyAMemoryOnlyEntityIsAppendedThroughAReader) {
  auto* content = new TestEntity(2);
  YqDbObjectId id;
  EXPECT_EQ(appendThroughReader(db, content, id), Yqx::eNotOpenForWrite);
  delete content;
  EXPECT_EQ(listed(db), (std::vector<YqDbObjectId>{real}));
  expectUntouched("refused append");
}

// A pin written while a command's step is open stays out of it: undo takes
// back the command's change alone.
TEST_F(MemoryOnly, AStepAroundAPinsWritesUndoesOnlyTheDrawing) {
  YqDbObjectId pin;
  ASSERT_EQ(appendThroughReader(db, new MemoryOnlyTestEntity(7), pin), Yqx::eOk);
  db.startUndoGroup();
  {
    YqDbObjectPointer<TestEntity> e(real, YqDb::kForWrite);
    e->setValue(2);
    YqDbObjectPointer<TestEntity> p(pin, YqDb::kForWrite);  // opened inside the write
    p->setValue(9);
  }
  db.endUndoGroup();
  EXPECT_EQ(db.undoStepCount(), 1);
  EXPECT_TRUE(db.isModified());
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(valueOf(real), 1);
  EXPECT_EQ(valueOf(pin), 9);
  EXPECT_FALSE(db.isModified());
}

TEST_F(MemoryOnly, ALockedLayerRefusesTheDrawingsEntityButNotAPin) {
  const YqDbObjectId layer = yqtest::addLayer(db, u"Locked");
  YqDbObjectId pin;
  auto* made = new MemoryOnlyTestEntity(7);
  made->setLayer(layer);
  ASSERT_EQ(appendThroughReader(db, made, pin), Yqx::eOk);
  {
    YqDbObjectPointer<TestEntity> e(real, YqDb::kForWrite);
    ASSERT_EQ(e->setLayer(layer), Yqx::eOk);
  }
  setLocked(layer, true);
  db.clearUndo();
  db.markSaved();
  TestEntity* e = nullptr;
  EXPECT_EQ(yqdbOpenObject(e, real, YqDb::kForWrite), Yqx::eOnLockedLayer);
  ASSERT_EQ(yqdbOpenObject(e, pin, YqDb::kForWrite), Yqx::eOk);
  e->setValue(8);
  e->close();
  // upgradeOpen the same way.
  ASSERT_EQ(yqdbOpenObject(e, real, YqDb::kForRead), Yqx::eOk);
  EXPECT_EQ(e->upgradeOpen(), Yqx::eOnLockedLayer);
  e->close();
  ASSERT_EQ(yqdbOpenObject(e, pin, YqDb::kForRead), Yqx::eOk);
  EXPECT_EQ(e->upgradeOpen(), Yqx::eOk);
  e->close();
  expectUntouched("pin written on a locked layer");
  EXPECT_EQ(valueOf(pin), 8);
}

// Undo of an append restores the block's list as it was before it; a pin
// appended since stays listed, and redo lists everything again.
TEST_F(MemoryOnly, UndoOfAnEarlierAppendKeepsThePinsListed) {
  const YqDbObjectId added = addTestEntity(db, 2);
  YqDbObjectId pin;
  ASSERT_EQ(appendThroughReader(db, new MemoryOnlyTestEntity(7), pin), Yqx::eOk);
  EXPECT_EQ(db.undoStepCount(), 1);
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_TRUE(added.isErased());
  EXPECT_EQ(listed(db), (std::vector<YqDbObjectId>{real, pin}));
  // A pin appended after the undo, then redo: every pin still listed once.
  YqDbObjectId later;
  ASSERT_EQ(appendThroughReader(db, new MemoryOnlyTestEntity(9), later), Yqx::eOk);
  ASSERT_EQ(db.redo(), Yqx::eOk);
  EXPECT_FALSE(added.isErased());
  EXPECT_EQ(listed(db), (std::vector<YqDbObjectId>{real, added, pin, later}));
  ASSERT_EQ(db.undo(), Yqx::eOk);
  EXPECT_EQ(listed(db), (std::vector<YqDbObjectId>{real, pin, later}));
  EXPECT_FALSE(db.isModified());
}

}  // namespace
