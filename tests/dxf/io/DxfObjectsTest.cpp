// Objects reached through other objects: a FIELD through an MTEXT's
// extension dictionary, hyperlinks in extended data, an external-reference
// block, the named-objects dictionary. An edit of extended data rewrites
// only the extended data. A block's draw order table orders its entities
// and writes back only the pairs an edit changed.
#include <gtest/gtest.h>

#include "DxfIoTestUtil.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbField.h"
#include "YqDbHatch.h"
#include "YqDbMText.h"
#include "YqDbSortentsTable.h"
#include "YqDbText.h"

namespace yqdxf::iotest {
namespace {

TEST(DxfObjects, FieldOfAnMTextIsReachable) {
  auto db = load(readFile(fixture("all_entities_r2018.dxf")));
  ASSERT_TRUE(db);
  // Handle 0xCA is the fixture's MTEXT that carries a field.
  YqDbObjectPointer<YqDbMText> mtext(db->objectIdFromHandle(YqDbHandle(0xCA)), YqDb::kForRead);
  ASSERT_TRUE(mtext);
  const YqDbObjectId fieldId = YqDbField::fieldOfText(mtext.get());
  YqDbObjectPointer<YqDbField> field(fieldId, YqDb::kForRead);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->evaluatorId(), u"_text");
  // The outer field's code must contain an index placeholder and the field exactly one child,
  // whose evaluator and cached value text are then compared.
  EXPECT_NE(field->getFieldCode().find(u"%<\\_FldIdx 0>%"), YqString::npos);
  ASSERT_EQ(field->childCount(), 1);
  YqDbObjectPointer<YqDbField> child(field->getChild(0), YqDb::kForRead);
  ASSERT_TRUE(child);
  EXPECT_EQ(child->evaluatorId(), u"AcVar");
  EXPECT_EQ(child->valueText(), u"1/15/2024");
}

TEST(DxfObjects, NamedObjectsAndLayoutDictionaries) {
  auto db = load(readFile(fixture("all_entities_r2018.dxf")));
  ASSERT_TRUE(db);
  YqDbObjectPointer<YqDbDictionary> nod(db->namedObjectsDictionaryId(), YqDb::kForRead);
  ASSERT_TRUE(nod);
  EXPECT_TRUE(nod->has(u"ACAD_LAYOUT"));
  EXPECT_TRUE(nod->has(u"ACAD_GROUP"));
  YqDbObjectPointer<YqDbDictionary> layouts(db->layoutDictionaryId(), YqDb::kForRead);
  ASSERT_TRUE(layouts);
  EXPECT_TRUE(layouts->has(u"Model"));
  // Dictionary keys are decoded names, so the Chinese layout name is found by its UTF-16 key.
  EXPECT_TRUE(layouts->has(u"布局1"));
}

TEST(DxfObjects, ExternalReferenceBlockKeepsFlagsAndPath) {
  auto db = load(readFile(fixture("all_entities_r2018.dxf")));
  ASSERT_TRUE(db);
  YqDbObjectPointer<YqDbBlockTable> blocks(db->blockTableId(), YqDb::kForRead);
  YqDbObjectId id;
  ASSERT_EQ(blocks->getAt(u"底图XREF", id), Yqx::eOk);
  YqDbObjectPointer<YqDbBlockTableRecord> xref(id, YqDb::kForRead);
  ASSERT_TRUE(xref);
  EXPECT_TRUE(xref->isFromExternalReference());
  // Masking and comparing with 20 needs both bits: a record with only bit 4 gives 4, not 20.
  EXPECT_EQ(xref->flags() & (4 | 16), 4 | 16);
  EXPECT_EQ(xref->pathName(), u"xref/底图.dwg");
}

TEST(DxfObjects, HyperlinkEditRewritesOnlyTheExtendedData) {
  const std::string original = readFile(fixture("binary_r2018.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  YqDbObjectId linked;
  // The text with a hyperlink is found by scanning model space; if several had one, the last would
  // be taken.
  for (YqDbObjectId id : entitiesOf(*db, db->modelSpaceId())) {
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForRead);
    if (text && YqDbEntityHyperlinkPE::count(text.get()) > 0) linked = id;
  }
  ASSERT_FALSE(linked.isNull());
  {
    YqDbObjectPointer<YqDbText> text(linked, YqDb::kForWrite);
    std::vector<YqDbHyperlink> links;
    ASSERT_EQ(YqDbEntityHyperlinkPE::getHyperlinkCollection(text.get(), links), Yqx::eOk);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0].name, u"https://example.com/二进制");
    EXPECT_EQ(links[0].description, u"二进制链接");
    EXPECT_EQ(links[0].subLocation, u"第2页");
    // Only the name changes; description and sub-location must come back unchanged.
    links[0].name = u"https://example.com/改了";
    ASSERT_EQ(YqDbEntityHyperlinkPE::setHyperlinkCollection(text.get(), links), Yqx::eOk);
  }
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbText> text(again->objectIdFromHandle(linked.handle()), YqDb::kForRead);
  ASSERT_TRUE(text);
  std::vector<YqDbHyperlink> links;
  ASSERT_EQ(YqDbEntityHyperlinkPE::getHyperlinkCollection(text.get(), links), Yqx::eOk);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].name, u"https://example.com/改了");
  EXPECT_EQ(links[0].description, u"二进制链接");
  // Only tags of the extended data differ.
  const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
  // At least one added tag proves the edit reached the file.
  ASSERT_FALSE(d.added.empty());
  // Group codes of 1000 and above are extended data, so every added or removed tag must have one.
  for (const TagText& t : d.added) EXPECT_GE(t.code, 1000) << t.code << " " << t.value;
  for (const TagText& t : d.removed) EXPECT_GE(t.code, 1000) << t.code << " " << t.value;
}

