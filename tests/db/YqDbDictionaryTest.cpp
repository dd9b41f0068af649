// Dictionaries, extension dictionaries, fields of texts, xrecords, layouts.
#include <gtest/gtest.h>

#include "DbTestSupport.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDictionary.h"
#include "YqDbField.h"
#include "YqDbLayout.h"
#include "YqDbXrecord.h"

namespace {

// Adds a closed Xrecord under name; returns its id.
YqDbObjectId addXrecord(YqDbDictionary* dict, YqStringView name) {
  // If setAt fails the dictionary has not taken the xrecord, so it is deleted here and a null id
  // is returned. On success the dictionary holds it, and it is closed so that the caller gets only
  // the id.
  auto* x = new YqDbXrecord;
  YqDbObjectId id;
  if (dict->setAt(name, x, id) != Yqx::eOk) {
    delete x;
    return YqDbObjectId();
  }
  x->close();
  return id;
}

// A new database's named objects dictionary already holds ACAD_LAYOUT, which is why three names
// come back. Lookups fold case, even after CJK characters, while nameAt and the iterator return
// each name as it was written.
TEST(DictionaryTest, OrderedCaseInsensitiveNamesKeptAsWritten) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbDictionary> nod(db.namedObjectsDictionaryId(), YqDb::kForWrite);
  ASSERT_TRUE(nod);
  YqDbObjectId zeta = addXrecord(nod.get(), u"Zeta");
  YqDbObjectId alpha = addXrecord(nod.get(), u"图层Alpha");
  YqDbObjectId found;
  ASSERT_EQ(nod->getAt(u"ZETA", found), Yqx::eOk);
  EXPECT_EQ(found, zeta);
  ASSERT_EQ(nod->getAt(u"图层alpha", found), Yqx::eOk);
  EXPECT_EQ(found, alpha);
  // A failed lookup resets found to null, even though it held alpha before.
  EXPECT_EQ(nod->getAt(u"missing", found), Yqx::eKeyNotFound);
  EXPECT_TRUE(found.isNull());
  YqString name;
  ASSERT_EQ(nod->nameAt(alpha, name), Yqx::eOk);
  EXPECT_EQ(name, u"图层Alpha");

  std::vector<YqString> names;
  for (auto it = nod->newIterator(); !it->done(); it->next()) names.push_back(it->name());
  EXPECT_EQ(names, (std::vector<YqString>{u"ACAD_LAYOUT", u"Zeta", u"图层Alpha"}));
  EXPECT_EQ(nod->numEntries(), 3u);

  YqDbObjectId removed;
  ASSERT_EQ(nod->remove(u"zeta", removed), Yqx::eOk);
  EXPECT_EQ(removed, zeta);
  EXPECT_FALSE(nod->has(u"Zeta"));
  EXPECT_FALSE(zeta.isErased());  // removing an entry does not erase its object
  EXPECT_EQ(nod->remove(u"zeta"), Yqx::eKeyNotFound);
  // The old name is found without regard to case. Renaming onto a name that is already used in
  // another case is refused with eDuplicateKey.
  ASSERT_EQ(nod->setName(u"图层ALPHA", u"Beta"), Yqx::eOk);
  EXPECT_TRUE(nod->has(u"beta"));
  EXPECT_EQ(nod->setName(u"beta", u"acad_layout"), Yqx::eDuplicateKey);
}

// Storing under "k" replaces the entry "K", gives the new object a different id and erases the
// object it replaces. The count stays at two, ACAD_LAYOUT and K.
TEST(DictionaryTest, SetAtReplacesAndErasesTheOwnedObject) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbDictionary> nod(db.namedObjectsDictionaryId(), YqDb::kForWrite);
  YqDbObjectId first = addXrecord(nod.get(), u"K");
  YqDbObjectId second = addXrecord(nod.get(), u"k");
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  YqDbObjectId found;
  nod->getAt(u"K", found);
  EXPECT_EQ(found, second);
  EXPECT_EQ(nod->numEntries(), 2u);
  YqDbXrecord rejected;
  // An empty key is refused before anything is added, so the object stays new and can safely live
  // on the stack.
  EXPECT_EQ(nod->setAt(u"", &rejected, found), Yqx::eInvalidInput);
  EXPECT_TRUE(rejected.isNewObject());
}

// A read-open dictionary refuses setAt with eNotOpenForWrite.
TEST(DictionaryTest, SetAtNeedsWriteOpenAndTypedGetAtChecksClass) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbDictionary> nod(db.namedObjectsDictionaryId(), YqDb::kForRead);
  YqDbXrecord x;
  YqDbObjectId id;
  EXPECT_EQ(nod->setAt(u"X", &x, id), Yqx::eNotOpenForWrite);
  YqDbDictionary* layouts = nullptr;
  // The typed getAt opens the entry itself, so the caller must close it. ACAD_LAYOUT holds a
  // dictionary, so asking for an xrecord under that name gives eNotThatKindOfClass.
  ASSERT_EQ(nod->getAt(u"acad_layout", layouts, YqDb::kForRead), Yqx::eOk);
  layouts->close();
  YqDbXrecord* wrong = nullptr;
  EXPECT_EQ(nod->getAt(u"ACAD_LAYOUT", wrong, YqDb::kForRead), Yqx::eNotThatKindOfClass);
}

