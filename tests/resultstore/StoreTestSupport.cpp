#include "StoreTestSupport.h"

#include <algorithm>
#include <cstdio>

#include "FindResultDb.h"
#include "FindResultTableName.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntityHyperlinkPE.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

YqDbObjectId TestDrawing::addLayer(YqStringView name, bool off, bool frozen, bool locked) {
  YqDbObjectPointer<YqDbLayerTable> table(db->layerTableId(), YqDb::kForWrite);
  auto* layer = new YqDbLayerTableRecord;
  layer->setName(name);
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
  layer->setIsLocked(locked);
  YqDbObjectId id;
  if (table->add(id, layer) != Yqx::eOk) {
    delete layer;
    return {};
  }
  layer->close();
  return id;
}

YqDbObjectId TestDrawing::addBlock(YqStringView name, const YqGePoint3d& origin, int flags) {
  YqDbObjectPointer<YqDbBlockTable> table(db->blockTableId(), YqDb::kForWrite);
  auto* block = new YqDbBlockTableRecord;
  block->setName(name);
  block->setOrigin(origin);
  block->setFlags(flags);
  YqDbObjectId id;
  if (table->add(id, block) != Yqx::eOk) {
    delete block;
    return {};
  }
  block->close();
  return id;
}

YqDbObjectId TestDrawing::add(YqDbObjectId blockId, YqDbEntity* ent, YqDbObjectId layer) {
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, YqDb::kForWrite);
  YqDbObjectId id;
  if (!block || block->appendYqDbEntity(id, ent) != Yqx::eOk) {
    delete ent;
    return {};
  }
  if (!layer.isNull()) ent->setLayer(layer);
  ent->close();
  return id;
}

YqDbObjectId TestDrawing::addText(YqDbObjectId block, YqStringView text, YqDbObjectId layer,
                                  const YqGePoint3d& at) {
  return add(block, new YqDbText(at, text), layer);
}

YqDbObjectId TestDrawing::addMText(YqDbObjectId block, YqStringView contents, YqDbObjectId layer) {
  auto* m = new YqDbMText;
  m->setContents(contents);
  return add(block, m, layer);
}

YqDbObjectId TestDrawing::addRef(YqDbObjectId space, YqDbObjectId block, const YqGePoint3d& at,
                                 double rotation, double scale, YqDbObjectId layer) {
  auto* ref = new YqDbBlockReference(at, block);
  ref->setRotation(rotation);
  ref->setScaleFactors(YqGeScale3d(scale, scale, scale));
  return add(space, ref, layer);
}

YqDbObjectId TestDrawing::addAttribute(YqDbObjectId refId, YqStringView tag, YqStringView text,
                                       bool invisible) {
  YqDbObjectPointer<YqDbBlockReference> ref(refId, YqDb::kForWrite);
  if (!ref) return {};
  auto* attr = new YqDbAttribute(ref->position(), text, tag);
  attr->setInvisible(invisible);
  YqDbObjectId id;
  if (ref->appendAttribute(id, attr) != Yqx::eOk) {
    delete attr;
    return {};
  }
  attr->close();
  return id;
}

void TestDrawing::addHyperlink(YqDbObjectId id, YqStringView address, YqStringView description) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite);
  if (ent) YqDbEntityHyperlinkPE::add(ent.get(), address, description);
}

void TestDrawing::setText(YqDbObjectId id, YqStringView text) {
  YqDbObjectPointer<YqDbText> t(id, YqDb::kForWrite);
  if (t) t->setTextString(text);
}

void TestDrawing::setLayerState(YqDbObjectId layerId, bool off, bool frozen) {
  YqDbObjectPointer<YqDbLayerTableRecord> layer(layerId, YqDb::kForWrite);
  if (!layer) return;
  layer->setIsOff(off);
  layer->setIsFrozen(frozen);
}

void TestDrawing::erase(YqDbObjectId id, bool erasing) {
  YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForWrite, true);
  if (ent) ent->erase(erasing);
}

void useChineseTexts() { yqutSetResourceLanguage(kYqResChinese); }

YqString testTable(int n) { return FindResultTableName::make(u"test.dxf", 1000 + n); }

std::string hitLine(const TextHit& h) {
  auto id = [](YqDbObjectId i) { return std::to_string(i.isNull() ? 0 : i.asOldId()); };
  std::string s = std::to_string(h.m_entType) + "|" + std::to_string(h.m_entOwnerType) + "|" +
                  std::to_string(h.m_FilteredInvisible) + "|" + yq::toUtf8(h.m_strSpaceName) + "|" +
                  yq::toUtf8(h.m_strTextForDis) + "|" + yq::toUtf8(h.m_strContents) + "|" +
                  std::to_string(h.m_nTextSort) + "|" + std::to_string(h.m_nTextNumber) + "|" +
                  std::to_string(h.m_nTextType) + "|" + std::to_string(h.m_bReplaced) + "|" +
                  std::to_string(h.m_bLayerLock) + "|" + std::to_string(h.m_bBlkTblRecIgnore) + "|" +
                  id(h.m_id) + "|" + id(h.m_layerId) + "|" + id(h.m_idBelong) + "|" + id(h.m_idBlkTblRec) +
                  "|" + id(h.m_idFromMleaderAttDef) + "|" + id(h.m_idOutermostBlk) + "|" +
                  std::to_string(h.m_nIndex);
  char buf[40];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      std::snprintf(buf, sizeof buf, "|%.17g", h.m_mat.entry[r][c]);
      s += buf;
    }
  return s;
}

std::vector<std::string> rowLines(const std::vector<TextHit>& rows) {
  std::vector<std::string> lines;
  lines.reserve(rows.size());
  for (const TextHit& h : rows) lines.push_back(hitLine(h));
  std::sort(lines.begin(), lines.end());
  return lines;
}

std::vector<std::string> tableLines(FindResultDb& store, const YqString& table) {
  std::vector<TextHit> rows;
  store.selectAll(table, rows);
  return rowLines(rows);
}
