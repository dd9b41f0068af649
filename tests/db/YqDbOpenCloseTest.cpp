// The open/close protocol of YqDbObject.h, invariant by invariant.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTableRecord.h"
#include "YqTestDrawing.h"

namespace {

// One row of the open matrix: the mode the object is already open in, the mode requested next, and
// the status that second open must return.
struct OpenPair {
  YqDb::OpenMode first;
  YqDb::OpenMode second;
  Yqx::ErrorStatus expected;
};

class OpenMatrixTest : public ::testing::TestWithParam<OpenPair> {};

// The first open stays active while the second is tried. b is non-null exactly when the status is
// eOk. The final write-open shows a refused open left no count behind.
TEST_P(OpenMatrixTest, SecondOpenAnswers) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  const OpenPair& p = GetParam();
  YqDbObject* a = nullptr;
  ASSERT_EQ(yqdbOpenObject(a, id, p.first), Yqx::eOk);
  YqDbObject* b = nullptr;
  EXPECT_EQ(yqdbOpenObject(b, id, p.second), p.expected);
  EXPECT_EQ(b != nullptr, p.expected == Yqx::eOk);
  if (b) {
    EXPECT_EQ(b->close(), Yqx::eOk);
  }
  EXPECT_EQ(a->close(), Yqx::eOk);
  // Everything closed: a write-open works again.
  YqDbObject* c = nullptr;
  ASSERT_EQ(yqdbOpenObject(c, id, YqDb::kForWrite), Yqx::eOk);
  c->close();
}

// Readers share the object. A write-open excludes any other open, and a read-open blocks a write.
// kForNotify may join a reader but not a writer.
INSTANTIATE_TEST_SUITE_P(
    Protocol, OpenMatrixTest,
    ::testing::Values(OpenPair{YqDb::kForRead, YqDb::kForRead, Yqx::eOk},
                      OpenPair{YqDb::kForRead, YqDb::kForWrite, Yqx::eWasOpenForRead},
                      OpenPair{YqDb::kForWrite, YqDb::kForRead, Yqx::eWasOpenForWrite},
                      OpenPair{YqDb::kForWrite, YqDb::kForWrite, Yqx::eWasOpenForWrite},
                      OpenPair{YqDb::kForNotify, YqDb::kForRead, Yqx::eOk},
                      OpenPair{YqDb::kForWrite, YqDb::kForNotify, Yqx::eWasOpenForWrite}));

// A read-open refuses setValue until upgradeOpen, which succeeds for the sole reader. Upgrading
// twice gives eWasOpenForWrite and downgrading twice gives eWasNotOpenForWrite. The value 5
// written while upgraded survives the close.
TEST(OpenCloseTest, UpgradeOfTheSoleReaderSucceeds) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  TestEntity* e = nullptr;
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_EQ(e->setValue(5), Yqx::eNotOpenForWrite);
  ASSERT_EQ(e->upgradeOpen(), Yqx::eOk);
  EXPECT_TRUE(e->isWriteEnabled());
  EXPECT_EQ(e->setValue(5), Yqx::eOk);
  EXPECT_EQ(e->upgradeOpen(), Yqx::eWasOpenForWrite);
  ASSERT_EQ(e->downgradeOpen(), Yqx::eOk);
  EXPECT_FALSE(e->isWriteEnabled());
  EXPECT_TRUE(e->isReadEnabled());
  EXPECT_EQ(e->downgradeOpen(), Yqx::eWasNotOpenForWrite);
  EXPECT_EQ(e->close(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 5);
}

