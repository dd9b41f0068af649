// Symbol tables and records: case-insensitive names (Chinese included),
// duplicates, renames, block records and their iterator, the default drawing.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLinetypeTable.h"
#include "YqDbRegAppTable.h"
#include "YqDbTextStyleTable.h"
#include "YqDbTextStyleTableRecord.h"
#include "YqTestDrawing.h"

namespace {

// A stored layer name, the name asked for, and whether the lookup must find it.
struct LookupCase {
  const char16_t* stored;
  const char16_t* asked;
  bool found;
};

class LayerLookupTest : public ::testing::TestWithParam<LookupCase> {};

// On a miss, found stays the default null id. A hit returns the stored record, whose name keeps
// the spelling it was given.
TEST_P(LayerLookupTest, NamesCompareCaseInsensitively) {
  YqDbDatabase db;
  const LookupCase& c = GetParam();
  YqDbObjectId layer = yqtest::addLayer(db, c.stored);
  ASSERT_FALSE(layer.isNull());
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  YqDbObjectId found;
  EXPECT_EQ(table->getAt(c.asked, found), c.found ? Yqx::eOk : Yqx::eKeyNotFound);
  EXPECT_EQ(found, c.found ? layer : YqDbObjectId());
  YqDbObjectPointer<YqDbLayerTableRecord> rec(layer, YqDb::kForRead);
  EXPECT_EQ(rec->getName(), c.stored);  // kept as written
}

// The cases cover ASCII case, CJK exact match and prefix miss, mixed scripts, Latin letters beyond
// ASCII, ß matching SS, and full-width letters. The trailing space case shows names are not
// trimmed.
INSTANTIATE_TEST_SUITE_P(
    Names, LayerLookupTest,
    ::testing::Values(LookupCase{u"Walls", u"WALLS", true}, LookupCase{u"walls", u"Walls", true},
                      LookupCase{u"墙体", u"墙体", true}, LookupCase{u"墙体", u"墙", false},
                      LookupCase{u"标注Dim", u"标注DIM", true},
                      LookupCase{u"ÄRGER", u"ärger", true},    // beyond ASCII
                      LookupCase{u"Straße", u"STRASSE", true},  // full case folding
                      LookupCase{u"Ｗａｌｌ", u"ｗａｌｌ", true},      // full-width letters fold too
                      LookupCase{u"Walls", u"Walls ", false}));

// Three adds are refused: a name already taken gives eDuplicateKey, an empty name gives
// eInvalidInput, and a text style record in the layer table gives eNotThatKindOfClass. Each
// refused record stays a new object, so its stack lifetime is unaffected.
TEST(SymbolTableTest, DuplicateNamesAreRejected) {
  YqDbDatabase db;
  yqtest::addLayer(db, u"图层一");
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForWrite);
  YqDbLayerTableRecord dup;
  dup.setName(u"图层一");
  YqDbObjectId id;
  EXPECT_EQ(table->add(id, &dup), Yqx::eDuplicateKey);
  YqDbLayerTableRecord nameless;
  EXPECT_EQ(table->add(id, &nameless), Yqx::eInvalidInput);
  YqDbTextStyleTableRecord wrongKind;
  wrongKind.setName(u"S");
  EXPECT_EQ(table->add(id, &wrongKind), Yqx::eNotThatKindOfClass);
  EXPECT_TRUE(dup.isNewObject());
  EXPECT_TRUE(wrongKind.isNewObject());
}

// Even a valid new name is refused while the table is only open for read.
TEST(SymbolTableTest, AddNeedsTheTableOpenForWrite) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  YqDbLayerTableRecord rec;
  rec.setName(u"L");
  YqDbObjectId id;
  EXPECT_EQ(table->add(id, &rec), Yqx::eNotOpenForWrite);
}

// Renaming A to "b" clashes with B case-insensitively. An empty name is invalid, and A's own name
// in another case is accepted. After the rename the old name no longer resolves.
TEST(SymbolTableTest, RenameUpdatesLookupAndChecksDuplicates) {
  YqDbDatabase db;
  YqDbObjectId a = yqtest::addLayer(db, u"A");
  yqtest::addLayer(db, u"B");
  YqDbObjectPointer<YqDbLayerTableRecord> rec(a, YqDb::kForWrite);
  EXPECT_EQ(rec->setName(u"b"), Yqx::eDuplicateKey);
  EXPECT_EQ(rec->setName(u""), Yqx::eInvalidInput);
  ASSERT_EQ(rec->setName(u"a"), Yqx::eOk);  // its own name in another case
  ASSERT_EQ(rec->setName(u"门窗"), Yqx::eOk);
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  EXPECT_TRUE(table->has(u"门窗"));
  EXPECT_FALSE(table->has(u"A"));
}

