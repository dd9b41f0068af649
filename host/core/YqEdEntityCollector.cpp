/*
 * Gathers entity ids from a drawing's spaces. spaceBlocks lists model space first, then
 * paper-space layout blocks in tab order, then the paper space block if it is not already listed.
 * collectAll walks all those blocks through an optional filter, and collectInArea tests the
 * extents of one space's entities against a selection area. Both skip erased entities and entities
 * that fail to open for read.
 */
#include "YqEdEntityCollector.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbLayout.h"
#include "YqEdEntitySpace.h"
#include "YqEdSelectionArea.h"
#include "YqEdSelectionFilter.h"

namespace {

// The entity ids of block, or empty when block is no readable block table
// record of db.
std::vector<YqDbObjectId> entitiesOf(YqDbDatabase& db, YqDbObjectId block) {
  // A null block, or a block from another database, yields no ids.
  if (block.isNull() || block.database() != &db) return {};
  YqDbObjectPointer<YqDbBlockTableRecord> record(block, YqDb::kForRead);
  return record ? record->entityIds() : std::vector<YqDbObjectId>();
}

// Calls keep(entity) for every entity of block that is not erased and opens
// for read, and collects the ids it says yes to.
template <class Keep>
void collect(YqDbDatabase& db, YqDbObjectId block, Keep keep, std::vector<YqDbObjectId>& out) {
  for (YqDbObjectId id : entitiesOf(db, block)) {
    if (id.isErased()) continue;
    YqDbObjectPointer<YqDbEntity> entity(id, YqDb::kForRead);
    if (entity && keep(*entity.get())) out.push_back(id);
  }
}

}  // namespace

std::vector<YqDbObjectId> YqEdEntityCollector::spaceBlocks(YqDbDatabase& db) {
  std::vector<YqDbObjectId> blocks;
  const YqDbObjectId model = db.modelSpaceId();
  if (!model.isNull()) blocks.push_back(model);

  std::vector<std::pair<int, YqDbObjectId>> layouts;  // tab order, block
  {
    YqDbObjectPointer<YqDbDictionary> dict(db.layoutDictionaryId(), YqDb::kForRead);
    const std::vector<YqDbDictionaryEntry> none;
    for (const YqDbDictionaryEntry& entry : dict ? dict->entries() : none) {
      if (entry.id.isErased()) continue;
      YqDbObjectPointer<YqDbLayout> layout(entry.id, YqDb::kForRead);
      if (!layout) continue;
      const YqDbObjectId block = layout->getBlockTableRecordId();
      // Skips the model layout, whose block is already first in the list, and layouts whose block
      // is null or erased.
      if (block.isNull() || block == model || block.isErased()) continue;
      layouts.emplace_back(layout->tabOrder(), block);
    }
  }
  // A stable sort, so layouts with equal tab order keep their dictionary order.
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  auto addSpace = [&](YqDbObjectId block) {
    // Drops duplicates and admits only blocks whose entity space is of paper kind; for example, a
    // paper space block already added through its layout is not added again.
    if (block.isNull() || std::find(blocks.begin(), blocks.end(), block) != blocks.end()) return;
    const std::optional<YqEdEntitySpace> space = YqEdEntitySpace::ofBlock(block);
    if (space && space->kind() == YqEdEntitySpace::kPaper) blocks.push_back(block);
  };
  for (const auto& [tab, block] : layouts) addSpace(block);
  addSpace(db.paperSpaceId());
  return blocks;
}

std::vector<YqDbObjectId> YqEdEntityCollector::collectAll(YqDbDatabase& db,
                                                          const YqEdSelectionFilter* filter) {
  std::vector<YqDbObjectId> out;
  for (YqDbObjectId block : spaceBlocks(db)) {
    collect(
        db, block, [&](const YqDbEntity& e) { return !filter || filter->accepts(e); }, out);
  }
  return out;
}

std::vector<YqDbObjectId> YqEdEntityCollector::collectInArea(YqDbDatabase& db, YqDbObjectId spaceId,
                                                             const YqEdSelectionArea& area,
                                                             bool wholly,
                                                             const YqEdSelectionFilter* filter) {
  std::vector<YqDbObjectId> out;
  // An invalid area, or a spaceId that is no entity space, gives an empty result.
  if (!area.isValid() || !YqEdEntitySpace::ofBlock(spaceId)) return out;
  collect(
      db, spaceId,
      [&](const YqDbEntity& e) {
        if (filter && !filter->accepts(e)) return false;
        YqDbExtents ext;
        // Entities with no valid geometric extents are never selected.
        if (e.getGeomExtents(ext) != Yqx::eOk || !ext.isValid()) return false;
        // wholly requires the extents to lie inside the area; otherwise any crossing counts.
        return wholly ? area.containsWholly(ext) : area.crosses(ext);
      },
      out);
  return out;
}