// Upgrade is refused while a second reader holds the object, and a stays read-only. Once b closes,
// the upgrade succeeds. Closing a third time returns eNotOpenForRead.
TEST(OpenCloseTest, UpgradeWithTwoReadersFailsAndKeepsBoth) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObject* a = nullptr;
  YqDbObject* b = nullptr;
  ASSERT_EQ(yqdbOpenObject(a, id, YqDb::kForRead), Yqx::eOk);
  ASSERT_EQ(yqdbOpenObject(b, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_EQ(a->upgradeOpen(), Yqx::eWasOpenForRead);
  EXPECT_FALSE(a->isWriteEnabled());
  EXPECT_EQ(b->close(), Yqx::eOk);
  EXPECT_EQ(a->upgradeOpen(), Yqx::eOk);
  EXPECT_EQ(a->close(), Yqx::eOk);
  EXPECT_EQ(a->close(), Yqx::eNotOpenForRead);
}

// A second erase gives eWasErased. A plain open of an erased object fails with that status and
// nulls the pointer. The openErased flag, true here, opens it, and unerase twice gives
// eWasNotErased.
TEST(OpenCloseTest, ErasedObjectOpensOnlyWithOpenErased) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 3);
  YqDbObject* o = nullptr;
  ASSERT_EQ(yqdbOpenObject(o, id, YqDb::kForWrite), Yqx::eOk);
  ASSERT_EQ(o->erase(), Yqx::eOk);
  EXPECT_EQ(o->erase(), Yqx::eWasErased);
  o->close();
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(yqdbOpenObject(o, id, YqDb::kForRead), Yqx::eWasErased);
  EXPECT_EQ(o, nullptr);
  EXPECT_EQ(valueOf(id, true), 3);
  ASSERT_EQ(yqdbOpenObject(o, id, YqDb::kForWrite, true), Yqx::eOk);
  EXPECT_EQ(o->erase(false), Yqx::eOk);
  EXPECT_EQ(o->erase(false), Yqx::eWasNotErased);
  o->close();
  EXPECT_EQ(valueOf(id), 3);
}

// The lowercase name still finds the layer "Locked". A write-open on that layer fails with 87 and
// leaves e null. A read-open then upgrade also fails but keeps e open for read. Unlocking through
// the layer record lets the upgrade pass, and after relocking the value 9 is kept while
// write-opens fail again.
TEST(OpenCloseTest, LockedLayerAnswers87ThenUnlockUpgradeRelockWorks) {
  YqDbDatabase db;
  YqDbObjectId layerId = yqtest::addLayer(db, u"Locked", {.locked = true});
  YqDbObjectId id = addTestEntity(db, 1);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    ASSERT_EQ(e.openStatus(), Yqx::eOk);
    ASSERT_EQ(e->setLayer(u"locked"), Yqx::eOk);  // names are case-insensitive
  }
  TestEntity* e = nullptr;
  EXPECT_EQ(yqdbOpenObject(e, id, YqDb::kForWrite), Yqx::eOnLockedLayer);
  EXPECT_EQ(static_cast<int>(Yqx::eOnLockedLayer), 87);
  EXPECT_EQ(e, nullptr);

  // The host's flow: open for read, unlock the layer, upgrade, relock.
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_EQ(yqdbUpgradeOpen(e), Yqx::eOnLockedLayer);
  EXPECT_TRUE(e->isReadEnabled());
  EXPECT_FALSE(e->isWriteEnabled());
  YqDbLayerTableRecord* layer = nullptr;
  // The layer record can be opened for write while the entity stays read-open, since they are
  // separate objects.
  ASSERT_EQ(yqdbOpenObject(layer, e->layerId(), YqDb::kForWrite), Yqx::eOk);
  EXPECT_EQ(layer->objectId(), layerId);
  layer->setIsLocked(false);
  layer->close();
  ASSERT_EQ(yqdbUpgradeOpen(e), Yqx::eOk);
  EXPECT_EQ(e->setValue(9), Yqx::eOk);
  e->close();
  ASSERT_EQ(yqdbOpenObject(layer, layerId, YqDb::kForWrite), Yqx::eOk);
  layer->setIsLocked(true);
  layer->close();

  EXPECT_EQ(valueOf(id), 9);
  EXPECT_EQ(yqdbOpenObject(e, id, YqDb::kForWrite), Yqx::eOnLockedLayer);
}

// A typed open of the wrong class fails in both modes with a null pointer and holds nothing open:
// the write-open at the end succeeds.
TEST(OpenCloseTest, TypedOpenOfWrongClassLeavesNothingOpen) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbLayerTableRecord* layer = nullptr;
  EXPECT_EQ(yqdbOpenObject(layer, id, YqDb::kForWrite), Yqx::eNotThatKindOfClass);
  EXPECT_EQ(layer, nullptr);
  EXPECT_EQ(yqdbOpenObject(layer, id, YqDb::kForRead), Yqx::eNotThatKindOfClass);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
  EXPECT_EQ(e.openStatus(), Yqx::eOk);
}

