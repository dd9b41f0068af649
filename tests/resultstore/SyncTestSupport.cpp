/*
 * Forwards database reactor events to FindResultSync for the single table given at construction.
 * Layer and dimension-style changes go to their own sync calls. Text-bearing entities go to
 * entityAppended, entityModified or objectErased. Other objects are ignored. Sync calls whose
 * false answer counts as a failure increment failures.
 */
#include "SyncTestSupport.h"

#include "YqDbDimStyleTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"

void SyncReactor::objectAppended(const YqDbDatabase*, const YqDbObject* obj) {
  const YqDbEntity* ent = YqDbEntity::cast(obj);
  if (!ent || !FindResultSync::isTextBearing(ent)) return;
  m_sync.entityAppended(m_table, *ent);  // false for entities of block definitions
}

void SyncReactor::objectModified(const YqDbDatabase*, const YqDbObject* obj) {
  // Layers and dimension styles are checked first because they are not entities and would be
  // dropped by the entity test below.
  if (const auto* layer = YqDbLayerTableRecord::cast(obj)) {
    if (!m_sync.layerModified(m_table, *layer)) ++failures;
    return;
  }
  if (const auto* style = YqDbDimStyleTableRecord::cast(obj)) {
    if (!m_sync.dimStyleModified(m_table, *style)) ++failures;
    return;
  }
  const YqDbEntity* ent = YqDbEntity::cast(obj);
  if (!ent || !FindResultSync::isTextBearing(ent)) return;
  m_sync.entityModified(m_table, *ent);
}

void SyncReactor::objectErased(const YqDbDatabase*, const YqDbObject* obj, bool erased) {
  const YqDbEntity* ent = YqDbEntity::cast(obj);
  if (!ent || !FindResultSync::isTextBearing(ent)) return;
  if (erased) {
    if (!m_sync.objectErased(m_table, ent->objectId())) ++failures;
  } else {
    // An un-erase (erased is false) re-adds the entity to the table as if it had just been
    // appended.
    m_sync.entityAppended(m_table, *ent);
  }
}
