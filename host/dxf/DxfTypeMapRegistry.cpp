/*
 * Holds every table added by maps::addAll, numbers them by position, and indexes them by record
 * name separately for each kind and by the class of a sample object each table creates. A
 * function-local static builds it on the first call to instance(). byClass walks up the parent
 * classes, so a class without its own table gets the nearest ancestor's.
 */
#include "DxfTypeMapRegistry.h"

#include "DxfMaps.h"
#include "DxfTypeMap.h"
#include "YqDbObject.h"

#include <memory>

namespace yqdxf {

const DxfTypeMapRegistry& DxfTypeMapRegistry::instance() {
  static const DxfTypeMapRegistry registry;
  return registry;
}

DxfTypeMapRegistry::DxfTypeMapRegistry() {
  maps::addAll(m_maps);
  for (size_t i = 0; i < m_maps.size(); ++i) {
    DxfTypeMap* m = m_maps[i];
    // Ids start at 1 so that 0 can mean none; byId rejects 0 and anything past the end.
    m->m_id = static_cast<uint16_t>(i + 1);
    auto& byName = m_byName[static_cast<int>(m->kind())];
    byName.emplace(m->dxfName(), m);  // the first table of a name wins
    // The sample exists only to read its class and is deleted at the end of the iteration; emplace
    // keeps the first table per class, as it does per name.
    std::unique_ptr<YqDbObject> sample(m->create());
    if (sample) {
      m->m_class = sample->isA();
      m_byClass.emplace(m->m_class, m);
    }
  }
}

const DxfTypeMap* DxfTypeMapRegistry::byId(uint16_t id) const {
  return id >= 1 && id <= m_maps.size() ? m_maps[id - 1] : nullptr;
}

const DxfTypeMap* DxfTypeMapRegistry::byName(std::string_view dxfName, DxfMapKind kind) const {
  const auto& byName = m_byName[static_cast<int>(kind)];
  auto it = byName.find(dxfName);
  return it == byName.end() ? nullptr : it->second;
}

const DxfTypeMap* DxfTypeMapRegistry::byClass(const YqRxClass* cls) const {
  for (; cls; cls = cls->myParent()) {
    auto it = m_byClass.find(cls);
    if (it != m_byClass.end()) return it->second;
  }
  return nullptr;
}

}  // namespace yqdxf