// An erased record is hidden from has() and default getAt() and recordIds(), but getAt() with true
// still finds it. Its name is free again: "TMP" is added and "Tmp" then resolves to the new
// record, not the erased one.
TEST(SymbolTableTest, ErasedRecordsAreSkippedAndTheirNameFree) {
  YqDbDatabase db;
  YqDbObjectId old = yqtest::addLayer(db, u"Tmp");
  {
    YqDbObjectPointer<YqDbLayerTableRecord> rec(old, YqDb::kForWrite);
    rec->erase();
  }
  YqDbObjectId id;
  {
    YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
    EXPECT_FALSE(table->has(u"tmp"));
    ASSERT_EQ(table->getAt(u"tmp", id, true), Yqx::eOk);
    EXPECT_EQ(id, old);
    EXPECT_EQ(table->recordIds().size(), 1u);  // only "0"
    EXPECT_EQ(table->recordIds(true).size(), 2u);
  }
  YqDbObjectId fresh = yqtest::addLayer(db, u"TMP");
  ASSERT_FALSE(fresh.isNull());
  YqDbObjectPointer<YqDbLayerTable> table(db.layerTableId(), YqDb::kForRead);
  ASSERT_EQ(table->getAt(u"Tmp", id), Yqx::eOk);
  EXPECT_EQ(id, fresh);
}

// Each default table lists its records in the order shown and owns them. Every root object is
// valid. Model space is current with tilemode on; switching to paper space turns tilemode off. A
// layer id is refused as a space. YqDbDatabase(false) builds no objects at all.
TEST(SymbolTableTest, DefaultDrawingHoldsTheStandardRecords) {
  YqDbDatabase db;
  struct Expect {
    YqDbObjectId table;
    std::vector<YqString> names;
  };
  for (const Expect& x :
       {Expect{db.layerTableId(), {u"0"}}, Expect{db.textStyleTableId(), {u"Standard"}},
        Expect{db.linetypeTableId(), {u"ByBlock", u"ByLayer", u"Continuous"}},
        Expect{db.regAppTableId(), {u"ACAD"}},
        Expect{db.blockTableId(), {u"*Model_Space", u"*Paper_Space"}}}) {
    YqDbObjectPointer<YqDbSymbolTable> table(x.table, YqDb::kForRead);
    ASSERT_TRUE(table);
    std::vector<YqString> names;
    for (YqDbObjectId id : table->recordIds()) {
      YqDbObjectPointer<YqDbSymbolTableRecord> rec(id, YqDb::kForRead);
      names.push_back(rec->getName());
      EXPECT_EQ(rec->ownerId(), x.table);
    }
    EXPECT_EQ(names, x.names);
  }
  for (int r = 0; r < YqDbDatabase::kRootObjectCount; ++r)
    EXPECT_TRUE(db.rootId(static_cast<YqDbDatabase::RootObject>(r)).isValid()) << r;
  EXPECT_TRUE(db.tilemode());
  EXPECT_EQ(db.currentSpaceId(), db.modelSpaceId());
  ASSERT_EQ(db.setCurrentSpaceId(db.paperSpaceId()), Yqx::eOk);
  EXPECT_FALSE(db.tilemode());
  EXPECT_EQ(db.currentSpaceId(), db.paperSpaceId());
  EXPECT_EQ(db.setCurrentSpaceId(db.clayer()), Yqx::eNotThatKindOfClass);
  YqDbObjectPointer<YqDbTextStyleTableRecord> style(db.textstyle(), YqDb::kForRead);
  EXPECT_EQ(style->getName(), u"Standard");
  YqDbDatabase empty(false);
  EXPECT_EQ(empty.objectCount(), 0u);
  EXPECT_TRUE(empty.modelSpaceId().isNull());
}

