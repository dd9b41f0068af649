/*
 * Builds selection test drawings in an in-memory database it owns: layers, linetypes, blocks and
 * paper layouts become table or dictionary records, and entities or attributes are appended under
 * a test label. Each step opens its container for write, hands the new object over, then closes
 * object and container again. Labels map to ids in m_ids, while m_order keeps the order added for
 * firstStillOpen. Failures are reported through gtest expectations and the builder carries on.
 */
#include "SelectionTestDrawing.h"

#include <gtest/gtest.h>

#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbLinetypeTable.h"
#include "YqDbLinetypeTableRecord.h"

// Chains one buffer per item in the given order and hands the head to YqResBufPtr; an empty list
// gives a null pointer.
YqResBufPtr rbList(std::initializer_list<RbItem> items) {
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  for (const RbItem& item : items) {
    YqResBuf* rb = yqutNewRb(item.code);
    rb->value = item.value;
    *tail = rb;
    tail = &rb->rbnext;
  }
  return YqResBufPtr(head);
}

SelectionTestDrawing::SelectionTestDrawing() : m_db(std::make_unique<YqDbDatabase>()) {}

namespace {
// Opens the table for write, adds the record and closes both; a failed add only records a failed
// expectation and the record and table are still closed.
template <class Record>
YqDbObjectId addRecord(YqDbObjectId tableId, Record* record) {
  YqDbSymbolTable* table = nullptr;
  EXPECT_EQ(yqdbOpenObject(table, tableId, YqDb::kForWrite), Yqx::eOk);
  YqDbObjectId id;
  EXPECT_EQ(table->add(id, record), Yqx::eOk);
  record->close();
  table->close();
  return id;
}
}  // namespace

YqDbObjectId SelectionTestDrawing::addLayer(std::u16string_view name) {
  auto* layer = new YqDbLayerTableRecord;
  layer->setName(name);
  return addRecord(m_db->layerTableId(), layer);
}

YqDbObjectId SelectionTestDrawing::addLinetype(std::u16string_view name) {
  auto* ltype = new YqDbLinetypeTableRecord;
  ltype->setName(name);
  return addRecord(m_db->linetypeTableId(), ltype);
}

YqDbObjectId SelectionTestDrawing::addBlock(std::u16string_view name) {
  auto* block = new YqDbBlockTableRecord;
  block->setName(name);
  return addRecord(m_db->blockTableId(), block);
}

// A layout is a block named *Paper_Space plus the tab order, e.g. tab 2 gives *Paper_Space2, and a
// dictionary entry keyed by the layout name. The block and the layout point at each other, so the
// block is reopened after the layout exists to store its layout id.
YqDbObjectId SelectionTestDrawing::addLayout(std::u16string_view name, int tabOrder) {
  // A UTF-8 copy of the name, used only in failure messages.
  const std::string n = yq::toUtf8(name);
  auto* block = new YqDbBlockTableRecord;
  block->setName(u"*Paper_Space" + yq::fromUtf8(std::to_string(tabOrder)));
  const YqDbObjectId blockId = addRecord(m_db->blockTableId(), block);

  YqDbDictionary* dict = nullptr;
  EXPECT_EQ(yqdbOpenObject(dict, m_db->layoutDictionaryId(), YqDb::kForWrite), Yqx::eOk) << n;
  auto* layout = new YqDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(blockId);
  YqDbObjectId layoutId;
  EXPECT_EQ(dict->setAt(name, layout, layoutId), Yqx::eOk) << n;
  layout->close();
  dict->close();

  YqDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(yqdbOpenObject(record, blockId, YqDb::kForWrite), Yqx::eOk) << n;
  record->setLayoutId(layoutId);
  record->close();
  return blockId;
}

YqDbObjectId SelectionTestDrawing::add(const std::string& label, YqDbEntity* ent,
                                       YqDbObjectId block, std::u16string_view layer) {
  YqDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(yqdbOpenObject(record, block, YqDb::kForWrite), Yqx::eOk) << label;
  YqDbObjectId id;
  EXPECT_EQ(record->appendYqDbEntity(id, ent), Yqx::eOk) << label;
  // An empty layer keeps whatever layer the entity already had.
  if (!layer.empty()) {
    EXPECT_EQ(ent->setLayer(layer), Yqx::eOk) << label;
  }
  ent->close();
  record->close();
  // A reused label overwrites its id in m_ids but is appended to m_order a second time.
  m_ids[label] = id;
  m_order.push_back(label);
  return id;
}

YqDbObjectId SelectionTestDrawing::addAttribute(const std::string& label, YqDbObjectId ref,
                                                YqDbAttribute* attr) {
  YqDbBlockReference* reference = nullptr;
  EXPECT_EQ(yqdbOpenObject(reference, ref, YqDb::kForWrite), Yqx::eOk) << label;
  YqDbObjectId id;
  EXPECT_EQ(reference->appendAttribute(id, attr), Yqx::eOk) << label;
  attr->close();
  reference->close();
  m_ids[label] = id;
  m_order.push_back(label);
  return id;
}

void SelectionTestDrawing::erase(YqDbObjectId id) {
  YqDbObject* obj = nullptr;
  // ASSERT_EQ returns from this function when the open fails, so obj is not used after a failed
  // open.
  ASSERT_EQ(yqdbOpenObject(obj, id, YqDb::kForWrite), Yqx::eOk);
  EXPECT_EQ(obj->erase(), Yqx::eOk);
  obj->close();
}

YqDbObjectId SelectionTestDrawing::id(const std::string& label) const {
  auto it = m_ids.find(label);
  // An unknown label fails the test but still returns a default id so the caller can go on.
  EXPECT_NE(it, m_ids.end()) << label;
  return it == m_ids.end() ? YqDbObjectId() : it->second;
}

// Reverse lookup by scanning m_ids: ids of labels a and b and one unknown id give "a b ?"; when
// several labels share an id, the last one met in iteration order wins.
std::string SelectionTestDrawing::labels(const std::vector<YqDbObjectId>& ids) const {
  std::string out;
  for (YqDbObjectId id : ids) {
    std::string label = "?";
    for (const auto& [name, known] : m_ids)
      if (known == id) label = name;
    out += (out.empty() ? "" : " ") + label;
  }
  return out;
}

// Checks labels in the order they were added and returns the first whose object cannot be opened
// for write, or an empty string when every one opens; each successful open is closed at once.
std::string SelectionTestDrawing::firstStillOpen() const {
  for (const std::string& label : m_order) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, m_ids.at(label), YqDb::kForWrite, true) != Yqx::eOk) return label;
    obj->close();
  }
  return {};
}
