#include "FindResultSync.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "FindResultDb.h"
#include "FindResultIndexer.h"
#include "FindResultManager.h"
#include "LxDbEntity.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextLayerClasses.h"
#include "TextSourceContext.h"
#include "TextSourceVisitor.h"
#include "YqFindLayoutNames.h"
#include "YqDbAttribute.h"
#include "YqDbAttributeDefinition.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"

namespace {

// Whether a container shows anything on one layer: itself, its attributes,
// or an entity of a block it shows, nested references included. A text
// inside takes the hidden mark of every container on its way, which its row
// does not record, so such containers are visited again when the layer
// changes. Blocks are answered once each.
class LayerReach {
 public:
  explicit LayerReach(YqDbObjectId layer) : m_layer(layer) {}

  bool entity(const YqDbEntity& ent) {
    if (ent.layerId() == m_layer) return true;
    if (const auto* ref = YqDbBlockReference::cast(&ent)) {
      for (YqDbObjectId id : ref->attributeIds()) {
        YqDbObjectPointer<YqDbEntity> attr(id, YqDb::kForRead);
        if (attr && attr->layerId() == m_layer) return true;
      }
      return block(ref->blockTableRecord());
    }
    if (const auto* leader = YqDbMLeader::cast(&ent)) return block(leader->blockContentId());
    return false;
  }

 private:
  bool block(YqDbObjectId id) {
    if (id.isNull()) return false;
    const auto known = m_blocks.find(id);
    if (known != m_blocks.end()) return known->second;
    m_blocks[id] = false;  // a block inside itself adds nothing
    YqDbObjectPointer<YqDbBlockTableRecord> record(id, YqDb::kForRead);
    bool reaches = false;
    if (record) {
      for (YqDbObjectId entId : record->entityIds()) {
        YqDbObjectPointer<YqDbEntity> inner(entId, YqDb::kForRead);
        if (inner && !inner->isErased() && entity(*inner.get())) {
          reaches = true;
          break;
        }
      }
    }
    return m_blocks[id] = reaches;
  }

  YqDbObjectId m_layer;
  std::map<YqDbObjectId, bool> m_blocks;
};

}  // namespace

FindResultSync::FindResultSync(FindResultManager& manager) : m_manager(manager) {}

bool FindResultSync::isTextBearing(const YqDbObject* obj) {
  return obj && (YqDbBlockReference::cast(obj) || YqDbMLeader::cast(obj) || YqDbText::cast(obj) ||
                 YqDbMText::cast(obj) || YqDbDimension::cast(obj) || LxDbEntity::cast(obj));
}

YqString FindResultSync::layoutOf(const YqDbEntity& ent) const {
  const YqDbDatabase* db = ent.database();
  if (!db) return {};
  return YqFindLayoutNames::ofSpace(*db, ent.ownerId(), m_manager.indexerSettings().modelName);
}

bool FindResultSync::reindexTopLevel(const YqString& table, const YqDbEntity& ent, const YqString& layoutName) {
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;
  visitor.visit(ent, TextSourceContext::forLayout(layoutName), hits);
  m_manager.noteWrittenDuringIndex(table, ent.objectId());
  return m_manager.store().replaceTopLevelHits(table, ent.objectId(), hits);
}

bool FindResultSync::entityAppended(const YqString& table, const YqDbEntity& ent) {
  m_manager.store().ensureLookupIndexes(table);
  if (ent.isErased()) return false;
  const YqString layout = layoutOf(ent);
  if (layout.empty()) return false;
  const int rows = m_manager.store().countHits(table, ent.objectId());
  if (rows < 0) return false;
  if (rows > 0) return true;
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;
  visitor.visit(ent, TextSourceContext::forLayout(layout), hits);
  m_manager.noteWrittenDuringIndex(table, ent.objectId());
  return m_manager.store().insertHits(table, hits);
}

