/*
 * Keeps a result table in step with drawing edits: each handler takes the changed object, visits
 * it again with a TextSourceVisitor and asks the FindResultManager's store to replace, delete or
 * retext its rows. An entity lying directly in a layout is visited whole under its layout name. An
 * object reached only through containers is handled either through its outermost containers or
 * through the paths its stored rows record. Layer and dimension-style changes fan out to the
 * containers and dimensions they touch, and the public handlers first make sure the table's lookup
 * indexes exist.
 */
#include "FindResultSync.h"

#include <map>
#include <unordered_map>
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
  // m_layer is the layer asked about, and the answers cached in m_blocks hold only for it, so one
  // object serves exactly one layer.
  explicit LayerReach(YqDbObjectId layer) : m_layer(layer) {}

  // The entity's own layer is checked first. For a reference, each attribute and then the
  // referenced block are checked; for a multileader, its block content is checked; any other
  // entity reaches the layer only through its own layer. Attributes that cannot be opened count
  // for nothing.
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
  // A null id, such as a multileader without block content, gives false. The entry is set to false
  // before the walk so that a block holding a reference back to itself, directly or through
  // others, ends the recursion instead of looping. For example, if A holds B and B holds A, B's
  // walk reads A as false. The final answer then overwrites the entry.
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
        // Erased entities are skipped, and the first entity that reaches the layer ends the walk.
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

// Gives true for the kinds this sync treats as carrying texts: references, multileaders,
// single-line and multi-line text, dimensions and LxDbEntity. A null pointer gives false.
bool FindResultSync::isTextBearing(const YqDbObject* obj) {
  return obj && (YqDbBlockReference::cast(obj) || YqDbMLeader::cast(obj) || YqDbText::cast(obj) ||
                 YqDbMText::cast(obj) || YqDbDimension::cast(obj) || LxDbEntity::cast(obj));
}

// Callers treat an empty name as "not lying directly in a layout". An entity without a database
// also gives an empty name, and the model space's label comes from the indexer settings.
YqString FindResultSync::layoutOf(const YqDbEntity& ent) const {
  const YqDbDatabase* db = ent.database();
  if (!db) return {};
  return YqFindLayoutNames::ofSpace(*db, ent.ownerId(), m_manager.indexerSettings().modelName);
}

// The visit uses fresh layer classes. replaceTopLevelHits removes the entity's own rows and every
// row with it as outermost container, so texts found inside its blocks are rewritten too. The
// manager is told of the object before the write.
bool FindResultSync::reindexTopLevel(const YqString& table, const YqDbEntity& ent, const YqString& layoutName) {
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;
  visitor.visit(ent, TextSourceContext::forLayout(layoutName), hits);
  m_manager.noteWrittenDuringIndex(table, ent.objectId());
  return m_manager.store().replaceTopLevelHits(table, ent.objectId(), hits);
}

// Only an entity lying directly in a layout is written here; an erased or nested entity gives
// false. A countHits of -1 (closed store or invalid name) gives false. Existing rows give true
// without writing, so a repeated append adds no duplicates.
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

// The cases, in order: an erased entity loses its rows and those reached through it; an entity in
// a layout is re-indexed whole; a nested container re-indexes each outermost container holding it;
// any other nested text is retexted in place when possible, otherwise visited again once per
// stored path.
bool FindResultSync::entityModified(const YqString& table, const YqDbEntity& ent) {
  m_manager.store().ensureLookupIndexes(table);
  FindResultDb& store = m_manager.store();
  if (ent.isErased()) return store.deleteObjectHits(table, ent.objectId());
  const YqString layout = layoutOf(ent);
  if (!layout.empty()) return reindexTopLevel(table, ent, layout);

  // A multileader counts as a container only with block content; with any other content it is
  // handled like a text further down.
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
      // ok is kept last so every container is re-indexed even after an earlier failure. A
      // container that cannot be opened, or that does not lie in a layout, turns the result false.
      ok = top && !topLayout.empty() && reindexTopLevel(table, *top.get(), topLayout) && ok;
    }
    return ok;
  }

  if (retextInPlace(table, ent)) return true;
  std::vector<TextHit> rows;
  // An object with no stored rows gives false here.
  if (!store.selectById(table, ent.objectId(), rows)) return false;
  // One visit per container path the rows were reached through; all rows
  // of the object are then replaced at once.
  std::map<std::tuple<YqDbObjectId, YqDbObjectId>, const TextHit*> paths;
  // emplace keeps the first row of each (belong, outermost) pair. For example, three texts reached
  // through the same reference give one visit, not three.
  for (const TextHit& row : rows) paths.emplace(std::make_tuple(row.m_idBelong, row.m_idOutermostBlk), &row);
  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;
  for (const auto& [path, row] : paths) {
    TextSourceContext ctx = TextSourceContext::fromHit(*row);
    // The visit itself does not see the hidden marks of the containers, so the marks of the
    // outermost container and of the direct owner are joined into the context.
    ctx.hiddenMarks = visitor.containerMarks(row->m_idOutermostBlk) | visitor.containerMarks(row->m_idBelong);
    visitor.visit(ent, ctx, hits);
  }
  return store.replaceObjectHits(table, ent.objectId(), hits);
}

