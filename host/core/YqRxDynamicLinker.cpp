// Module loading with dlopen and application messages.
#include "YqRxDynamicLinker.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <algorithm>

#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqHostText.h"
#include "YqRxRuntime.h"

YQRX_DEFINE_ABSTRACT_MEMBERS(YqRxDynamicLinker, YqRxObject)

namespace {
using ApiVersionFn = YqRxApiVersion (*)();

// One entry per module loaded by loadModule, kept in load order.
struct Module {
  std::string path;
  std::string name;  // file name without folder
  void* handle = nullptr;
  YqRxEntryPointFn entry = nullptr;
  // device and inode stay 0 when stat failed; sameFile compares them for a later load.
  dev_t device = 0;  // the file, however it was named
  ino_t inode = 0;
  // A module starts locked: unloadModule refuses it without force until unlockApplication is
  // called with its handle.
  bool locked = true;
  bool mdiAware = false;
};

// Removes the commands whose functions live in the module loaded at base:
// after the unload their code is gone.
void dropCommandsOf(void* moduleSymbol) {
  // dladdr gives the base address of the image that holds the symbol. Each command whose function
  // resolves to that same base is removed from the command stack.
  Dl_info mod{};
  if (!dladdr(moduleSymbol, &mod)) return;
  YqEdCommandStack* stack = YqEdCommandStack::instance();
  for (const YqEdCommand& c : stack->commands()) {
    Dl_info fn{};
    if (dladdr(reinterpret_cast<void*>(c.function), &fn) && fn.dli_fbase == mod.dli_fbase)
      stack->removeCmd(c.group, c.globalName);
  }
}

// "/a/b.so" gives "b.so"; a path with no slash is returned whole.
std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

struct YqRxDynamicLinker::Impl {
  std::vector<Module> modules;  // load order; main thread only
  std::string lastError;

  // The argument matches a module's full path, its file name, or the file name of the argument. So
  // "/x/mod.so" finds a module loaded as "/y/mod.so".
  Module* find(const std::string& nameOrPath) {
    for (Module& m : modules)
      if (m.path == nameOrPath || m.name == nameOrPath || m.name == baseName(nameOrPath))
        return &m;
    return nullptr;
  }
  // Files are identified by device and inode, so a link or another relative path to the same file
  // is recognized.
  Module* sameFile(const struct stat& st) {
    for (Module& m : modules)
      if (m.device == st.st_dev && m.inode == st.st_ino) return &m;
    return nullptr;
  }
  // A module's app id is its dlopen handle, the pointer passed to it with kInitAppMsg.
  Module* byAppId(void* appId) {
    for (Module& m : modules)
      if (m.handle == appId) return &m;
    return nullptr;
  }
  // The message is always stored for lastError, but printed only when asked.
  void fail(std::string message, bool print) {
    lastError = std::move(message);
    if (print) yqutPrintf("%s\n", lastError.c_str());
  }
};

YqRxDynamicLinker::YqRxDynamicLinker() : m_impl(std::make_unique<Impl>()) {}
YqRxDynamicLinker::~YqRxDynamicLinker() = default;

YqRxDynamicLinker* YqRxDynamicLinker::instance() {
  static YqRxDynamicLinker* const linker = new YqRxDynamicLinker;  // lives for the process
  return linker;
}

bool YqRxDynamicLinker::loadModule(const std::string& path, bool printErrors) {
  if (m_impl->find(path)) {
    m_impl->fail(yqHostUtf8(YqHostText::kModuleAlreadyLoaded, {baseName(path)}), printErrors);
    return false;
  }
  // The same file under another name (a link, a relative path): dlopen
  // would hand back the loaded image and run its entry point twice.
  struct stat st {};
  // A failed stat is not an error here; dlopen reports its own failure below.
  const bool statted = stat(path.c_str(), &st) == 0;
  if (statted) {
    if (const Module* loaded = m_impl->sameFile(st)) {
      m_impl->fail(yqHostUtf8(YqHostText::kModuleSameFile, {baseName(path), loaded->name}), printErrors);
      return false;
    }
  }
  // A module's objects may outlive its unload (erased entities of its classes
  // stay in their drawing and its undo records until the drawing closes), so
  // its code stays mapped: a later load of the same file finds it again.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
  if (!handle) {
    const char* why = dlerror();
    const std::string reason = why ? std::string(why) : yqHostUtf8(YqHostText::kUnknownError);
    m_impl->fail(yqHostUtf8(YqHostText::kCannotLoadModule, {path, reason}), printErrors);
    return false;
  }
  // A module must export both functions; otherwise its handle is closed and the load fails.
  auto entry = reinterpret_cast<YqRxEntryPointFn>(dlsym(handle, "yqrxEntryPoint"));
  auto version = reinterpret_cast<ApiVersionFn>(dlsym(handle, "yqrxGetApiVersion"));
  if (!entry || !version) {
    dlclose(handle);
    m_impl->fail(yqHostUtf8(YqHostText::kNotAModule, {path}), printErrors);
    return false;
  }
  // Only the major versions are compared, so a module reporting 1.x loads on this host and one
  // reporting 2.x is refused.
  if (version().major != yqrxGetApiVersion().major) {
    dlclose(handle);
    m_impl->fail(yqHostUtf8(YqHostText::kModuleForOtherHost, {path}), printErrors);
    return false;
  }
  // The module is listed before kInitAppMsg, so calls made from its entry point with its handle,
  // such as lockApplication or registerAppMDIAware, find it through byAppId.
  m_impl->modules.push_back(
      {path, baseName(path), handle, entry, statted ? st.st_dev : 0, statted ? st.st_ino : 0});
  // If init fails, the module still gets kUnloadAppMsg and loses any commands it registered before
  // its handle is closed.
  if (entry(YqRx::kInitAppMsg, handle) != YqRx::kRetOK) {
    entry(YqRx::kUnloadAppMsg, handle);
    dropCommandsOf(reinterpret_cast<void*>(entry));
    m_impl->modules.pop_back();
    dlclose(handle);
    m_impl->fail(yqHostUtf8(YqHostText::kModuleInitFailed, {path}), printErrors);
    return false;
  }
  // After a successful init, each open document is announced to the new module.
  for (YqApDocument* doc : yqDocManagerPtr()->documents()) entry(YqRx::kLoadDwgMsg, doc);
  return true;
}

bool YqRxDynamicLinker::unloadModule(const std::string& nameOrPath, bool force) {
  Module* m = m_impl->find(nameOrPath);
  if (!m) return false;
  // A locked module is refused without printing; the reason is left in lastError.
  if (m->locked && !force) {
    m_impl->lastError = yqHostUtf8(YqHostText::kModuleLocked, {m->name});
    return false;
  }
  // A copy is taken because the entry-point calls below may load or unload modules, which could
  // move or remove the vector element that m points to.
  const Module copy = *m;
  // The order is documents first, then the application, then its commands, then its list entry,
  // and finally the handle.
  for (YqApDocument* doc : yqDocManagerPtr()->documents()) copy.entry(YqRx::kUnloadDwgMsg, doc);
  copy.entry(YqRx::kUnloadAppMsg, copy.handle);
  dropCommandsOf(reinterpret_cast<void*>(copy.entry));
  auto& v = m_impl->modules;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const Module& x) { return x.handle == copy.handle; }),
          v.end());
  // With RTLD_NODELETE the code stays mapped after this close.
  dlclose(copy.handle);
  return true;
}

