/*
 * Builds test databases with free helpers for layers, linetypes, blocks, layouts, texts, inserts
 * and attributes. Each helper opens the owner for write, adds the new object and closes it.
 * Failures are reported through gtest expectations, and the helper returns a null id instead of
 * stopping. YqTestDrawing owns a database and files each entity it adds under a label, so tests
 * can look objects up by label, print their handles or labels, and find the first labelled object
 * that still cannot be opened for write.
 */
#include "YqTestDrawing.h"

#include <gtest/gtest.h>

#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbLinetypeTableRecord.h"
#include "YqDbSymbolTable.h"
#include "YqDbText.h"

namespace yqtest {

namespace {

// Adds record (named already) to the symbol table tableId.
YqDbObjectId addRecord(YqDbObjectId tableId, YqDbSymbolTableRecord* record) {
  YqDbObjectPointer<YqDbSymbolTable> table(tableId, YqDb::kForWrite);
  EXPECT_TRUE(table) << "symbol table " << tableId.handle().toString();
  YqDbObjectId id;
  // If the table cannot be opened, the status is eNullObjectPointer, and the same cleanup runs as
  // for a failed add.
  const Yqx::ErrorStatus es = table ? table->add(id, record) : Yqx::eNullObjectPointer;
  EXPECT_EQ(es, Yqx::eOk) << yq::toUtf8(record->getName());
  // A failed expectation does not stop the test, so the record, which the table never took, is
  // deleted here and a null id is returned.
  if (es != Yqx::eOk) {
    delete record;
    return {};
  }
  // Once the record is added, the table holds it, so it is only closed here, not deleted.
  record->close();
  return id;
}

// Appends ent to block and sets its layer by setLayer, then closes it.
template <class SetLayer>
YqDbObjectId appendWith(YqDbObjectId blockId, YqDbEntity* ent, SetLayer setLayer) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForWrite);
  EXPECT_TRUE(block) << "block " << blockId.handle().toString();
  YqDbObjectId id;
  const Yqx::ErrorStatus es = block ? block->appendYqDbEntity(id, ent) : Yqx::eNullObjectPointer;
  EXPECT_EQ(es, Yqx::eOk);
  if (es != Yqx::eOk) {
    delete ent;
    return {};
  }
  // The layer is set while the appended entity is still open, and only then is the entity closed.
  setLayer(*ent);
  ent->close();
  return id;
}

}  // namespace

YqDbObjectId addLayer(YqDbDatabase& db, YqStringView name, LayerState state) {
  auto* layer = new YqDbLayerTableRecord;
  EXPECT_EQ(layer->setName(name), Yqx::eOk);
  layer->setIsOff(state.off);
  layer->setIsFrozen(state.frozen);
  layer->setIsLocked(state.locked);
  return addRecord(db.layerTableId(), layer);
}

YqDbObjectId addLinetype(YqDbDatabase& db, YqStringView name) {
  auto* linetype = new YqDbLinetypeTableRecord;
  EXPECT_EQ(linetype->setName(name), Yqx::eOk);
  return addRecord(db.linetypeTableId(), linetype);
}

YqDbObjectId addBlock(YqDbDatabase& db, YqStringView name, const YqGePoint3d& origin, int flags) {
  auto* block = new YqDbBlockTableRecord;
  EXPECT_EQ(block->setName(name), Yqx::eOk);
  EXPECT_EQ(block->setOrigin(origin), Yqx::eOk);
  EXPECT_EQ(block->setFlags(flags), Yqx::eOk);
  return addRecord(db.blockTableId(), block);
}

YqDbObjectId addLayout(YqDbDatabase& db, YqStringView name, int tabOrder) {
  YqString blockName = u"*Paper_Space";
  // The block name carries the tab order: tab order 2 gives *Paper_Space2.
  blockName += yq::fromUtf8(std::to_string(tabOrder));
  const YqDbObjectId blockId = addBlock(db, blockName);
  if (blockId.isNull()) return {};

  YqDbObjectPointer<YqDbDictionary> dict(db.layoutDictionaryId(), YqDb::kForWrite);
  EXPECT_TRUE(dict) << "layout dictionary";
  if (!dict) return {};
  auto* layout = new YqDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  // The layout points at its block here; the block is pointed back at the layout below, once the
  // layout has an id.
  layout->setBlockTableRecordId(blockId);
  YqDbObjectId layoutId;
  const Yqx::ErrorStatus es = dict->setAt(name, layout, layoutId);
  EXPECT_EQ(es, Yqx::eOk) << yq::toUtf8(name);
  if (es != Yqx::eOk) {
    delete layout;
    return {};
  }
  layout->close();

  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForWrite);
  EXPECT_TRUE(block) << yq::toUtf8(name);
  if (block) {
    EXPECT_EQ(block->setLayoutId(layoutId), Yqx::eOk);
  }
  // The layout's block is returned rather than the layout, so callers can append entities to it
  // directly.
  return blockId;
}

YqDbObjectId append(YqDbObjectId block, YqDbEntity* ent, YqDbObjectId layer) {
  return appendWith(block, ent, [&](YqDbEntity& e) {
    // A null layer id leaves the entity on the layer it was created with.
    if (!layer.isNull()) {
      EXPECT_EQ(e.setLayer(layer), Yqx::eOk);
    }
  });
}

