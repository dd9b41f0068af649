#include "DbTestSupport.h"

#include "YqDbBlockTableRecord.h"
#include "YqDbLayerTable.h"
#include "YqDbLayerTableRecord.h"

YQRX_DEFINE_MEMBERS(TestEntity, YqDbEntity, "YQTEST")

void EventLog::add(const std::string& what, const YqDbObject* obj) {
  const TestEntity* t = TestEntity::cast(obj);
  events.push_back(what + ":" + std::to_string(t ? t->value() : -1));
}

YqDbObjectId addTestEntity(YqDbDatabase& db, int value, YqDbObjectId space) {
  if (space.isNull()) space = db.modelSpaceId();
  YqDbBlockTableRecord* btr = nullptr;
  if (yqdbOpenObject(btr, space, YqDb::kForWrite) != Yqx::eOk) return YqDbObjectId();
  auto* e = new TestEntity(value);
  YqDbObjectId id;
  if (btr->appendYqDbEntity(id, e) == Yqx::eOk) e->close();
  else delete e;
  btr->close();
  return id;
}

int valueOf(YqDbObjectId id, bool openErased) {
  TestEntity* e = nullptr;
  if (yqdbOpenObject(e, id, YqDb::kForRead, openErased) != Yqx::eOk) return -1;
  int v = e->value();
  e->close();
  return v;
}

YqDbObjectId addLayer(YqDbDatabase& db, YqStringView name, bool locked) {
  YqDbLayerTable* table = nullptr;
  if (yqdbOpenObject(table, db.layerTableId(), YqDb::kForWrite) != Yqx::eOk) return YqDbObjectId();
  auto* layer = new YqDbLayerTableRecord;
  layer->setName(name);
  layer->setIsLocked(locked);
  YqDbObjectId id;
  if (table->add(id, layer) == Yqx::eOk) layer->close();
  else delete layer;
  table->close();
  return id;
}
