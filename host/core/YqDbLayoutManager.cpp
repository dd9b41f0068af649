// The layout manager and the host application services.
#include "YqDbLayoutManager.h"

#include <algorithm>

#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbLayout.h"
#include "YqDbLayoutManagerReactor.h"

YQRX_DEFINE_MEMBERS(YqDbLayoutManagerReactor, YqRxObject, nullptr)
YQRX_DEFINE_ABSTRACT_MEMBERS(YqDbLayoutManager, YqRxObject)

namespace {
// A null db means the current drawing's database, which may itself be null when no drawing is
// open.
const YqDbDatabase* orWorking(const YqDbDatabase* db) { return db ? db : curDatabase(); }

struct LayoutInfo {
  YqDbObjectId id;
  YqString name;
  int tab = 0;
  YqDbObjectId block;
};

// Layouts whose objects cannot be opened are skipped. The result is sorted by tab order, and the
// stable sort keeps dictionary order for equal tabs. It is empty without a database or layout
// dictionary.
std::vector<LayoutInfo> readLayouts(const YqDbDatabase* db) {
  std::vector<LayoutInfo> out;
  if (!db) return out;
  YqDbObjectPointer<YqDbDictionary> dict(db->layoutDictionaryId(), YqDb::kForRead);
  if (!dict) return out;
  for (const YqDbDictionaryEntry& e : dict->entries()) {
    YqDbObjectPointer<YqDbLayout> layout(e.id, YqDb::kForRead);
    if (!layout) continue;
    out.push_back({e.id, layout->layoutName(), layout->tabOrder(),
                   layout->getBlockTableRecordId()});
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const LayoutInfo& a, const LayoutInfo& b) { return a.tab < b.tab; });
  return out;
}
}  // namespace

struct YqDbLayoutManager::Impl {
  std::vector<YqDbLayoutManagerReactor*> reactors;

  template <typename F>
  void send(F&& f) {
    const std::vector<YqDbLayoutManagerReactor*> now = reactors;
    for (YqDbLayoutManagerReactor* r : now)
      if (std::find(reactors.begin(), reactors.end(), r) != reactors.end()) f(r);
  }
};

YqDbLayoutManager::YqDbLayoutManager() : m_impl(std::make_unique<Impl>()) {}
YqDbLayoutManager::~YqDbLayoutManager() = default;

// tilemode on means model space is active, otherwise paper space.
YqDbObjectId YqDbLayoutManager::getActiveLayoutBTRId(const YqDbDatabase* db) const {
  db = orWorking(db);
  if (!db) return {};
  return db->tilemode() ? db->modelSpaceId() : db->paperSpaceId();
}

// The layout whose block is the active one; a null id when none matches.
YqDbObjectId YqDbLayoutManager::getActiveLayoutId(const YqDbDatabase* db) const {
  const YqDbObjectId block = getActiveLayoutBTRId(db);
  for (const LayoutInfo& l : readLayouts(orWorking(db)))
    if (l.block == block) return l.id;
  return {};
}

// Without allowModel, the paper space layout's name is returned even while model space is active.
// It is empty when no layout matches.
YqString YqDbLayoutManager::getActiveLayoutName(bool allowModel, const YqDbDatabase* db) const {
  db = orWorking(db);
  const std::vector<LayoutInfo> all = readLayouts(db);
  const YqDbObjectId block =
      allowModel ? getActiveLayoutBTRId(db) : (db ? db->paperSpaceId() : YqDbObjectId());
  for (const LayoutInfo& l : all)
    if (l.block == block) return l.name;
  return {};
}

// Names are compared ignoring case, and the first match in tab order wins.
YqDbObjectId YqDbLayoutManager::findLayoutNamed(YqStringView name, const YqDbDatabase* db) const {
  for (const LayoutInfo& l : readLayouts(orWorking(db)))
    if (yq::equalsNoCase(l.name, name)) return l.id;
  return {};
}

std::vector<YqDbObjectId> YqDbLayoutManager::layouts(const YqDbDatabase* db) const {
  std::vector<YqDbObjectId> out;
  for (const LayoutInfo& l : readLayouts(orWorking(db))) out.push_back(l.id);
  return out;
}

Yqx::ErrorStatus YqDbLayoutManager::setCurrentLayout(YqStringView name, YqDbDatabase* db) {
  const YqDbObjectId id = findLayoutNamed(name, db);
  if (id.isNull()) return Yqx::eKeyNotFound;
  return setCurrentLayoutId(id);
}

// The database is the id's own, not the current drawing's. The layout is opened inside the block
// so it is closed again before the space is switched.
Yqx::ErrorStatus YqDbLayoutManager::setCurrentLayoutId(YqDbObjectId layoutId) {
  YqDbDatabase* db = layoutId.database();
  if (!db) return Yqx::eNullObjectId;
  YqString newName;
  YqDbObjectId block;
  {
    YqDbObjectPointer<YqDbLayout> layout(layoutId, YqDb::kForRead);
    if (!layout) return layout.openStatus();
    newName = layout->layoutName();
    block = layout->getBlockTableRecordId();
  }
  // Read before the switch, so reactors get the name being left.
  const YqString oldName = getActiveLayoutName(true, db);
  // Switching to the active layout notifies nobody and returns eOk.
  if (getActiveLayoutBTRId(db) == block) return Yqx::eOk;
  m_impl->send([&](YqDbLayoutManagerReactor* r) { r->layoutToBeSwitched(oldName, newName); });
  const Yqx::ErrorStatus es = db->setCurrentSpaceId(block);
  // When the space cannot be switched, reactors have heard layoutToBeSwitched but never hear
  // layoutSwitched.
  if (es != Yqx::eOk) return es;
  m_impl->send([&](YqDbLayoutManagerReactor* r) { r->layoutSwitched(newName, layoutId); });
  return Yqx::eOk;
}

void YqDbLayoutManager::addReactor(YqDbLayoutManagerReactor* reactor) {
  if (reactor && !hasReactor(reactor)) m_impl->reactors.push_back(reactor);
}

void YqDbLayoutManager::removeReactor(YqDbLayoutManagerReactor* reactor) {
  auto& v = m_impl->reactors;
  v.erase(std::remove(v.begin(), v.end(), reactor), v.end());
}

bool YqDbLayoutManager::hasReactor(const YqDbLayoutManagerReactor* reactor) const {
  const auto& v = m_impl->reactors;
  return std::find(v.begin(), v.end(), reactor) != v.end();
}

// Every services object hands out the same manager.
YqDbLayoutManager* YqDbHostApplicationServices::layoutManager() const {
  static YqDbLayoutManager* const manager = new YqDbLayoutManager;  // lives for the process
  return manager;
}

// The working database is always the current drawing's, or null when none is open.
YqDbDatabase* YqDbHostApplicationServices::workingDatabase() const { return curDatabase(); }

YqDbHostApplicationServices* yqdbHostApplicationServices() {
  static YqDbHostApplicationServices services;
  return &services;
}
