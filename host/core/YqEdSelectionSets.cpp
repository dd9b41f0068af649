// Selection-set names, their contents, the pickfirst set and the selection
// filter reactors of a document.
#include <algorithm>
#include <map>

#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqEditor.h"

YQRX_DEFINE_MEMBERS(YqEdInputContextReactor, YqRxObject, nullptr)
YQRX_DEFINE_MEMBERS(YqEdSSGetFilter, YqEdInputContextReactor, nullptr)

namespace {
// Registry of live selection sets, keyed by the first element of a yqds_name. Names come from a
// counter that starts at 1 and only increases, so a name is not handed out twice while it counts
// up, and 0 never names a set.
struct Sets {
  std::map<int64_t, std::vector<YqDbObjectId>> byName;  // main thread only
  int64_t next = 1;
};
Sets& sets() {
  static Sets* const s = new Sets;  // lives for the process
  return *s;
}

// Only ss[0] identifies a set and ss[1] is ignored. A null name or one not in the registry gives
// null.
std::vector<YqDbObjectId>* find(const yqds_name ss) {
  if (!ss) return nullptr;
  auto it = sets().byName.find(ss[0]);
  return it == sets().byName.end() ? nullptr : &it->second;
}

int64_t make(std::vector<YqDbObjectId> ids) {
  const int64_t name = sets().next++;
  sets().byName.emplace(name, std::move(ids));
  return name;
}

// Every name this registry hands out has a zero second element.
void name(yqds_name out, int64_t value) {
  out[0] = value;
  out[1] = 0;
}
}  // namespace

int yqedSSFromIds(const std::vector<YqDbObjectId>& ids, yqds_name result) {
  name(result, make(ids));
  return RTNORM;
}

// Returns a copy. An unknown name gives an empty vector, which looks the same as an empty set.
std::vector<YqDbObjectId> yqedSSIds(const yqds_name ss) {
  const std::vector<YqDbObjectId>* set = find(ss);
  return set ? *set : std::vector<YqDbObjectId>();
}

int yqedSSLength(const yqds_name ss, int32_t* length) {
  const std::vector<YqDbObjectId>* set = find(ss);
  if (!set || !length) return RTERROR;
  *length = static_cast<int32_t>(set->size());
  return RTNORM;
}

int yqedSSName(const yqds_name ss, int32_t i, yqds_name entity) {
  const std::vector<YqDbObjectId>* set = find(ss);
  if (!set || i < 0 || static_cast<size_t>(i) >= set->size()) return RTERROR;
  yqdbGetGdsName(entity, (*set)[static_cast<size_t>(i)]);
  return RTNORM;
}

// With a null ss a new set is made, holding ent or nothing. Otherwise the set grows in place, an
// id already present is not added again, and result names the same set. An ent that cannot be
// converted fails before anything changes.
int yqedSSAdd(const yqds_name ent, const yqds_name ss, yqds_name result) {
  YqDbObjectId id;
  if (ent && yqdbGetYqDbObjectId(id, ent) != Yqx::eOk) return RTERROR;
  if (!ss) {
    name(result, make(ent ? std::vector<YqDbObjectId>{id} : std::vector<YqDbObjectId>{}));
    return RTNORM;
  }
  std::vector<YqDbObjectId>* set = find(ss);
  if (!set) return RTERROR;
  if (ent && std::find(set->begin(), set->end(), id) == set->end()) set->push_back(id);
  name(result, ss[0]);
  return RTNORM;
}

// Removes only the first occurrence of the id. Sets made by yqedSSFromIds may hold it more than
// once.
int yqedSSDel(const yqds_name ent, const yqds_name ss) {
  std::vector<YqDbObjectId>* set = find(ss);
  YqDbObjectId id;
  if (!set || !ent || yqdbGetYqDbObjectId(id, ent) != Yqx::eOk) return RTERROR;
  auto it = std::find(set->begin(), set->end(), id);
  if (it == set->end()) return RTERROR;
  set->erase(it);
  return RTNORM;
}

// After this the name is stale, and every lookup of it fails.
int yqedSSFree(const yqds_name ss) {
  if (!ss || sets().byName.erase(ss[0]) == 0) return RTERROR;
  return RTNORM;
}

// Erased ids are dropped. pset and gset each get their own new set with the same ids, so freeing
// one leaves the other intact. With nothing selected both names are 0. Each call registers new
// sets.
int yqedSSGetFirst(yqds_name gset, yqds_name pset) {
  YqApDocument* doc = curDoc();
  std::vector<YqDbObjectId> ids;
  if (doc)
    for (YqDbObjectId id : doc->pickfirst())
      if (!id.isErased()) ids.push_back(id);
  if (pset) name(pset, ids.empty() ? 0 : make(ids));
  if (gset) name(gset, ids.empty() ? 0 : make(ids));
  return RTNORM;
}

// A null pset or name 0 clears the pickfirst set. An unknown nonzero name fails and changes
// nothing. Listeners are told even when the contents are unchanged.
int yqedSSSetFirst(const yqds_name pset, const yqds_name /*gset*/) {
  YqApDocument* doc = curDoc();
  if (!doc) return RTERROR;
  std::vector<YqDbObjectId> ids;
  if (pset && pset[0] != 0) {
    const std::vector<YqDbObjectId>* set = find(pset);
    if (!set) return RTERROR;
    ids = *set;
  }
  doc->setPickfirst(std::move(ids));
  YqEditor::instance()->sendPickfirstModified();
  return RTNORM;
}

// A null doc falls back to the current document. Registering the same filter twice gives
// eDuplicateKey.
int addSSgetFilterInputContextReactor(YqApDocument* doc, YqEdSSGetFilter* filter) {
  if (!filter) return Yqx::eNullObjectPointer;
  if (!doc) doc = curDoc();
  if (!doc) return Yqx::eNoDatabase;
  return doc->addSSGetFilter(filter) ? Yqx::eOk : Yqx::eDuplicateKey;
}

int removeSSgetFilterInputContextReactor(YqApDocument* doc, YqEdSSGetFilter* filter) {
  if (!doc) doc = curDoc();
  if (!doc) return Yqx::eNoDatabase;
  return doc->removeSSGetFilter(filter) ? Yqx::eOk : Yqx::eKeyNotFound;
}