// Names and flags both decide the kind. "*Model_Space" is model space, and "*paper_space12" is
// paper space whatever its case and with digits after it. "*Paper_SpaceX", with a letter after it,
// counts as anonymous like "*U12". Flag 1 marks anonymous, 4 an xref, and 8 an overlay that also
// counts as an xref.
TEST(BlockTableRecordTest, FlagsAndNamesTellTheKindOfBlock) {
  struct Case {
    const char16_t* name;
    int flags;
    bool anonymous, xref, overlay, model, paper;
  };
  for (const Case& c : {Case{u"*Model_Space", 0, false, false, false, true, false},
                        Case{u"*paper_space12", 0, false, false, false, false, true},
                        Case{u"*U12", 0, true, false, false, false, false},
                        Case{u"Door", 1, true, false, false, false, false},
                        Case{u"Xref", 4, false, true, false, false, false},
                        Case{u"Over", 8, false, true, true, false, false},
                        Case{u"*Paper_SpaceX", 0, true, false, false, false, false}}) {
    YqDbBlockTableRecord b;
    b.setName(c.name);
    b.setFlags(c.flags);
    EXPECT_EQ(b.isAnonymous(), c.anonymous) << yq::toUtf8(c.name);
    EXPECT_EQ(b.isFromExternalReference(), c.xref) << yq::toUtf8(c.name);
    EXPECT_EQ(b.isFromOverlayReference(), c.overlay) << yq::toUtf8(c.name);
    EXPECT_EQ(b.isModelSpace(), c.model) << yq::toUtf8(c.name);
    EXPECT_EQ(b.isPaperSpace(), c.paper) << yq::toUtf8(c.name);
  }
}

// Entities 1 and 3 are erased. entityIds() still lists all five in append order. The default
// iterator walks forward and skips erased ones, giving 2, 4, 5. newIterator(false, false) with
// step(false) walks backward over all five. Past the end, getEntity gives eInvalidIndex and
// getEntityId a null id.
TEST(BlockTableRecordTest, IteratorWalksInOrderAndSkipsErasedWhenAsked) {
  YqDbDatabase db;
  std::vector<YqDbObjectId> ids;
  for (int i = 1; i <= 5; ++i) ids.push_back(addTestEntity(db, i));
  for (int i : {0, 2}) {
    YqDbObjectPointer<TestEntity> e(ids[static_cast<size_t>(i)], YqDb::kForWrite);
    e->erase();
  }
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  EXPECT_EQ(ms->entityIds(), ids);
  std::vector<int> values;
  for (auto it = ms->newIterator(); !it->done(); it->step()) {
    YqDbEntity* e = nullptr;
    ASSERT_EQ(it->getEntity(e, YqDb::kForRead), Yqx::eOk);
    values.push_back(TestEntity::cast(e)->value());
    e->close();
  }
  EXPECT_EQ(values, (std::vector<int>{2, 4, 5}));
  values.clear();
  for (auto it = ms->newIterator(false, false); !it->done(); it->step(false))
    values.push_back(valueOf(it->getEntityId(), true));
  EXPECT_EQ(values, (std::vector<int>{5, 4, 3, 2, 1}));
  auto it = ms->newIterator();
  while (!it->done()) it->step();
  YqDbEntity* none = nullptr;
  EXPECT_EQ(it->getEntity(none, YqDb::kForRead), Yqx::eInvalidIndex);
  EXPECT_TRUE(it->getEntityId().isNull());
}

// A read-open block refuses the append and e stays new. A block outside any database gives
// eNotInDatabase, and a null entity gives eNullObjectPointer.
TEST(BlockTableRecordTest, AppendNeedsTheBlockOpenForWrite) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  TestEntity e;
  YqDbObjectId id;
  EXPECT_EQ(ms->appendYqDbEntity(id, &e), Yqx::eNotOpenForWrite);
  EXPECT_TRUE(e.isNewObject());
  YqDbBlockTableRecord loose;
  EXPECT_EQ(loose.appendYqDbEntity(id, &e), Yqx::eNotInDatabase);
  EXPECT_EQ(ms->appendYqDbEntity(id, nullptr), Yqx::eNullObjectPointer);
}

// Frozen sets flag 1 and locked sets flag 4, so both give 5 and clearing frozen leaves 4. The
// default colour index is 7. ACI 256 is refused with eInvalidInput, line weight 500 is out of
// range, and 25 is accepted.
TEST(LayerTableRecordTest, FlagsAndProperties) {
  YqDbLayerTableRecord l;
  EXPECT_EQ(l.setIsFrozen(true), Yqx::eOk);
  EXPECT_EQ(l.setIsLocked(true), Yqx::eOk);
  EXPECT_EQ(l.flags(), 5);
  l.setIsFrozen(false);
  EXPECT_EQ(l.flags(), 4);
  EXPECT_TRUE(l.isLocked());
  EXPECT_FALSE(l.isFrozen());
  EXPECT_EQ(l.color().colorIndex(), 7);
  EXPECT_EQ(l.setColor(YqCmColor::byAci(256)), Yqx::eInvalidInput);
  EXPECT_EQ(l.setLineWeight(500), Yqx::eOutOfRange);
  EXPECT_EQ(l.setLineWeight(25), Yqx::eOk);
  EXPECT_EQ(l.lineWeight(), 25);
}

}  // namespace