// The extension dictionary can be created only once, and only for an object in a database. It is
// owned by the entity, lists the entity as a persistent reactor and treats its elements as hard.
TEST(DictionaryTest, ExtensionDictionaryIsOwnedByItsObject) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
  EXPECT_TRUE(e->extensionDictionary().isNull());
  ASSERT_EQ(e->createExtensionDictionary(), Yqx::eOk);
  EXPECT_EQ(e->createExtensionDictionary(), Yqx::eAlreadyInDb);
  YqDbObjectPointer<YqDbDictionary> ext(e->extensionDictionary(), YqDb::kForRead);
  ASSERT_TRUE(ext);
  EXPECT_EQ(ext->ownerId(), id);
  EXPECT_EQ(ext->persistentReactors(), std::vector<YqDbObjectId>{id});
  EXPECT_TRUE(ext->isTreatElementsAsHard());
  TestEntity loose;
  EXPECT_EQ(loose.createExtensionDictionary(), Yqx::eNotInDatabase);
}

// fieldOfText follows the entity's extension dictionary, then ACAD_FIELD, then TEXT, and returns
// null when any step is missing or the entity is null. The inner block ends the write-opens before
// the read-open below, and the new dictionary and field are closed by hand because no pointer
// object holds them.
TEST(DictionaryTest, FieldOfTextFollowsAcadFieldText) {
  YqDbDatabase db;
  YqDbObjectId id = addTestEntity(db, 1);
  YqDbObjectId fieldId;
  {
    YqDbObjectPointer<TestEntity> e(id, YqDb::kForWrite);
    EXPECT_TRUE(YqDbField::fieldOfText(e.get()).isNull());
    ASSERT_EQ(e->createExtensionDictionary(), Yqx::eOk);
    YqDbObjectPointer<YqDbDictionary> ext(e->extensionDictionary(), YqDb::kForWrite);
    auto* fields = new YqDbDictionary;
    YqDbObjectId fieldsId;
    ASSERT_EQ(ext->setAt(u"ACAD_FIELD", fields, fieldsId), Yqx::eOk);
    EXPECT_TRUE(YqDbField::fieldOfText(e.get()).isNull());  // no "TEXT" yet
    auto* field = new YqDbField;
    field->setFieldCode(u"Area %<\\_FldIdx 0>% m2");
    ASSERT_EQ(fields->setAt(u"TEXT", field, fieldId), Yqx::eOk);
    field->close();
    fields->close();
  }
  YqDbObjectPointer<TestEntity> e(id, YqDb::kForRead);
  ASSERT_EQ(YqDbField::fieldOfText(e.get()), fieldId);
  YqDbObjectPointer<YqDbField> f(fieldId, YqDb::kForRead);
  EXPECT_EQ(f->getFieldCode(), u"Area %<\\_FldIdx 0>% m2");
  EXPECT_TRUE(YqDbField::fieldOfText(nullptr).isNull());
}

// setFromRbChain keeps its own copy, so changing the source afterwards has no effect. rbChain
// hands out a fresh copy for the caller to free, and clone copies the data instead of sharing it.
TEST(DictionaryTest, XrecordKeepsACopyOfItsList) {
  YqDbXrecord x;
  YqResBufPtr list(yqutNewRb(1));
  list->value = YqString(u"text");
  list->rbnext = yqutNewRb(70);
  list->rbnext->value = int64_t{3};
  ASSERT_EQ(x.setFromRbChain(list.get()), Yqx::eOk);
  list->value = YqString(u"changed");
  YqResBuf* copy = nullptr;
  ASSERT_EQ(x.rbChain(copy), Yqx::eOk);
  YqResBufPtr owned(copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->asString(), u"text");
  ASSERT_NE(copy->rbnext, nullptr);
  EXPECT_EQ(copy->rbnext->asInt(), 3);
  std::unique_ptr<YqDbXrecord> c(x.clone());
  EXPECT_EQ(c->data()->asString(), u"text");
  EXPECT_NE(c->data(), x.data());
}

// Model is tab 0 and bound to model space, and Layout1 is tab 1 and bound to paper space. Each
// block record points back to its layout, so the link is checked in both directions.
TEST(DictionaryTest, DefaultLayoutsPointBothWays) {
  YqDbDatabase db;
  YqDbObjectPointer<YqDbDictionary> layouts(db.layoutDictionaryId(), YqDb::kForRead);
  ASSERT_TRUE(layouts);
  struct Expect {
    const char16_t* name;
    int tab;
    YqDbObjectId block;
  };
  for (const Expect& x : {Expect{u"Model", 0, db.modelSpaceId()}, Expect{u"Layout1", 1, db.paperSpaceId()}}) {
    YqDbLayout* layout = nullptr;
    ASSERT_EQ(layouts->getAt(x.name, layout, YqDb::kForRead), Yqx::eOk);
    EXPECT_EQ(layout->layoutName(), x.name);
    EXPECT_EQ(layout->tabOrder(), x.tab);
    EXPECT_EQ(layout->getBlockTableRecordId(), x.block);
    YqDbObjectPointer<YqDbBlockTableRecord> btr(x.block, YqDb::kForRead);
    EXPECT_TRUE(btr->isLayout());
    EXPECT_EQ(btr->getLayoutId(), layout->objectId());
    layout->close();
  }
}

}  // namespace
