/*
 * Thin wrappers over the host's variable calls, plus ptutads_postToDb, which appends an entity to
 * a block (the current space when blockId is null) and closes it. On every failure after a
 * non-null entity is passed, the entity is deleted here, so the caller never owns it after the
 * call; on success id names it.
 */
#include "ptutads.h"

#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqEdSysVar.h"

int ptutads_getVar(YqStringView name, YqResBuf& value) { return yqedGetVar(name, &value); }

int ptutads_setVar(YqStringView name, const YqResBuf& value) { return yqedSetVar(name, &value); }

Yqx::ErrorStatus ptutads_postToDb(YqDbEntity* ent, YqDbObjectId& id, YqDbObjectId blockId) {
  // id is cleared first so every failure path leaves it null.
  id = YqDbObjectId();
  if (!ent) return Yqx::eNullObjectPointer;
  if (blockId.isNull()) {
    YqDbDatabase* db = curDatabase();
    if (!db) {
      delete ent;
      return Yqx::eNoDatabase;
    }
    blockId = db->currentSpaceId();
  }
  // An entity living only in memory changes nothing of the block: read is enough.
  YqDbObjectPointer<YqDbBlockTableRecord> block(blockId, ent->isMemoryOnly() ? YqDb::kForRead : YqDb::kForWrite);
  if (!block) {
    delete ent;
    return block.openStatus();
  }
  const Yqx::ErrorStatus es = block->appendYqDbEntity(id, ent);
  if (es != Yqx::eOk) {
    delete ent;
    return es;
  }
  // Closing after a successful append hands the entity over to the database.
  ent->close();
  return Yqx::eOk;
}
