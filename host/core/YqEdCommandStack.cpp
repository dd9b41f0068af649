// The command stack: registered commands by group and name.
#include "YqEdCommandStack.h"

#include <algorithm>
#include <mutex>

// Each command is registered with one global name, a local name and a group; lookups and removals
// match names without regard to case.
YQRX_DEFINE_ABSTRACT_MEMBERS(YqEdCommandStack, YqRxObject)

struct YqEdCommandStack::Impl {
  mutable std::mutex mutex;
  // Lookups scan in this order, so when two groups share a local name, lookupLocalCmd returns the
  // command registered first.
  std::vector<YqEdCommand> commands;  // registration order; REQUIRES: mutex held

  // Compares the case key of name with each command's global or local name; the returned pointer
  // points into commands, so it is valid only while the mutex stays held and the vector is
  // unchanged.
  const YqEdCommand* find(YqStringView name, bool global) const {
    const YqString key = yq::caseKey(name);
    for (const YqEdCommand& c : commands)
      if (yq::caseKey(global ? c.globalName : c.localName) == key) return &c;
    return nullptr;
  }
};

YqEdCommandStack::YqEdCommandStack() : m_impl(std::make_unique<Impl>()) {}
YqEdCommandStack::~YqEdCommandStack() = default;

YqEdCommandStack* YqEdCommandStack::instance() {
  static YqEdCommandStack* const stack = new YqEdCommandStack;  // lives for the process
  return stack;
}

// An empty global name or a null function is rejected, and an empty local name takes the global
// name. A global name must be unique across all groups, but a local name need only be unique
// within its group.
Yqx::ErrorStatus YqEdCommandStack::addCommand(YqStringView group, YqStringView globalName,
                                              YqStringView localName, int flags,
                                              YqRxFunctionPtr function) {
  if (globalName.empty() || !function) return Yqx::eInvalidInput;
  if (localName.empty()) localName = globalName;
  std::lock_guard lock(m_impl->mutex);
  if (m_impl->find(globalName, true)) return Yqx::eDuplicateKey;
  for (const YqEdCommand& c : m_impl->commands)
    if (yq::equalsNoCase(c.group, group) && yq::equalsNoCase(c.localName, localName))
      return Yqx::eDuplicateKey;
  m_impl->commands.push_back(
      {YqString(group), YqString(globalName), YqString(localName), flags, function});
  return Yqx::eOk;
}

// Because global names are unique, at most one command can match the group and global name.
Yqx::ErrorStatus YqEdCommandStack::removeCmd(YqStringView group, YqStringView globalName) {
  std::lock_guard lock(m_impl->mutex);
  auto& v = m_impl->commands;
  auto it = std::find_if(v.begin(), v.end(), [&](const YqEdCommand& c) {
    return yq::equalsNoCase(c.group, group) && yq::equalsNoCase(c.globalName, globalName);
  });
  if (it == v.end()) return Yqx::eKeyNotFound;
  v.erase(it);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqEdCommandStack::removeGroup(YqStringView group) {
  std::lock_guard lock(m_impl->mutex);
  auto& v = m_impl->commands;
  const size_t before = v.size();
  v.erase(std::remove_if(v.begin(), v.end(),
                         [&](const YqEdCommand& c) { return yq::equalsNoCase(c.group, group); }),
          v.end());
  // Returns eKeyNotFound when the group had no commands, so nothing was erased.
  return v.size() == before ? Yqx::eKeyNotFound : Yqx::eOk;
}

// Returns a copy, so the caller can run the command after the lock is released without holding a
// pointer into the vector.
std::optional<YqEdCommand> YqEdCommandStack::lookupGlobalCmd(YqStringView name) const {
  std::lock_guard lock(m_impl->mutex);
  const YqEdCommand* c = m_impl->find(name, true);
  if (!c) return std::nullopt;
  return *c;
}

std::optional<YqEdCommand> YqEdCommandStack::lookupLocalCmd(YqStringView name) const {
  std::lock_guard lock(m_impl->mutex);
  const YqEdCommand* c = m_impl->find(name, false);
  if (!c) return std::nullopt;
  return *c;
}

// Returns a snapshot copy taken under the lock, in registration order.
std::vector<YqEdCommand> YqEdCommandStack::commands() const {
  std::lock_guard lock(m_impl->mutex);
  return m_impl->commands;
}
