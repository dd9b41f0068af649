// Handles, forward references, and in-memory ids.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"

#include <algorithm>
#include <set>
#include <vector>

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

// Giving 0x100 explicitly moves the handseed to one past it, 0x101, and the next add with no
// handle takes that seed. Re-adding at 0x100 returns eHandleInUse, leaves c null and dup still a
// new object outside the database. objectIds() lists ids in the order they were added.
TEST(HandleTest, GivenNextFreeAndDuplicateHandles) {
  YqDbDatabase db(false);
  YqDbObjectId a;
  // The database takes this heap object on a successful add. It stays open for write afterwards,
  // so close() is needed before the id can be opened again.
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

  // This object lives on the stack because the add must be refused; isNewObject() below confirms
  // the database never took it.
  TestEntity dup(3);
  YqDbObjectId c;
  EXPECT_EQ(db.addYqDbObject(c, &dup, YqDbObjectId(), YqDbHandle(0x100)), Yqx::eHandleInUse);
  EXPECT_TRUE(c.isNull());
  EXPECT_TRUE(dup.isNewObject());

  EXPECT_EQ(db.objectIdFromHandle(YqDbHandle(0x101)), b);
  // A handle that no object or stub holds looks up to a null id, not an error.
  EXPECT_TRUE(db.objectIdFromHandle(YqDbHandle(0x555)).isNull());
  EXPECT_EQ(db.objectIds(), (std::vector<YqDbObjectId>{a, b}));
  EXPECT_EQ(db.objectCount(), 2u);
}

// The forward reference reserves handle 5. Moving the seed back to 5 does not hand it out again:
// the next add skips to 6.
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

// With create false, an unknown handle gives eKeyNotFound. With create true it makes a stub: not
// null, not valid, carrying its handle and database, but not resolvable through objectIdFromOldId.
// Asking again returns the same stub. The later add at 0x2A fills that stub, so id equals ref, ref
// becomes valid and reads 9. A null handle is refused with eInvalidInput.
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

// objectIdFromOldId resolves only the exact asOldId value of an id in this database. Small
// numbers, -1, offsets from a real value, another database's id, the largest int64 and the
// database's own address all give null.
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

// Erasing keeps the id valid and flagged erased, and it is still found by handle and by old id.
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

// Handles in the orders files and edits give them: each object is found by
// its handle afterwards, handles no object took are not, and a handle taken
// once is refused again, wherever the map keeps it (dense handles by index,
// scattered ones hashed, some first hashed and then passed by the dense ones).
TEST(HandleTest, EveryHandleOrderIsFoundAgain) {
  struct Case {
    const char* name;
    std::vector<uint64_t> handles;
  };
  auto range = [](uint64_t first, uint64_t count, uint64_t step) {
    std::vector<uint64_t> v;
    for (uint64_t i = 0; i < count; ++i) v.push_back(first + i * step);
    return v;
  };
  auto joined = [](std::vector<uint64_t> a, const std::vector<uint64_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Handles 20000 down to 1, so every add comes below the ones already taken.
  std::vector<uint64_t> descending = range(1, 20000, 1);
  std::reverse(descending.begin(), descending.end());
  // Example for the mixed case: 50 high handles 9000, 9040, …, 10960; then 1…8999 filling in below
  // them; then 10961…12960 starting just past the last high one. In the far-apart case the last
  // handle is 0xFFFFFFFF00000000 + 2999·0x10001 = 0xFFFFFFFF00000000 + 196545463. That is under
  // 2^32 above the base, so neither it nor h + 0x100000 wraps.
  const Case cases[] = {
      {"ascending", range(1, 20000, 1)},
      {"descending", descending},
      {"strided", range(0x40, 20000, 7)},
      {"far apart", range(0xFFFFFFFF00000000ULL, 3000, 0x10001)},
      {"high ones first, then passed by dense ones",
       joined(joined(range(9000, 50, 40), range(1, 8999, 1)), range(10961, 2000, 1))},
      {"two dense runs far apart", joined(range(0x10, 5000, 1), range(0x7000000, 5000, 1))},
  };
  for (const Case& c : cases) {
    YqDbDatabase db(false);
    std::vector<YqDbObjectId> ids;
    for (uint64_t h : c.handles) {
      YqDbObjectId id;
      // Each entity stores its index, so a wrong lookup would show up as a mismatched id.
      auto* e = new TestEntity(static_cast<int>(ids.size()));
      ASSERT_EQ(db.addYqDbObject(id, e, YqDbObjectId(), YqDbHandle(h)), Yqx::eOk) << c.name << " " << h;
      e->close();
      ids.push_back(id);
    }
    // Neighbours that are themselves taken are skipped below; in the ascending case h+1 is usually
    // taken.
    std::set<uint64_t> taken(c.handles.begin(), c.handles.end());
    for (size_t i = 0; i < c.handles.size(); ++i) {
      ASSERT_EQ(db.objectIdFromHandle(YqDbHandle(c.handles[i])), ids[i]) << c.name << " " << c.handles[i];
      ASSERT_EQ(ids[i].handle(), YqDbHandle(c.handles[i])) << c.name;
    }
    for (uint64_t h : c.handles) {
      for (uint64_t near : {h - 1, h + 1, h + 0x100000}) {
        // Handle 0 comes up as h-1 for h = 1 and is skipped, since it is the null handle.
        if (near == 0 || taken.count(near)) continue;
        EXPECT_TRUE(db.objectIdFromHandle(YqDbHandle(near)).isNull()) << c.name << " " << near;
      }
    }
    // One stack object is tried at the first, middle and last handle; each attempt must be
    // refused, so it is never taken and can be destroyed normally.
    TestEntity dup(-1);
    YqDbObjectId again;
    for (uint64_t h : {c.handles.front(), c.handles[c.handles.size() / 2], c.handles.back()})
      EXPECT_EQ(db.addYqDbObject(again, &dup, YqDbObjectId(), YqDbHandle(h)), Yqx::eHandleInUse) << c.name;
    // The count matches the handles added, so none of the three refused adds left anything behind.
    EXPECT_EQ(db.objectCount(), c.handles.size()) << c.name;
  }
}

// A forward reference made at a handle that the dense handles later pass is
// the stub the later add fills, not a second one.
TEST(HandleTest, ForwardReferencePassedByDenseHandlesIsFilled) {
  // The stub at 50000 exists before any add. The dense run 1…59999, skipping 50000, passes it
  // without making a second entry, and it stays invalid until the add at 50000 fills it. The seed
  // ends at 60000, one past the highest handle given; the later, lower add at 50000 does not lower
  // it.
  YqDbDatabase db(false);
  YqDbObjectId ref;
  ASSERT_EQ(db.getYqDbObjectId(ref, true, YqDbHandle(50000)), Yqx::eOk);
  for (uint64_t h = 1; h < 60000; ++h) {
    if (h == 50000) continue;
    YqDbObjectId id;
    auto* e = new TestEntity(0);
    ASSERT_EQ(db.addYqDbObject(id, e, YqDbObjectId(), YqDbHandle(h)), Yqx::eOk);
    e->close();
  }
  EXPECT_FALSE(ref.isValid());
  YqDbObjectId id;
  auto* e = new TestEntity(7);
  ASSERT_EQ(db.addYqDbObject(id, e, YqDbObjectId(), YqDbHandle(50000)), Yqx::eOk);
  e->close();
  EXPECT_EQ(id, ref);
  EXPECT_EQ(valueOf(ref), 7);
  EXPECT_EQ(db.handseed(), YqDbHandle(60000));
}

}  // namespace