// Fast path for an object with many rows: it visits once and rewrites the texts of the existing
// rows, leaving their paths as they are. It gives false, so the caller falls back to one visit per
// path, whenever the rows and the visit cannot be paired one to one.
bool FindResultSync::retextInPlace(const YqString& table, const YqDbEntity& ent) {
  // Below this many rows visiting every path costs little.
  constexpr size_t kManyRows = 256;
  FindResultDb& store = m_manager.store();
  if (store.countHits(table, ent.objectId()) < static_cast<int>(kManyRows)) return false;
  std::vector<FindResultDb::RowPath> rows;
  if (!store.selectRowPaths(table, ent.objectId(), rows)) return false;

  TextLayerClasses layers;
  TextSourceVisitor visitor(layers, m_manager.indexerSettings().constraintQuery);
  std::vector<TextHit> hits;  // the context's fields are not written
  visitor.visit(ent, TextSourceContext::forLayout(YqString()), hits);
  // At most 64 texts, because each path's mask below holds one bit per text.
  if (hits.empty() || hits.size() > 64) return false;
  auto sameKey = [](const TextHit& h, const FindResultDb::RowPath& r) {
    return h.m_nIndex == r.index && h.m_entType == r.kind && h.m_nTextType == r.textType && h.m_nTextSort == r.textSort;
  };
  for (size_t i = 0; i < hits.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (hits[i].m_nIndex == hits[j].m_nIndex && hits[i].m_entType == hits[j].m_entType &&
          hits[i].m_nTextType == hits[j].m_nTextType && hits[i].m_nTextSort == hits[j].m_nTextSort)
        return false;  // two texts of one key: rows cannot tell them apart

  // Each path must hold exactly one row per text of the visit.
  struct PathHash {
    // Combines the two old ids; a collision costs only extra comparisons, not wrong answers.
    size_t operator()(const std::pair<int64_t, int64_t>& p) const {
      return std::hash<int64_t>()(p.first) * 31 + std::hash<int64_t>()(p.second);
    }
  };
  std::unordered_map<std::pair<int64_t, int64_t>, uint64_t, PathHash> seen;
  std::unordered_map<int64_t, int32_t> containerMarks;
  // Caches visitor.containerMarks per container, keyed by old id with null as 0, because many rows
  // share the same containers.
  auto marksOf = [&](YqDbObjectId id) {
    const int64_t key = id.isNull() ? 0 : id.asOldId();
    const auto known = containerMarks.find(key);
    if (known != containerMarks.end()) return known->second;
    return containerMarks[key] = visitor.containerMarks(id);
  };
  std::vector<std::pair<int64_t, int32_t>> hidden;
  const int32_t own = hits.front().m_FilteredInvisible;  // the visit's marks are the entity's own
  // For each row, the text with its key is found; no such text gives false. The row then sets that
  // text's bit in its path's mask, and a bit already set means two rows of one text on one path,
  // which also gives false. Marks that differ from the stored ones are queued for writing.
  for (const FindResultDb::RowPath& r : rows) {
    size_t k = 0;
    while (k < hits.size() && !sameKey(hits[k], r)) ++k;
    if (k == hits.size()) return false;
    uint64_t& mask = seen[{r.belong.isNull() ? 0 : r.belong.asOldId(), r.outermost.isNull() ? 0 : r.outermost.asOldId()}];
    if (mask & (uint64_t{1} << k)) return false;
    mask |= uint64_t{1} << k;
    const int32_t marks = marksOf(r.outermost) | marksOf(r.belong) | own;
    if (marks != r.hidden) hidden.emplace_back(r.rowId, marks);
  }
  // One bit per text. For example, 3 texts give 0b111. At 64 the shift would exceed the width, so
  // all bits are set directly.
  const uint64_t all = hits.size() == 64 ? ~uint64_t{0} : (uint64_t{1} << hits.size()) - 1;
  // A path lacking one of the texts cannot be retexted in place, so the caller falls back.
  for (const auto& [path, mask] : seen)
    if (mask != all) return false;
  return store.retextObjectHits(table, ent.objectId(), hits, hidden);
}

// Entities in a layout are all visited into one hits vector and replaced by a single
// replaceTopLevelHitsOf. Erased or nested ones go one by one through entityModified. Ids that
// cannot be opened are skipped without failing, and any failed part makes the result false.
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
  // When no entity lies in a layout, the store is not called for the batch.
  return (tops.empty() || store.replaceTopLevelHitsOf(table, tops, hits)) && ok;
}

bool FindResultSync::objectErased(const YqString& table, YqDbObjectId id) {
  m_manager.store().ensureLookupIndexes(table);
  return m_manager.store().deleteObjectHits(table, id);
}

// First sets or clears mark 4 on rows whose own layer is this one; off or frozen counts as hidden.
// Containers are then visited again, because their nested texts take the mark through them.
bool FindResultSync::layerModified(const YqString& table, const YqDbLayerTableRecord& layer) {
  FindResultDb& store = m_manager.store();
  store.ensureLookupIndexes(table);
  if (!store.setLayerHidden(table, layer.objectId(), layer.isOff() || layer.isFrozen())) return false;
  // Texts inside containers: their mark 4 also comes from the containers
  // on their way, so each container that shows the layer is visited again.
  std::vector<YqDbObjectId> containers;
  // A null container selects the outermost containers of every row in the table.
  if (!store.selectOutermostBlocks(table, YqDbObjectId(), containers)) return false;
  // One LayerReach serves every container, so each block is walked at most once per layer change.
  LayerReach reach(layer.objectId());
  bool ok = true;
  for (YqDbObjectId id : containers) {
    YqDbObjectPointer<YqDbEntity> top(id, YqDb::kForRead);
    // Containers that cannot be opened, are erased, or do not show the layer keep their rows.
    if (!top || top->isErased() || !reach.entity(*top.get())) continue;
    const YqString layout = layoutOf(*top.get());
    ok = !layout.empty() && reindexTopLevel(table, *top.get(), layout) && ok;
  }
  return ok;
}

// Only rows of dimension kind are candidates. Each dimension that uses this style goes through
// entityModified; dimensions that cannot be opened are skipped.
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
