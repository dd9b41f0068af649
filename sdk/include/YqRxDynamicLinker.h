#pragma once
// The dynamic linker: loads modules (shared objects exporting
// yqrxEntryPoint and yqrxGetApiVersion) and delivers their application
// messages. Registered in the system registry under "DynamicLinker".
//
// Messages: 1 at load (packet: the module's application id), 2 at unload,
// 3 when a drawing opens and 4 when it closes (packet: the YqApDocument*;
// at load every drawing already open gets 3).
//
// Threads: main thread only; messages are delivered on the main thread, and
// a module stops its own threads and withdraws its posted work
// (yqedCancelPostedWork) at unload.
#include <memory>
#include <string>
#include <vector>

#include "YqRxObject.h"

namespace YqRx {
enum AppMsgCode : unsigned {
  kNullMsg = 0,
  kInitAppMsg = 1,
  kUnloadAppMsg = 2,
  kLoadDwgMsg = 3,
  kUnloadDwgMsg = 4,
  kInvkSubrMsg = 5,
  kCfgMsg = 6,
  kEndMsg = 7,
  kQuitMsg = 8,
  kSaveMsg = 9,
  kDependencyMsg = 10,
  kNoDependencyMsg = 11,
  kOleUnloadAppMsg = 12,
  kPreQuitMsg = 13,
  kInitDialogMsg = 14,
  kEndDialogMsg = 15,
};
enum AppRetCode { kRetOK = 0, kRetError = 3 };
}  // namespace YqRx

extern "C" {
using YqRxEntryPointFn = int (*)(unsigned msg, void* pkt);
}

class YqRxDynamicLinker : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqRxDynamicLinker)
 public:
  static YqRxDynamicLinker* instance();

  // Loads the module at path (dlopen), checks its interface version and
  // sends message 1 (then 3 per open drawing). False with a message on the
  // command line (when printErrors) if the file cannot be loaded, lacks an
  // entry point, was built for another interface, or its init answers an
  // error (the module is then unloaded again).
  bool loadModule(const std::string& path, bool printErrors = true);
  // Sends 4 per open drawing and 2, then removes the commands whose
  // functions the module holds, and unloads it. Refused (false) while the
  // module has not unlocked itself (unlockApplication) unless forced.
  bool unloadModule(const std::string& nameOrPath, bool force = false);
  void unloadAll();

  // Called by a module with the application id of its message 1.
  bool unlockApplication(void* appId);
  bool lockApplication(void* appId);
  bool isApplicationLocked(const std::string& nameOrPath) const;
  bool registerAppMDIAware(void* appId);
  bool isAppMDIAware(const std::string& nameOrPath) const;

  // File names (without folder) of the loaded modules, in load order.
  std::vector<std::string> loadedModules() const;
  bool isLoaded(const std::string& nameOrPath) const;

  // Sends msg to every loaded module (drawing open and close).
  void sendToAll(unsigned msg, void* pkt);

  // The last load error ("cannot open ...", "no entry point", ...).
  const std::string& lastError() const;

  YqRxDynamicLinker();
  ~YqRxDynamicLinker() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
