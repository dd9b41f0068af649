/*
 * Supplies the default host services. Texts come from the built-in resources, and messages are
 * only remembered. Tile mode, the current layout and the appending of new entities go to the held
 * database.
 */
#include "FindEntHostServices.h"

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqFindRes.h"

YqString FindEntHostServices::text(YqFindText id) const { return YqString(findResBuiltIn(id)); }

void FindEntHostServices::showMessage(YqStringView text) { m_lastMessage = YqString(text); }

bool FindEntHostServices::tileMode(bool& on) const {
  on = m_db.tilemode();
  // Reading the database variable cannot fail here, so true is always returned.
  return true;
}

YqGeMatrix3d FindEntHostServices::wcsToUcs() const { return YqGeMatrix3d::kIdentity; }

YqDbObjectId FindEntHostServices::currentLayoutId() const {
  YqDbObjectPointer<YqDbBlockTableRecord> space(m_db.currentSpaceId(), YqDb::kForRead);
  return space ? space->getLayoutId() : YqDbObjectId();
}

Yqx::ErrorStatus FindEntHostServices::addToCurrentSpace(std::unique_ptr<YqDbEntity> ent,
                                                        YqDbObjectId& id) {
  // The id is reset first, so a caller sees a null id on every failure path.
  id = YqDbObjectId();
  if (!ent) return Yqx::eNullObjectPointer;
  YqDbBlockTableRecord* space = nullptr;
  // An entity living only in memory changes nothing of the space: read is enough.
  Yqx::ErrorStatus es =
      yqdbOpenObject(space, m_db.currentSpaceId(), ent->isMemoryOnly() ? YqDb::kForRead : YqDb::kForWrite);
  if (es != Yqx::eOk) return es;
  es = space->appendYqDbEntity(id, ent.get());
  // On success the space takes the entity, and release keeps the unique_ptr from deleting it. On
  // failure the unique_ptr deletes it on return.
  if (es == Yqx::eOk) ent.release()->close();
  space->close();
  return es;
}

void FindEntHostServices::unhighlight(YqDbObjectId) {}
