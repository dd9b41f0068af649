/*
 * Implements the helpers declared in DbTestSupport.h: defines TestEntity's runtime-class members,
 * formats reactor events as "event:value" strings, appends entities to a space and reads a value
 * back through a read-open.
 */
#include "DbTestSupport.h"

#include "YqTestDrawing.h"

YQRX_DEFINE_MEMBERS(TestEntity, YqDbEntity, "YQTEST")

void EventLog::add(const std::string& what, const YqDbObject* obj) {
  const TestEntity* t = TestEntity::cast(obj);
  // Anything that is not a TestEntity, including the null object passed for the database goodbye,
  // is logged with -1.
  events.push_back(what + ":" + std::to_string(t ? t->value() : -1));
}

YqDbObjectId addTestEntity(YqDbDatabase& db, int value, YqDbObjectId space) {
  return yqtest::append(space.isNull() ? db.modelSpaceId() : space, new TestEntity(value));
}

int valueOf(YqDbObjectId id, bool openErased) {
  TestEntity* e = nullptr;
  // Any failing open returns -1, so a stored value of -1 cannot be told apart from a failure; on
  // success the object is closed again before returning.
  if (yqdbOpenObject(e, id, YqDb::kForRead, openErased) != Yqx::eOk) return -1;
  int v = e->value();
  e->close();
  return v;
}
