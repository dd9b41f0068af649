/*
 * Keeps a document's result-store table in step with edits to its drawing by turning database
 * notifications into FindResultSync calls. Each notification first asks activeTable for a table,
 * and gets one only when the notifying database is the current document's and the table exists.
 * The constructor records every layer's hidden state (off or frozen) in m_layerHidden, so
 * objectModified can skip layer changes that leave visibility alone. While m_deferring is set,
 * modified text-bearing entities are only noted in m_pending; flushPending later removes the
 * repeats and writes them all in one store batch.
 */
#include "YqFindThreadDbReactor.h"

#include <algorithm>

#include "CPtSystem.h"
#include "FindResultDb.h"
#include "FindResultManager.h"
#include "FindResultSync.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbDimStyleTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"

namespace {
// An entity of db that lies directly in db's current space.
const YqDbEntity* inCurrentSpace(const YqDbDatabase* db, const YqDbObject* obj) {
  const YqDbEntity* ent = YqDbEntity::cast(obj);
  // Only entities owned directly by the current space pass. An entity without an id, or one in a
  // block definition or another space, gives null, so it touches no rows.
  if (!ent || ent->objectId().isNull() || ent->ownerId() != db->currentSpaceId()) return nullptr;
  return ent;
}
}  // namespace

YqFindThreadDbReactor::YqFindThreadDbReactor(FindResultManager& manager, const YqApDocument* doc)
    : m_manager(manager),
      m_doc(doc),
      m_table(manager.tableNameForDocument(doc)) {
  const YqDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return;
  YqDbObjectPointer<YqDbLayerTable> layers(db->layerTableId(), YqDb::kForRead);
  if (!layers) return;
  for (YqDbObjectId id : layers->recordIds()) {
    YqDbObjectPointer<YqDbLayerTableRecord> layer(id, YqDb::kForRead);
    // A layer record that cannot be opened stays out of the map, so layerVisibilityDiffers later
    // treats it as changed.
    if (layer) m_layerHidden[id] = layer->isOff() || layer->isFrozen();
  }
}

bool YqFindThreadDbReactor::layerVisibilityDiffers(YqDbObjectId layer, bool hidden) const {
  const auto it = m_layerHidden.find(layer);
  // A layer missing from the map counts as differing, so its first modification always rewrites
  // rows.
  return it == m_layerHidden.end() || it->second != hidden;
}

YqString YqFindThreadDbReactor::activeTable(const YqDbDatabase* db) const {
  YqApDocument* doc = curDoc();
  if (!db || !doc || doc->database() != db) return {};
  const YqString table = m_manager.tableNameForDocument(doc);
  if (table.empty() || m_manager.store().tableExists(table) != 1) return {};
  return table;
}

void YqFindThreadDbReactor::objectAppended(const YqDbDatabase* db, const YqDbObject* obj) {
  const YqString table = activeTable(db);
  if (table.empty() || !FindResultSync::isTextBearing(obj)) return;
  if (const YqDbEntity* ent = inCurrentSpace(db, obj))
    FindResultSync(m_manager).entityAppended(table, *ent);
}

void YqFindThreadDbReactor::objectModified(const YqDbDatabase* db, const YqDbObject* obj) {
  if (CPtSystem::instance()->getBool(u"Find_Disabled_DbReactor", false)) return;
  if (!obj || obj->objectId().isNull()) return;
  // A layer locked or unlocked (twice for every replaced text on a locked
  // layer) is let go before the store is asked for the table.
  const YqDbLayerTableRecord* layer = YqDbLayerTableRecord::cast(obj);
  // For example, a layer last seen on and thawed that is then locked still gives hidden false,
  // which equals the stored false, so the call returns here.
  if (layer && !layerVisibilityDiffers(layer->objectId(), layer->isOff() || layer->isFrozen())) return;
  if (m_deferring && FindResultSync::isTextBearing(obj) && YqDbEntity::cast(obj)) {
    const YqApDocument* doc = curDoc();
    // Only edits to the current document's database are queued; m_pendingDb keeps that database
    // for flushPending.
    if (!doc || doc->database() != db) return;
    m_pendingDb = db;
    m_pending.push_back(obj->objectId());
    return;
  }
  const YqString table = activeTable(db);
  if (table.empty()) return;
  FindResultSync sync(m_manager);
  if (FindResultSync::isTextBearing(obj)) {
    if (const YqDbEntity* ent = YqDbEntity::cast(obj)) sync.entityModified(table, *ent);
  } else if (layer) {
    // It differs (or was made since, so its rows may say anything).
    m_layerHidden[layer->objectId()] = layer->isOff() || layer->isFrozen();
    sync.layerModified(table, *layer);
  } else if (const YqDbDimStyleTableRecord* style = YqDbDimStyleTableRecord::cast(obj)) {
    sync.dimStyleModified(table, *style);
  }
}

bool YqFindThreadDbReactor::flushPending() {
  std::vector<YqDbObjectId> ids;
  ids.swap(m_pending);
  if (ids.empty()) return true;
  // An entity edited several times is written once.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  const YqString table = activeTable(m_pendingDb);
  // Returning false here drops the noted ids, because the swap above has already emptied
  // m_pending.
  if (table.empty()) return false;
  FindResultDb& store = m_manager.store();
  const bool batch = store.beginBatch();
  bool ok = FindResultSync(m_manager).entitiesModified(table, ids);
  // endBatch is called before ok is tested, so an opened batch is closed even when the sync
  // failed.
  if (batch) ok = store.endBatch() && ok;
  return ok;
}

void YqFindThreadDbReactor::objectErased(const YqDbDatabase* db, const YqDbObject* obj, bool erased) {
  const YqString table = activeTable(db);
  if (table.empty() || !FindResultSync::isTextBearing(obj)) return;
  const YqDbEntity* ent = inCurrentSpace(db, obj);
  if (!ent) return;
  FindResultSync sync(m_manager);
  if (erased)
    sync.objectErased(table, ent->objectId());
  else
    sync.entityAppended(table, *ent);
}

void YqFindThreadDbReactor::goodbye(const YqDbDatabase*) {
  // The table of this reactor's document, not of whichever is current.
  if (!m_table.empty()) m_manager.forgetTable(m_table);
}
