/*
 * Keeps each bound mark's reactor and host in m_bound, and parks in m_silent the reactors whose
 * host could not be opened to remove them. attach adds the reactor to its host before recording
 * it. detach and reactorGone move a reactor out of its map before deleting it. speaksFor tells a
 * reactor whether it is still its mark's current one.
 */
#include "MarkBindings.h"

#include <vector>

#include "YqDbObject.h"
#include "YqDbObjectReactor.h"

MarkBindings& MarkBindings::instance() {
  static MarkBindings bindings;
  return bindings;
}

Yqx::ErrorStatus MarkBindings::attach(YqDbObjectId mark, YqDbObjectId host,
                                      std::unique_ptr<YqDbObjectReactor> reactor) {
  // On any early return, the reactor passed in is deleted with its unique_ptr.
  if (isBound(mark)) return Yqx::eAlreadyBound;
  YqDbObjectPointer<YqDbObject> obj(host, YqDb::kForRead, true);
  if (!obj) return obj.openStatus();
  obj->addReactor(reactor.get());
  m_bound[mark] = Binding{host, std::move(reactor)};
  return Yqx::eOk;
}

void MarkBindings::detach(YqDbObjectId mark) {
  auto it = m_bound.find(mark);
  if (it == m_bound.end()) return;
  // Moved out and erased first; the reactor is deleted when b leaves scope.
  Binding b = std::move(it->second);
  m_bound.erase(it);
  YqDbObjectPointer<YqDbObject> obj(b.host, YqDb::kForRead, true);
  if (obj) {
    obj->removeReactor(b.reactor.get());
    return;
  }
  const YqDbObjectReactor* key = b.reactor.get();
  m_silent[key] = std::move(b.reactor);
}

void MarkBindings::reactorGone(YqDbObjectId mark, const YqDbObjectReactor* reactor) {
  // The reactor is the caller: deleted once no map names it.
  std::unique_ptr<YqDbObjectReactor> gone;
  if (speaksFor(mark, reactor)) {
    auto it = m_bound.find(mark);
    gone = std::move(it->second.reactor);
    m_bound.erase(it);
  } else if (auto it = m_silent.find(reactor); it != m_silent.end()) {
    gone = std::move(it->second);
    m_silent.erase(it);
  }
}

bool MarkBindings::speaksFor(YqDbObjectId mark, const YqDbObjectReactor* reactor) const {
  auto it = m_bound.find(mark);
  // Compared by pointer, so a silent reactor, or one from an earlier binding of the same mark,
  // does not speak.
  return it != m_bound.end() && it->second.reactor.get() == reactor;
}

void MarkBindings::detachAll() {
  std::vector<YqDbObjectId> marks;
  marks.reserve(m_bound.size());
  // The ids are copied first because detach erases from m_bound.
  for (const auto& [mark, b] : m_bound) marks.push_back(mark);
  for (YqDbObjectId mark : marks) detach(mark);
  // A silent reactor's host could not be opened: it keeps the pointer, so
  // the reactor stays (it does nothing) until that host leaves memory.
}