// The colour of each entity of a block record in draw order.
std::vector<int> coloursInDrawOrder(const YqDbDatabase& db, YqDbObjectId block) {
  YqDbObjectPointer<YqDbBlockTableRecord> btr(block, YqDb::kForRead);
  std::vector<int> out;
  // A block record that does not open gives an empty list; only hatches add a colour.
  if (!btr) return out;
  for (YqDbObjectId id : btr->entityIdsInDrawOrder()) {
    YqDbObjectPointer<YqDbHatch> h(id, YqDb::kForRead);
    if (h) out.push_back(h->colorIndex());
  }
  return out;
}

TEST(DxfObjects, ADrawOrderTableOrdersItsBlockAndAnEditWritesOnlyItsPairs) {
  const std::string original = readFile(fixture("draw_order.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  YqDbObjectId pair;
  {
    YqDbObjectPointer<YqDbBlockTable> blocks(db->blockTableId(), YqDb::kForRead);
    ASSERT_EQ(blocks->getAt(u"PAIR", pair), Yqx::eOk);
  }
  // In the file red then green, blue then yellow; drawn the other way round.
  EXPECT_EQ(coloursInDrawOrder(*db, db->modelSpaceId()), (std::vector<int>{3, 1}));
  EXPECT_EQ(coloursInDrawOrder(*db, pair), (std::vector<int>{2, 5}));
  // An unedited drawing, draw order table included, saves to exactly the bytes it was read from.
  EXPECT_EQ(save(*db), original);

  // Swap the model space's sort handles: red first again.
  YqDbObjectId tableId;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(db->modelSpaceId(), YqDb::kForRead);
    // The sort table is found under ACAD_SORTENTS in the model space's extension dictionary.
    YqDbObjectPointer<YqDbDictionary> dict(ms->extensionDictionary(), YqDb::kForRead);
    ASSERT_TRUE(dict);
    ASSERT_EQ(dict->getAt(u"ACAD_SORTENTS", tableId), Yqx::eOk);
  }
  {
    YqDbObjectPointer<YqDbSortentsTable> table(tableId, YqDb::kForWrite);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->blockId(), db->modelSpaceId());
    std::vector<YqDbSortentsTable::Entry> entries = table->entries();
    ASSERT_EQ(entries.size(), 2u);
    // Each entry is a pair; swapping the second members exchanges the sort handles of the two
    // entities.
    std::swap(entries[0].second, entries[1].second);
    ASSERT_EQ(table->setEntries(entries), Yqx::eOk);
  }
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  // After the swap red (1) draws before green (3) again.
  EXPECT_EQ(coloursInDrawOrder(*again, again->modelSpaceId()), (std::vector<int>{1, 3}));
  const TagDiff d = diffTags(tagsOf(original), tagsOf(saved));
  // Only the table's pairs differ.
  ASSERT_FALSE(d.added.empty());
  // In a SORTENTSTABLE, 331 names an entity and 5 its sort handle, so no other code may differ.
  for (const std::vector<TagText>* side : {&d.added, &d.removed})
    for (const TagText& t : *side) EXPECT_TRUE(t.code == 5 || t.code == 331) << t.code << " " << t.value;
}

}  // namespace
}  // namespace yqdxf::iotest