// Modules are unloaded newest first, with force, so locked ones go too.
void YqRxDynamicLinker::unloadAll() {
  while (!m_impl->modules.empty()) unloadModule(m_impl->modules.back().path, true);
}

bool YqRxDynamicLinker::unlockApplication(void* appId) {
  Module* m = m_impl->byAppId(appId);
  if (!m) return false;
  m->locked = false;
  return true;
}

bool YqRxDynamicLinker::lockApplication(void* appId) {
  Module* m = m_impl->byAppId(appId);
  if (!m) return false;
  m->locked = true;
  return true;
}

bool YqRxDynamicLinker::isApplicationLocked(const std::string& nameOrPath) const {
  const Module* m = m_impl->find(nameOrPath);
  return m && m->locked;
}

bool YqRxDynamicLinker::registerAppMDIAware(void* appId) {
  Module* m = m_impl->byAppId(appId);
  if (!m) return false;
  m->mdiAware = true;
  return true;
}

bool YqRxDynamicLinker::isAppMDIAware(const std::string& nameOrPath) const {
  const Module* m = m_impl->find(nameOrPath);
  return m && m->mdiAware;
}

std::vector<std::string> YqRxDynamicLinker::loadedModules() const {
  std::vector<std::string> names;
  for (const Module& m : m_impl->modules) names.push_back(m.name);
  return names;
}

bool YqRxDynamicLinker::isLoaded(const std::string& nameOrPath) const {
  return m_impl->find(nameOrPath) != nullptr;
}

void YqRxDynamicLinker::sendToAll(unsigned msg, void* pkt) {
  // Works on a copy of the list, so each module listed at the start gets the message even if the
  // list changes during dispatch.
  const std::vector<Module> now = m_impl->modules;
  for (const Module& m : now) m.entry(msg, pkt);
}

const std::string& YqRxDynamicLinker::lastError() const { return m_impl->lastError; }