bool FindResultSync::entityModified(const YqString& table, const YqDbEntity& ent) {
  m_manager.store().ensureLookupIndexes(table);
  FindResultDb& store = m_manager.store();
  if (ent.isErased()) return store.deleteObjectHits(table, ent.objectId());
  const YqString layout = layoutOf(ent);
  if (!layout.empty()) return reindexTopLevel(table, ent, layout);

  const bool container = YqDbBlockReference::cast(&ent) ||
                         (YqDbMLeader::cast(&ent) &&
                          YqDbMLeader::cast(&ent)->contentType() == YqDbMLeader::kBlockContent);
  if (container) {
    std::vector<YqDbObjectId> outermost;
    if (!store.selectOutermostBlocks(table, ent.objectId(), outermost)) return false;
    bool ok = true;
    for (YqDbObjectId id : outermost) {
      YqDbObjectPointer<YqDbEntity> top(id, YqDb::kForRead);
      const YqString topLayout = top ? layoutOf(*top.get()) : YqString();
      ok = top && !topLayout.empty() && reindexTopLevel(table, *top.get(), topLayout) && ok;
    }
    return ok;
  }

  if (retextInPlace(table, ent)) return true;
  std::vector<TextHit> rows;
  if (!store.selectById(table, ent.objectId(), rows)) return false;
  // One visit per container path the rows were reached through; all rows
  // of the object are then replaced at once.
  std::map<std::tuple<YqDbObjectId, YqDbObjectId>, const TextHit*> paths;
  for (const TextHit& row : rows) paths.emplace(std::make_tuple(row.m_idBelong, row.m_idOutermostBlk), &row);
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;
  for (const auto& [path, row] : paths) {
    TextSourceContext ctx = TextSourceContext::fromHit(*row);
    ctx.hiddenMarks = visitor.containerMarks(row->m_idOutermostBlk) | visitor.containerMarks(row->m_idBelong);
    visitor.visit(ent, ctx, hits);
  }
  return store.replaceObjectHits(table, ent.objectId(), hits);
}

