#include "FindResultSync.h"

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
#include "YqDbDatabase.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbDimension.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbMLeader.h"
#include "YqDbMText.h"
#include "YqDbText.h"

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

bool FindResultSync::objectErased(const YqString& table, YqDbObjectId id) {
  m_manager.store().ensureLookupIndexes(table);
  return m_manager.store().deleteObjectHits(table, id);
}

bool FindResultSync::layerModified(const YqString& table, const YqDbLayerTableRecord& layer) {
  m_manager.store().ensureLookupIndexes(table);
  return m_manager.store().setLayerHidden(table, layer.objectId(), layer.isOff() || layer.isFrozen());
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
