#include "EditorDrawing.h"

#include <gtest/gtest.h>

#include "YqApDocManager.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbLayout.h"
#include "YqDbSymbolTable.h"
#include "YqDbViewport.h"

EditorDrawing::EditorDrawing()
    : m_owned(std::make_unique<YqDbDatabase>()),
      m_db(m_owned.get()),
      m_paper(m_db->paperSpaceId()) {}

EditorDrawing::~EditorDrawing() = default;

namespace {
YqDbObjectId addRecord(YqDbObjectId tableId, YqDbSymbolTableRecord* record) {
  YqDbSymbolTable* table = nullptr;
  EXPECT_EQ(yqdbOpenObject(table, tableId, YqDb::kForWrite), Yqx::eOk);
  YqDbObjectId id;
  if (!table) return id;
  EXPECT_EQ(table->add(id, record), Yqx::eOk);
  record->close();
  table->close();
  return id;
}
}  // namespace

YqDbObjectId EditorDrawing::addLayer(std::u16string_view name) {
  auto* layer = new YqDbLayerTableRecord;
  layer->setName(name);
  return addRecord(m_db->layerTableId(), layer);
}

YqDbObjectId EditorDrawing::addBlock(std::u16string_view name, const YqGePoint3d& origin) {
  auto* block = new YqDbBlockTableRecord;
  block->setName(name);
  block->setOrigin(origin);
  return addRecord(m_db->blockTableId(), block);
}

YqDbObjectId EditorDrawing::addLayout(std::u16string_view name, int tabOrder) {
  auto* block = new YqDbBlockTableRecord;
  block->setName(u"*Paper_Space" + yq::fromUtf8(std::to_string(tabOrder)));
  const YqDbObjectId blockId = addRecord(m_db->blockTableId(), block);

  YqDbDictionary* dict = nullptr;
  EXPECT_EQ(yqdbOpenObject(dict, m_db->layoutDictionaryId(), YqDb::kForWrite), Yqx::eOk);
  auto* layout = new YqDbLayout;
  layout->setLayoutName(name);
  layout->setTabOrder(tabOrder);
  layout->setBlockTableRecordId(blockId);
  YqDbObjectId layoutId;
  EXPECT_EQ(dict->setAt(name, layout, layoutId), Yqx::eOk);
  layout->close();
  dict->close();

  YqDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(yqdbOpenObject(record, blockId, YqDb::kForWrite), Yqx::eOk);
  record->setLayoutId(layoutId);
  record->close();
  return blockId;
}

YqDbObjectId EditorDrawing::addViewport(const std::string& label, YqDbObjectId paperBlock,
                                        int number) {
  auto* vp = new YqDbViewport;
  vp->setCenterPoint({100, 100, 0});
  vp->setWidth(100);
  vp->setHeight(80);
  vp->setNumber(number);
  return add(label, vp, paperBlock);
}

YqDbObjectId EditorDrawing::add(const std::string& label, YqDbEntity* ent, YqDbObjectId block,
                                std::u16string_view layer) {
  YqDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(yqdbOpenObject(record, block, YqDb::kForWrite), Yqx::eOk) << label;
  YqDbObjectId id;
  if (!record) return id;
  EXPECT_EQ(record->appendYqDbEntity(id, ent), Yqx::eOk) << label;
  if (!layer.empty()) {
    EXPECT_EQ(ent->setLayer(layer), Yqx::eOk) << label;
  }
  ent->close();
  record->close();
  m_ids[label] = id;
  return id;
}

YqDbObjectId EditorDrawing::addAttribute(const std::string& label, YqDbObjectId ref,
                                         YqDbAttribute* attr) {
  YqDbBlockReference* reference = nullptr;
  EXPECT_EQ(yqdbOpenObject(reference, ref, YqDb::kForWrite), Yqx::eOk) << label;
  YqDbObjectId id;
  if (!reference) return id;
  EXPECT_EQ(reference->appendAttribute(id, attr), Yqx::eOk) << label;
  attr->close();
  reference->close();
  m_ids[label] = id;
  return id;
}

YqDbObjectId EditorDrawing::id(const std::string& label) const {
  auto it = m_ids.find(label);
  EXPECT_NE(it, m_ids.end()) << label;
  return it == m_ids.end() ? YqDbObjectId() : it->second;
}

std::string EditorDrawing::handle(const std::string& label) const {
  std::string text = "#";
  text += id(label).handle().toString();
  return text;
}

std::string EditorDrawing::labels(const std::vector<YqDbObjectId>& ids) const {
  std::string out;
  for (YqDbObjectId id : ids) {
    std::string label = "?";
    for (const auto& [name, known] : m_ids)
      if (known == id) label = name;
    out += (out.empty() ? "" : " ") + label;
  }
  return out;
}

YqApDocument* EditorDrawing::open(const YqString& fileName) {
  EXPECT_TRUE(m_owned) << "opened twice";
  if (!m_owned) return nullptr;
  // The drawing as built is the drawing as opened: nothing of it to undo.
  m_owned->clearUndo();
  return yqDocManagerPtr()->adoptDocument(std::move(m_owned), fileName);
}