bool FindResultSync::retextInPlace(const YqString& table, const YqDbEntity& ent) {
  // Below this many rows visiting every path costs little.
  constexpr size_t kManyRows = 256;
  FindResultDb& store = m_manager.store();
  if (store.countHits(table, ent.objectId()) < static_cast<int>(kManyRows)) return false;

  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;  // the context's fields are not written
  visitor.visit(ent, TextSourceContext::forLayout(YqString()), hits);
  if (hits.empty() || hits.size() > 64) return false;
  auto keyOf = [](const auto& h) { return std::make_tuple(h.m_nIndex, h.m_entType, h.m_nTextType, h.m_nTextSort); };
  for (size_t i = 0; i < hits.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (keyOf(hits[i]) == keyOf(hits[j])) return false;  // two texts of one key: rows cannot tell them apart

  // The texts are written first and the rows checked after: rows that do
  // not line up with the visit are all rewritten by the caller anyway.
  std::vector<FindResultDb::RowPath> rows;
  int64_t objectRows = 0;
  if (!store.retextObjectHits(table, ent.objectId(), hits, rows, objectRows)) return false;
  if (static_cast<int64_t>(rows.size()) != objectRows) return false;  // rows of texts it no longer has

  // Each path must hold exactly one row per text of the visit.
  struct Slot {
    int64_t belong, outermost;
    uint32_t text, row;
    bool operator<(const Slot& o) const {
      return std::tie(belong, outermost, text) < std::tie(o.belong, o.outermost, o.text);
    }
  };
  auto oldId = [](YqDbObjectId id) { return id.isNull() ? int64_t{0} : id.asOldId(); };
  std::vector<Slot> slots;
  slots.reserve(rows.size());
  for (uint32_t r = 0; r < rows.size(); ++r) {
    const FindResultDb::RowPath& row = rows[r];
    uint32_t k = 0;
    while (k < hits.size() && keyOf(hits[k]) != std::make_tuple(row.index, row.kind, row.textType, row.textSort)) ++k;
    if (k == hits.size()) return false;
    slots.push_back({oldId(row.belong), oldId(row.outermost), k, r});
  }
  std::sort(slots.begin(), slots.end());
  if (slots.size() % hits.size() != 0) return false;
  for (size_t i = 0; i < slots.size(); ++i) {
    const size_t first = i - slots[i].text;  // the path's first slot, if it is whole so far
    if (slots[i].text != i % hits.size() || slots[first].belong != slots[i].belong ||
        slots[first].outermost != slots[i].outermost)
      return false;
  }

  // A row's marks are its containers' and its text's own. When every row
  // holds just its text's own marks, no container adds any and none can
  // change; otherwise each path's containers are asked.
  const bool settled = std::all_of(slots.begin(), slots.end(), [&](const Slot& s) {
    return rows[s.row].hidden == hits[s.text].m_FilteredInvisible;
  });
  if (settled) return true;
  std::vector<std::pair<int64_t, int32_t>> marks;
  int32_t pathMarks = 0;
  for (size_t i = 0; i < slots.size(); ++i) {
    const FindResultDb::RowPath& row = rows[slots[i].row];
    if (slots[i].text == 0) pathMarks = visitor.containerMarks(row.outermost) | visitor.containerMarks(row.belong);
    const int32_t want = pathMarks | hits[slots[i].text].m_FilteredInvisible;
    if (want != row.hidden) marks.emplace_back(row.rowId, want);
  }
  return store.setRowMarks(table, marks);
}

bool FindResultSync::entitiesModified(const YqString& table, const std::vector<YqDbObjectId>& ids) {
  FindResultDb& store = m_manager.store();
  store.ensureLookupIndexes(table);
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<YqDbObjectId> tops;
  std::vector<TextHit> hits;
  bool ok = true;
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbEntity> ent(id, YqDb::kForRead, true);
    if (!ent) continue;
    const YqString layout = ent->isErased() ? YqString() : layoutOf(*ent.get());
    if (layout.empty()) {
      ok = entityModified(table, *ent.get()) && ok;
      continue;
    }
    visitor.visit(*ent.get(), TextSourceContext::forLayout(layout), hits);
    m_manager.noteWrittenDuringIndex(table, id);
    tops.push_back(id);
  }
  return (tops.empty() || store.replaceTopLevelHitsOf(table, tops, hits)) && ok;
}

bool FindResultSync::objectErased(const YqString& table, YqDbObjectId id) {
  m_manager.store().ensureLookupIndexes(table);
  return m_manager.store().deleteObjectHits(table, id);
}

bool FindResultSync::layerModified(const YqString& table, const YqDbLayerTableRecord& layer) {
  FindResultDb& store = m_manager.store();
  store.ensureLookupIndexes(table);
  if (!store.setLayerHidden(table, layer.objectId(), layer.isOff() || layer.isFrozen())) return false;
  // Texts inside containers: their mark 4 also comes from the containers
  // on their way, so each container that shows the layer is visited again.
  std::vector<YqDbObjectId> containers;
  if (!store.selectOutermostBlocks(table, YqDbObjectId(), containers)) return false;
  LayerReach reach(layer.objectId());
  bool ok = true;
  for (YqDbObjectId id : containers) {
    YqDbObjectPointer<YqDbEntity> top(id, YqDb::kForRead);
    if (!top || top->isErased() || !reach.entity(*top.get())) continue;
    const YqString layout = layoutOf(*top.get());
    ok = !layout.empty() && reindexTopLevel(table, *top.get(), layout) && ok;
  }
  return ok;
}

bool FindResultSync::dimStyleModified(const YqString& table, const YqDbDimStyleTableRecord& style) {
  m_manager.store().ensureLookupIndexes(table);
  std::vector<YqDbObjectId> ids;
  if (!m_manager.store().selectIdsOfKind(table, kTextKindDimension, ids)) return false;
  bool ok = true;
  for (YqDbObjectId id : ids) {
    YqDbObjectPointer<YqDbDimension> dim(id, YqDb::kForRead);
    if (dim && dim->dimensionStyle() == style.objectId()) ok = entityModified(table, *dim.get()) && ok;
  }
  return ok;
}
