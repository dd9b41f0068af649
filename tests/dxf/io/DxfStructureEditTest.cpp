// Edits beyond texts: layer states, new table records, new entities in
// paper-space layouts and blocks, new block references with attributes,
// erased block definitions. Each saves, reloads and reads back as made.
#include <gtest/gtest.h>

#include "DxfIoTestUtil.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbLine.h"
#include "YqDbText.h"
#include "YqTestDrawing.h"
#include "DxfWriter.h"

namespace yqdxf::iotest {
namespace {

// Gets a layer's id by name from the layer table. If the table cannot be opened or the name is not
// found, the returned id stays default-constructed, so callers assert on the pointer they open
// from it.
YqDbObjectId layerNamed(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbLayerTable> layers(db.layerTableId(), YqDb::kForRead);
  YqDbObjectId id;
  if (layers) layers->getAt(name, id);
  return id;
}

// Looks up a block by name from the block table, the same way layerNamed looks up layers. The
// lookup is used both to insert references to a block and to erase one.
YqDbObjectId blockNamed(const YqDbDatabase& db, YqStringView name) {
  YqDbObjectPointer<YqDbBlockTable> blocks(db.blockTableId(), YqDb::kForRead);
  YqDbObjectId id;
  if (blocks) blocks->getAt(name, id);
  return id;
}

// The LAYER records of a saved file, name -> (62, 70).
std::map<std::string, std::pair<int, int>> layerRecords(const std::string& bytes) {
  const Scan scan = scanFile(bytes);
  std::map<std::string, std::pair<int, int>> out;
  for (const auto& [name, flags] : scan.layerFlags) out[name] = {scan.layerColor.at(name), flags};
  return out;
}

TEST(DxfStructureEdit, LayerStatesAndNewLayersAreWritten) {
  const std::string original = readFile(fixture("layouts_and_layers.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  {
    YqDbObjectPointer<YqDbLayerTableRecord> text(layerNamed(*db, u"文字"), YqDb::kForWrite);
    ASSERT_TRUE(text);
    // In DXF, a layer that is off is written with its color negated, and frozen is bit 1 of group
    // 70. This is why the checks below expect -color and flags | 1.
    text->setIsOff(true);
    text->setIsFrozen(true);
    YqDbObjectPointer<YqDbLayerTableRecord> locked(layerNamed(*db, u"锁定层"), YqDb::kForWrite);
    ASSERT_TRUE(locked);
    // Locked is bit 4 of group 70, so unlocking must clear exactly that bit and leave the other
    // flags alone.
    locked->setIsLocked(false);
    YqDbObjectPointer<YqDbLayerTableRecord> added(
        yqtest::addLayer(*db, u"新图层", {.locked = true}), YqDb::kForWrite);
    ASSERT_TRUE(added);
    added->setColor(YqCmColor::byAci(3));
  }
  // The write-opened pointers close at the brace above, before the save. The last test shows that
  // a save with an object still open for write fails.
  const std::string saved = save(*db);
  const auto before = layerRecords(original);
  const auto after = layerRecords(saved);
  EXPECT_EQ(after.at("文字").first, -before.at("文字").first);
  EXPECT_EQ(after.at("文字").second, before.at("文字").second | 1);
  EXPECT_EQ(after.at("锁定层").second, before.at("锁定层").second & ~4);
  // The new layer should be written with color 3 and only the locked bit, so the pair is (3, 4).
  EXPECT_EQ(after.at("新图层"), std::make_pair(3, 4));
  // Every layer that was not edited must keep both its color and its flags byte for byte.
  for (const auto& [name, rec] : before)
    if (name != "文字" && name != "锁定层") {
      EXPECT_EQ(after.at(name), rec) << name;
    }
  // Reloading checks the states through the API, not only through the raw group values.
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbLayerTableRecord> text(layerNamed(*again, u"文字"), YqDb::kForRead);
  ASSERT_TRUE(text);
  EXPECT_TRUE(text->isOff());
  EXPECT_TRUE(text->isFrozen());
  YqDbObjectPointer<YqDbLayerTableRecord> added(layerNamed(*again, u"新图层"), YqDb::kForRead);
  ASSERT_TRUE(added);
  EXPECT_TRUE(added->isLocked());
  EXPECT_EQ(added->color().colorIndex(), 3);
}

TEST(DxfStructureEdit, NewEntitiesLandInTheirLayouts) {
  const std::string original = readFile(fixture("layouts_and_layers.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  // A TEXT in each layout's block.
  std::map<std::string, YqDbObjectId> added;
  // Walks every object, but only layouts open as YqDbLayout; everything else gives an empty
  // pointer and is skipped.
  for (YqDbObjectId id : db->objectIds()) {
    YqDbObjectPointer<YqDbLayout> layout(id, YqDb::kForRead);
    if (!layout) continue;
    // The label carries the layout name, so each label is distinct and can serve as the map key.
    const YqString label = u"加在 " + layout->layoutName();
    const YqDbObjectId tid = yqtest::append(
        layout->getBlockTableRecordId(), new YqDbText(YqGePoint3d(1, 1, 0), label, YqDbObjectId(), 2.0));
    ASSERT_FALSE(tid.isNull());
    added[yq::toUtf8(label)] = tid;
  }
  // The fixture is expected to hold three layouts. Two layouts with the same name would collapse
  // into one key and fail this count.
  ASSERT_EQ(added.size(), 3u);
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  for (const auto& [label, id] : added) {
    // Ids differ between databases, so the new text is found in the reloaded drawing by its
    // handle.
    YqDbObjectPointer<YqDbText> text(again->objectIdFromHandle(id.handle()), YqDb::kForRead);
    ASSERT_TRUE(text) << label;
    EXPECT_EQ(yq::toUtf8(text->textStringConst()), label);
    // Same owner block as in the edited drawing.
    YqDbObjectPointer<YqDbText> was(id, YqDb::kForRead);
    EXPECT_EQ(text->ownerId().handle(), was->ownerId().handle()) << label;
    YqDbObjectPointer<YqDbBlockTableRecord> owner(text->ownerId(), YqDb::kForRead);
    ASSERT_TRUE(owner);
    const auto ids = owner->entityIds();
    // The owner block must also list the text among its entities, not merely be named as its
    // owner.
    EXPECT_NE(std::find(ids.begin(), ids.end(), text->objectId()), ids.end());
  }
}

TEST(DxfStructureEdit, NewBlockReferenceWithAttributes) {
  const std::string original = readFile(fixture("chinese_r2018_utf8.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  const YqDbObjectId block = blockNamed(*db, u"房间标签");
  ASSERT_FALSE(block.isNull());
  const YqDbObjectId refId = yqtest::addInsert(db->modelSpaceId(), block, YqGePoint3d(100, 200, 0));
  ASSERT_FALSE(refId.isNull());
  // The two attributes sit above and below the insertion point (100, 200).
  ASSERT_FALSE(yqtest::appendAttribute(
                   refId, new YqDbAttribute(YqGePoint3d(100, 210, 0), u"书房", u"名称"))
                   .isNull());
  ASSERT_FALSE(yqtest::appendAttribute(
                   refId, new YqDbAttribute(YqGePoint3d(100, 190, 0), u"9.5", u"面积"))
                   .isNull());
  const std::string saved = save(*db);
  auto again = load(saved);
  ASSERT_TRUE(again);
  YqDbObjectPointer<YqDbBlockReference> ref(again->objectIdFromHandle(refId.handle()), YqDb::kForRead);
  ASSERT_TRUE(ref);
  // After reloading, the reference must still point at the same block definition, by handle.
  EXPECT_EQ(ref->blockTableRecord().handle(), block.handle());
  ASSERT_EQ(ref->attributeIds().size(), 2u);
  // Attributes read back in the order they were appended, so the first one is 书房/名称.
  YqDbObjectPointer<YqDbAttribute> first(ref->attributeIds()[0], YqDb::kForRead);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->textStringConst(), u"书房");
  EXPECT_EQ(first->tagConst(), u"名称");
}

TEST(DxfStructureEdit, ErasedBlockDefinitionGoesWhole) {
  const std::string original = readFile(fixture("chinese_r2018_utf8.dxf"));
  auto db = load(original);
  ASSERT_TRUE(db);
  // A new block, then one read from the file, erased with its references.
  YqDbObjectId erased = blockNamed(*db, u"房间标签");
  ASSERT_FALSE(erased.isNull());
  // Every reference to the block is erased before the definition itself, so no surviving INSERT
  // names it.
  for (YqDbObjectId id : allEntities(*db)) {
    YqDbObjectPointer<YqDbBlockReference> ref(id, YqDb::kForWrite);
    if (ref && ref->blockTableRecord() == erased) ref->erase();
  }
  {
    YqDbObjectPointer<YqDbBlockTableRecord> btr(erased, YqDb::kForWrite);
    ASSERT_TRUE(btr);
    ASSERT_EQ(btr->erase(), Yqx::eOk);
  }
  const YqDbObjectId newBlock = yqtest::addBlock(*db, u"新块");
  ASSERT_FALSE(newBlock.isNull());
  ASSERT_FALSE(
      yqtest::append(newBlock, new YqDbLine(YqGePoint3d(0, 0, 0), YqGePoint3d(1, 0, 0))).isNull());
  const std::string saved = save(*db);
  const Scan scan = scanFile(saved);
  EXPECT_EQ(std::count(scan.blockRecords.begin(), scan.blockRecords.end(), "房间标签"), 0);
  EXPECT_EQ(std::count(scan.blockRecords.begin(), scan.blockRecords.end(), "新块"), 1);
  // The name must appear nowhere in the saved bytes: not in a BLOCK_RECORD, a BLOCK or an INSERT.
  EXPECT_EQ(saved.find("房间标签"), std::string::npos);
  // No ATTDEF may be left in the saved file once the erased block is gone.
  EXPECT_EQ(scan.entityCounts.count("ATTDEF"), 0u);
  auto again = load(saved);
  ASSERT_TRUE(again);
  const YqDbObjectId block = blockNamed(*again, u"新块");
  ASSERT_FALSE(block.isNull());
  // The new block keeps the handle it was given before the save.
  EXPECT_EQ(block.handle(), newBlock.handle());
  const auto ids = entitiesOf(*again, block);
  ASSERT_EQ(ids.size(), 1u);
  YqDbObjectPointer<YqDbLine> line(ids[0], YqDb::kForRead);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->endPoint(), YqGePoint3d(1, 0, 0));
}

}  // namespace
}  // namespace yqdxf::iotest

namespace yqdxf::iotest {
namespace {

TEST(DxfStructureEdit, SavingWhileAnObjectIsOpenForWriteFails) {
  auto db = load(readFile(fixture("crlf_r2018.dxf")));
  ASSERT_TRUE(db);
  const auto ids = entitiesOf(*db, db->modelSpaceId());
  ASSERT_FALSE(ids.empty());
  // This pointer stays open for write for the whole call to writeDxfBuffer.
  YqDbObjectPointer<YqDbEntity> open(ids.front(), YqDb::kForWrite);
  ASSERT_TRUE(open);
  std::string out, err;
  EXPECT_EQ(writeDxfBuffer(*db, out, &err), Yqx::eWasOpenForWrite);
  // The error text has to name the handle of the object left open.
  EXPECT_NE(err.find(ids.front().handle().toString()), std::string::npos) << err;
}

}  // namespace
}  // namespace yqdxf::iotest
