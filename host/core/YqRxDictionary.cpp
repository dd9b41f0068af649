// Dictionaries of runtime objects and the system registry.
#include "YqRxDictionary.h"

#include <map>
#include <mutex>

#include "YqEdCommandStack.h"
#include "YqEditor.h"
#include "YqRxDynamicLinker.h"

YQRX_DEFINE_MEMBERS(YqRxDictionary, YqRxObject, nullptr)

struct YqRxDictionary::Impl {
  mutable std::mutex mutex;
  std::map<YqString, YqRxObject*, std::less<>> entries;  // REQUIRES: mutex held
};

YqRxDictionary::YqRxDictionary() : m_impl(std::make_unique<Impl>()) {}
YqRxDictionary::~YqRxDictionary() = default;

YqRxObject* YqRxDictionary::at(YqStringView key) const {
  std::lock_guard lock(m_impl->mutex);
  auto it = m_impl->entries.find(key);
  return it == m_impl->entries.end() ? nullptr : it->second;
}

YqRxObject* YqRxDictionary::atPut(YqStringView key, YqRxObject* obj) {
  std::lock_guard lock(m_impl->mutex);
  YqRxObject*& slot = m_impl->entries[YqString(key)];
  YqRxObject* old = slot;
  slot = obj;
  return old;
}

YqRxObject* YqRxDictionary::remove(YqStringView key) {
  std::lock_guard lock(m_impl->mutex);
  auto it = m_impl->entries.find(key);
  if (it == m_impl->entries.end()) return nullptr;
  YqRxObject* old = it->second;
  m_impl->entries.erase(it);
  return old;
}

YqRxDictionary* yqrxSysRegistry() {
  // The registry and the services it names live for the whole process; the
  // services are created here so that every lookup finds them.
  static YqRxDictionary* const registry = [] {
    auto* reg = new YqRxDictionary;
    reg->atPut(u"YqEditor", YqEditor::instance());
    reg->atPut(u"DynamicLinker", YqRxDynamicLinker::instance());
    reg->atPut(u"ACRX_REGISTERED_COMMANDS", YqEdCommandStack::instance());
    return reg;
  }();
  return registry;
}