YqDbObjectId append(YqDbObjectId block, YqDbEntity* ent, YqStringView layerName) {
  return appendWith(block, ent, [&](YqDbEntity& e) {
    // An empty name likewise leaves the layer unset.
    if (!layerName.empty()) {
      EXPECT_EQ(e.setLayer(layerName), Yqx::eOk) << yq::toUtf8(layerName);
    }
  });
}

YqDbObjectId addText(YqDbObjectId block, YqStringView text, YqDbObjectId layer,
                     const YqGePoint3d& at) {
  return append(block, new YqDbText(at, text), layer);
}

YqDbObjectId addInsert(YqDbObjectId into, YqDbObjectId blockDef, const YqGePoint3d& at,
                       double rotation, const YqGeScale3d& scale, YqDbObjectId layer) {
  auto* ref = new YqDbBlockReference(at, blockDef);
  ref->setRotation(rotation);
  ref->setScaleFactors(scale);
  return append(into, ref, layer);
}

YqDbObjectId appendAttribute(YqDbObjectId refId, YqDbAttribute* attr) {
  YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForWrite);
  EXPECT_TRUE(ref) << "block reference " << refId.handle().toString();
  YqDbObjectId id;
  const Yqx::ErrorStatus es = ref ? ref->appendAttribute(id, attr) : Yqx::eNullObjectPointer;
  EXPECT_EQ(es, Yqx::eOk);
  if (es != Yqx::eOk) {
    delete attr;
    return {};
  }
  attr->close();
  return id;
}

YqDbObjectId addAttribute(YqDbObjectId refId, YqStringView tag, YqStringView text,
                          bool invisible) {
  YqGePoint3d at;
  {
    YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForRead);
    EXPECT_TRUE(ref) << "block reference " << refId.handle().toString();
    if (!ref) return {};
    at = ref->position();
  }
  // The attribute is placed at the reference's insertion point.
  auto* attr = new YqDbAttribute(at, text, tag);
  attr->setInvisible(invisible);
  return appendAttribute(refId, attr);
}

void erase(YqDbObjectId id, bool erasing) {
  YqDbObjectPointer<YqDbObject> obj(id, YqDb::kForWrite, true);
  EXPECT_TRUE(obj) << "object " << id.handle().toString();
  if (obj) {
    // erasing is passed straight to the object's erase.
    EXPECT_EQ(obj->erase(erasing), Yqx::eOk);
  }
}

// ---- YqTestDrawing ----------------------------------------------------------

YqTestDrawing::YqTestDrawing()
    : m_owned(std::make_unique<YqDbDatabase>()),
      m_db(m_owned.get()),
      m_paper(m_db->paperSpaceId()) {}

YqTestDrawing::~YqTestDrawing() = default;

YqDbObjectId YqTestDrawing::model() const { return m_db->modelSpaceId(); }

YqDbObjectId YqTestDrawing::add(const std::string& label, YqDbEntity* ent, YqDbObjectId block,
                                YqStringView layer) {
  // SCOPED_TRACE tags any expectation that fails inside append with this label.
  SCOPED_TRACE(label);
  return file(label, append(block, ent, layer));
}

YqDbObjectId YqTestDrawing::addAttribute(const std::string& label, YqDbObjectId ref,
                                         YqDbAttribute* attr) {
  SCOPED_TRACE(label);
  return file(label, appendAttribute(ref, attr));
}

YqDbObjectId YqTestDrawing::file(const std::string& label, YqDbObjectId id) {
  // A repeated label maps to the newest id, while m_order keeps an entry for each filing.
  m_ids[label] = id;
  m_order.push_back(label);
  return id;
}

YqDbObjectId YqTestDrawing::id(const std::string& label) const {
  auto it = m_ids.find(label);
  EXPECT_NE(it, m_ids.end()) << label;
  // An unknown label fails an expectation and yields a null id.
  return it == m_ids.end() ? YqDbObjectId() : it->second;
}

std::string YqTestDrawing::handle(const std::string& label) const {
  std::string text = "#";
  text += id(label).handle().toString();
  return text;
}

std::string YqTestDrawing::labels(const std::vector<YqDbObjectId>& ids) const {
  std::string out;
  for (YqDbObjectId id : ids) {
    std::string label = "?";
    // Ids with no label print as "?"; when several labels share an id, the last one met in m_ids
    // wins.
    for (const auto& [name, known] : m_ids)
      if (known == id) label = name;
    out += (out.empty() ? "" : " ") + label;
  }
  return out;
}

std::string YqTestDrawing::firstStillOpen() const {
  for (const std::string& label : m_order) {
    YqDbObject* obj = nullptr;
    // Objects are tried in filing order, and the label of the first one that cannot be opened for
    // write is returned; each one that does open is closed again.
    if (yqdbOpenObject(obj, m_ids.at(label), YqDb::kForWrite, true) != Yqx::eOk) return label;
    obj->close();
  }
  return {};
}

std::unique_ptr<YqDbDatabase> YqTestDrawing::release() {
  EXPECT_TRUE(m_owned) << "released twice";
  // After release, m_db still points at the database, which the caller now owns; a second call
  // fails an expectation and returns null.
  return std::move(m_owned);
}

}  // namespace yqtest
