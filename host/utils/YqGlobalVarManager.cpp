/*
 * Keeps a process-wide registry of named string variables behind one mutex: a name must be
 * registered before it can be read or set, and unregistering removes it with its value.
 */
#include "YqGlobalVarManager.h"

#include <map>
#include <mutex>

struct YqGlobalVarManager::Impl {
  mutable std::mutex mutex;
  std::map<YqString, YqString> vars;  // REQUIRES: mutex is held
};

YqGlobalVarManager::YqGlobalVarManager() : m_impl(std::make_unique<Impl>()) {}

YqGlobalVarManager::~YqGlobalVarManager() = default;

YqGlobalVarManager* YqGlobalVarManager::instance() {
  // Never destroyed: modules may still use it while static objects of the
  // process are being torn down.
  static YqGlobalVarManager* const manager = new YqGlobalVarManager;
  return manager;
}

bool YqGlobalVarManager::isRegistered(const YqString& name) const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->vars.count(name) != 0;
}

// Empty names are refused; registering an existing name fails and keeps its current value instead
// of resetting it to initial.
bool YqGlobalVarManager::registerVar(const YqString& name, const YqString& initial) {
  if (name.empty()) return false;
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->vars.emplace(name, initial).second;
}

// out is left untouched when the name is unknown; the value is copied while the lock is held.
bool YqGlobalVarManager::getVar(const YqString& name, YqString& out) const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  const auto it = m_impl->vars.find(name);
  if (it == m_impl->vars.end()) return false;
  out = it->second;
  return true;
}

// Setting an unregistered name fails instead of creating it.
bool YqGlobalVarManager::setVar(const YqString& name, const YqString& value) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  const auto it = m_impl->vars.find(name);
  if (it == m_impl->vars.end()) return false;
  it->second = value;
  return true;
}

bool YqGlobalVarManager::unregisterVar(const YqString& name) {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  return m_impl->vars.erase(name) != 0;
}
