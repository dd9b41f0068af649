// Handles, forward references, and in-memory ids.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"

namespace {

TEST(HandleTest, ParsesAndPrintsHexadecimal) {
  struct Case {
    const char* text;
    bool ok;
    uint64_t value;
  };
  for (const Case& c : {Case{"1F", true, 0x1F}, Case{"abc", true, 0xABC}, Case{"0", true, 0},
                        Case{"FFFFFFFFFFFFFFFF", true, ~0ULL}, Case{"", false, 0},
                        Case{"12345678901234567", false, 0}, Case{"1G", false, 0},
                        Case{" 1", false, 0}}) {
    YqDbHandle h(77);
    EXPECT_EQ(YqDbHandle::fromString(c.text, h), c.ok) << c.text;
    EXPECT_EQ(h.value(), c.ok ? c.value : 77u) << c.text;
  }
  EXPECT_EQ(YqDbHandle(0x2AB).toString(), "2AB");
  EXPECT_EQ(YqDbHandle().toString(), "0");
}

TEST(HandleTest, GivenNextFreeAndDuplicateHandles) {
  YqDbDatabase db(false);
  YqDbObjectId a;
  auto* objA = new TestEntity(1);
  ASSERT_EQ(db.addYqDbObject(a, objA, YqDbObjectId(), YqDbHandle(0x100)), Yqx::eOk);
  objA->close();
  EXPECT_EQ(a.handle(), YqDbHandle(0x100));
  EXPECT_EQ(db.handseed(), YqDbHandle(0x101));

  YqDbObjectId b;
  auto* objB = new TestEntity(2);
  ASSERT_EQ(db.addYqDbObject(b, objB), Yqx::eOk);
  objB->close();
  EXPECT_EQ(b.handle(), YqDbHandle(0x101));

  TestEntity dup(3);
  YqDbObjectId c;
  EXPECT_EQ(db.addYqDbObject(c, &dup, YqDbObjectId(), YqDbHandle(0x100)), Yqx::eHandleInUse);
  EXPECT_TRUE(c.isNull());
  EXPECT_TRUE(dup.isNewObject());

  EXPECT_EQ(db.objectIdFromHandle(YqDbHandle(0x101)), b);
  EXPECT_TRUE(db.objectIdFromHandle(YqDbHandle(0x555)).isNull());
  EXPECT_EQ(db.objectIds(), (std::vector<YqDbObjectId>{a, b}));
  EXPECT_EQ(db.objectCount(), 2u);
}

TEST(HandleTest, NextFreeSkipsHandlesAlreadyTaken) {
  YqDbDatabase db(false);
  YqDbObjectId forward;
  ASSERT_EQ(db.getYqDbObjectId(forward, true, YqDbHandle(5)), Yqx::eOk);
  db.setHandseed(YqDbHandle(5));
  YqDbObjectId id;
  auto* o = new TestEntity(1);
  ASSERT_EQ(db.addYqDbObject(id, o), Yqx::eOk);
  o->close();
  EXPECT_EQ(id.handle(), YqDbHandle(6));
}

TEST(HandleTest, ForwardReferenceIsFilledByTheLaterAdd) {
  YqDbDatabase db(false);
  YqDbObjectId ref;
  EXPECT_EQ(db.getYqDbObjectId(ref, false, YqDbHandle(0x2A)), Yqx::eKeyNotFound);
  ASSERT_EQ(db.getYqDbObjectId(ref, true, YqDbHandle(0x2A)), Yqx::eOk);
  EXPECT_FALSE(ref.isNull());
  EXPECT_FALSE(ref.isValid());
  EXPECT_EQ(ref.handle(), YqDbHandle(0x2A));
  EXPECT_EQ(ref.database(), &db);
  EXPECT_TRUE(db.objectIdFromOldId(ref.asOldId()).isNull());  // no object yet
  YqDbObjectId again;
  ASSERT_EQ(db.getYqDbObjectId(again, true, YqDbHandle(0x2A)), Yqx::eOk);
  EXPECT_EQ(again, ref);

  YqDbObjectId id;
  auto* o = new TestEntity(9);
  ASSERT_EQ(db.addYqDbObject(id, o, YqDbObjectId(), YqDbHandle(0x2A)), Yqx::eOk);
  o->close();
  EXPECT_EQ(id, ref);
  EXPECT_TRUE(ref.isValid());
  EXPECT_EQ(valueOf(ref), 9);
  EXPECT_EQ(db.getYqDbObjectId(ref, true, YqDbHandle()), Yqx::eInvalidInput);
}

TEST(HandleTest, ObjectIdFromOldIdRejectsGarbage) {
  YqDbDatabase db;
  YqDbDatabase other;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectId otherId = addTestEntity(other, 2);
  EXPECT_EQ(db.objectIdFromOldId(id.asOldId()), id);
  const int64_t base = id.asOldId();
  for (int64_t bad : {int64_t{0}, int64_t{1}, int64_t{-1}, base + 1, base + 8, base - 3,
                      otherId.asOldId(), int64_t{0x7FFFFFFFFFFFFFFF},
                      static_cast<int64_t>(reinterpret_cast<intptr_t>(&db))}) {
    EXPECT_TRUE(db.objectIdFromOldId(bad).isNull()) << bad;
  }
}

TEST(HandleTest, IdsOfErasedObjectsStayValid) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    e->erase();
  }
  EXPECT_TRUE(id.isValid());
  EXPECT_TRUE(id.isErased());
  EXPECT_EQ(db.objectIdFromHandle(id.handle()), id);
  EXPECT_EQ(db.objectIdFromOldId(id.asOldId()), id);
}

}  // namespace
