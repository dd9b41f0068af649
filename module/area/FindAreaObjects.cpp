#include "FindAreaObjects.h"

#include "TextWriteOpen.h"
#include "YqApDocManager.h"
#include "YqDbEntity.h"

namespace {
FindAreaTarget* g_targets[2] = {nullptr, nullptr};

// The list and the drawing its entities belong to: ids must not be touched
// once their drawing has closed.
struct AreaObjects {
  std::vector<YqDbObjectId> ids;
  YqDbDatabase* database = nullptr;
};
AreaObjects& areaObjects() {
  static AreaObjects list;
  return list;
}

size_t slot(FindAreaRequester who) { return who == FindAreaRequester::kText ? 1 : 0; }
}  // namespace

void setFindAreaTarget(FindAreaRequester who, FindAreaTarget* target) {
  g_targets[slot(who)] = target;
}

FindAreaTarget* findAreaTarget(FindAreaRequester who) { return g_targets[slot(who)]; }

void recordFindAreaObject(YqDbObjectId id) {
  if (id.isNull()) return;
  AreaObjects& list = areaObjects();
  list.database = id.database();
  list.ids.push_back(id);
}

void eraseFindAreaObjects() {
  AreaObjects& list = areaObjects();
  const bool open = list.database && yqDocManagerPtr()->document(list.database);
  for (YqDbObjectId id : list.ids) {
    if (!open || !id.isValid() || id.isErased()) continue;
    // Through a locked layer when needed: the area was drawn on the layer
    // current then, which may be locked now.
    TextWriteOpen entity(id);
    if (entity.entity()) entity.entity()->erase();
  }
  list.ids.clear();
  list.database = nullptr;
}

const std::vector<YqDbObjectId>& findAreaObjects() { return areaObjects().ids; }
