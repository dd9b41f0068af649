// Module runtime classes over the class dictionary of yqdb.
#include "YqRxRuntime.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <algorithm>
#include <vector>

namespace {
// Classes created through newYqRxClass and still registered; only these may
// be deleted.
std::mutex g_madeMutex;
std::vector<YqRxClass*>& madeClasses() {  // creation order
  static auto* const list = new std::vector<YqRxClass*>;
  return *list;
}
// Deleted classes, kept for the life of the process (see deleteYqRxClass).
std::vector<YqRxClass*>& retiredClasses() {  // REQUIRES: g_madeMutex held
  static auto* const list = new std::vector<YqRxClass*>;
  return *list;
}
std::atomic<YqRxAbortHandler> g_abortHandler{nullptr};
}  // namespace

YqRxClass* newYqRxClass(YqStringView name, YqStringView parentName, int proxyFlags,
                        YqRxClass::Constructor ctor, YqStringView dxfName, YqStringView appName) {
  if (name.empty()) return nullptr;
  // A parent the host does not know (a name of another platform's kit) makes
  // the class a direct descendant of YqRxObject rather than failing.
  YqRxClass* parent = yqrx::findClass(parentName);
  if (!parent) parent = YqRxObject::desc();
  auto* cls = new YqRxClass(YqString(name), parent, ctor, YqString(dxfName), YqString(appName),
                            proxyFlags);
  if (!yqrx::addClass(cls)) {
    delete cls;
    return nullptr;
  }
  std::lock_guard lock(g_madeMutex);
  madeClasses().push_back(cls);
  return cls;
}

void deleteYqRxClass(YqRxClass* cls) {
  if (!cls) return;
  {
    std::lock_guard lock(g_madeMutex);
    auto& made = madeClasses();
    auto it = std::find(made.begin(), made.end(), cls);
    if (it == made.end()) return;
    made.erase(it);
    retiredClasses().push_back(cls);
  }
  // The descriptor stays allocated: objects of the class (a module's static
  // reactors) and the module's cached descriptor pointer may outlive the
  // class, and isA() on them must not read freed memory.
  yqrx::removeClass(cls);
}

std::vector<YqRxClass*> yqrxModuleClasses() {
  std::lock_guard lock(g_madeMutex);
  return madeClasses();
}

YqRxClass* yqrxFindYqRxClass(YqStringView name) { return yqrx::findClass(name); }

void yqrx_abort(const char* message) {
  if (YqRxAbortHandler handler = g_abortHandler.load()) handler(message);
  std::fprintf(stderr, "yqhost: fatal: %s\n", message ? message : "");
  std::fflush(stderr);
  std::abort();
}

YqRxAbortHandler yqrxSetAbortHandler(YqRxAbortHandler handler) {
  return g_abortHandler.exchange(handler);
}

YqRxApiVersion yqrxGetApiVersion() { return {1, 0}; }