// A null id gives eNullObjectId, while a forward stub with no object gives eNullObjectPointer. An
// object outside any database refuses close, upgrade and erase with eNotInDatabase, yet counts as
// write-enabled, so setters work on it.
TEST(OpenCloseTest, BadIdsAndNonDatabaseObjects) {
  YqDbDatabase db;
  YqDbObject* o = nullptr;
  EXPECT_EQ(yqdbOpenObject(o, YqDbObjectId(), YqDb::kForRead), Yqx::eNullObjectId);
  YqDbObjectId forward;
  ASSERT_EQ(db.getYqDbObjectId(forward, true, YqDbHandle(0x9999)), Yqx::eOk);
  EXPECT_EQ(yqdbOpenObject(o, forward, YqDb::kForRead), Yqx::eNullObjectPointer);

  TestEntity loose(4);
  EXPECT_EQ(loose.close(), Yqx::eNotInDatabase);
  EXPECT_EQ(loose.upgradeOpen(), Yqx::eNotInDatabase);
  EXPECT_TRUE(loose.isWriteEnabled());
  EXPECT_EQ(loose.setValue(7), Yqx::eOk);
  EXPECT_EQ(loose.erase(), Yqx::eNotInDatabase);
}

// The appended entity stays open for write even after the block closes. Appending it again gives
// eAlreadyInDb and a null id, and opening by id meanwhile gives eWasOpenForWrite. The caller's
// pointer keeps writing until its close.
TEST(OpenCloseTest, AddedObjectIsLeftOpenForWriteUntilClosed) {
  YqDbDatabase db;
  YqDbBlockTableRecord* ms = nullptr;
  ASSERT_EQ(yqdbOpenObject(ms, db.modelSpaceId(), YqDb::kForWrite), Yqx::eOk);
  auto* e = new TestEntity(1);
  YqDbObjectId id;
  ASSERT_EQ(ms->appendYqDbEntity(id, e), Yqx::eOk);
  YqDbObjectId again;
  EXPECT_EQ(ms->appendYqDbEntity(again, e), Yqx::eAlreadyInDb);
  EXPECT_TRUE(again.isNull());
  ms->close();
  EXPECT_TRUE(e->isWriteEnabled());
  YqDbObject* o = nullptr;
  EXPECT_EQ(yqdbOpenObject(o, id, YqDb::kForRead), Yqx::eWasOpenForWrite);
  EXPECT_EQ(e->setValue(2), Yqx::eOk);
  EXPECT_EQ(e->close(), Yqx::eOk);
  EXPECT_EQ(valueOf(id), 2);
}

// New objects start as modified since load. Once cleared, read closes leave it clear, and a
// write-open alone does not set it either. The write close does, as the next read shows.
TEST(OpenCloseTest, WriteCloseSetsModifiedSinceLoadAndReadCloseDoesNot) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  TestEntity* e = nullptr;
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_TRUE(e->isModifiedSinceLoad());  // new objects count as changed
  e->clearModifiedSinceLoad();
  e->close();
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_FALSE(e->isModifiedSinceLoad());
  e->close();
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForWrite), Yqx::eOk);
  EXPECT_FALSE(e->isModifiedSinceLoad());
  e->close();
  ASSERT_EQ(yqdbOpenObject(e, id, YqDb::kForRead), Yqx::eOk);
  EXPECT_TRUE(e->isModifiedSinceLoad());
  e->close();
}

// A fresh entity sits on layer "0", the current layer, with model space as both block and owner. A
// read-open refuses setLayer even to the same name.
TEST(OpenCloseTest, EntityDefaultsToLayerZeroAndKnowsItsBlock) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->layer(), u"0");
  EXPECT_EQ(e->layerId(), db.clayer());
  EXPECT_EQ(e->blockId(), db.modelSpaceId());
  EXPECT_EQ(e->ownerId(), db.modelSpaceId());
  EXPECT_EQ(e->setLayer(u"0"), Yqx::eNotOpenForWrite);
}

// An unknown name gives eKeyNotFound and keeps layer "0". An object with no database gives
// eNoDatabase.
TEST(OpenCloseTest, SetLayerByUnknownNameFails) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->setLayer(u"nope"), Yqx::eKeyNotFound);
  EXPECT_EQ(e->layer(), u"0");
  TestEntity loose;
  EXPECT_EQ(loose.setLayer(u"0"), Yqx::eNoDatabase);
}

}  // namespace
