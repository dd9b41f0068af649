// The module framework's application objects.
#include "YqRxYrxApp.h"

#include "YqEdCommandStack.h"
#include "YqRxDictionary.h"
#include "YqRxRuntime.h"

// The two flags are only stored here; On_kInitAppMsg acts on them when the module is initialised.
YqRxDbxApp::YqRxDbxApp(bool unlocked, bool mdiAware) : m_unlocked(unlocked), m_mdiAware(mdiAware) {}
YqRxDbxApp::~YqRxDbxApp() = default;

// Routes each framework message to its handler; a message with no case is answered kRetOK.
int YqRxDbxApp::dispatch(unsigned msg, void* pkt) {
  switch (msg) {
    case YqRx::kNullMsg: return On_kNullMsg(pkt);
    case YqRx::kInitAppMsg: return On_kInitAppMsg(pkt);
    case YqRx::kUnloadAppMsg: return On_kUnloadAppMsg(pkt);
    case YqRx::kLoadDwgMsg: return On_kLoadDwgMsg(pkt);
    case YqRx::kUnloadDwgMsg: return On_kUnloadDwgMsg(pkt);
    case YqRx::kInvkSubrMsg: return On_kInvkSubrMsg(pkt);
    case YqRx::kCfgMsg: return On_kCfgMsg(pkt);
    case YqRx::kEndMsg: return On_kEndMsg(pkt);
    case YqRx::kQuitMsg: return On_kQuitMsg(pkt);
    case YqRx::kSaveMsg: return On_kSaveMsg(pkt);
    case YqRx::kDependencyMsg: return On_kDependencyMsg(pkt);
    case YqRx::kNoDependencyMsg: return On_kNoDependencyMsg(pkt);
    case YqRx::kOleUnloadAppMsg: return On_kOleUnloadAppMsg(pkt);
    case YqRx::kPreQuitMsg: return On_kPreQuitMsg(pkt);
    case YqRx::kInitDialogMsg: return On_kInitDialogMsg(pkt);
    case YqRx::kEndDialogMsg: return On_kEndDialogMsg(pkt);
  }
  return YqRx::kRetOK;
}

// Keeps the packet as the module instance. When the registry holds a dynamic linker, the
// application is unlocked and registered MDI aware as the flags ask; without a linker both steps
// are skipped. The dynamic property manager is created last and lives until unload.
int YqRxDbxApp::On_kInitAppMsg(void* pkt) {
  m_instance = pkt;
  auto* linker = YqRxDynamicLinker::cast(yqrxSysRegistry()->at(u"DynamicLinker"));
  if (linker) {
    if (m_unlocked) linker->unlockApplication(pkt);
    if (m_mdiAware) linker->registerAppMDIAware(pkt);
  }
  walkClassTable(true);
  m_dynProps = std::make_unique<YqRxDynPropManager>();
  return YqRx::kRetOK;
}

// Removes the module's classes and drops the property manager; the packet is not used.
int YqRxDbxApp::On_kUnloadAppMsg(void*) {
  walkClassTable(false);
  m_dynProps.reset();
  return YqRx::kRetOK;
}

// The drawing and subroutine messages only walk the function table, which does nothing in this
// host.
int YqRxDbxApp::On_kLoadDwgMsg(void*) {
  walkFunctionTable();
  return YqRx::kRetOK;
}

int YqRxDbxApp::On_kUnloadDwgMsg(void*) {
  walkFunctionTable();
  return YqRx::kRetOK;
}

int YqRxDbxApp::On_kInvkSubrMsg(void*) {
  walkFunctionTable();
  return YqRx::kRetOK;
}

void YqRxDbxApp::walkClassTable(bool load) {
  // A table entry names a class by name; the module's own code creates it.
  // At unload the class leaves the dictionary.
  if (load) return;
  // A name that yqrxFindYqRxClass does not find is skipped.
  for (const TableEntry& e : m_classTable)
    if (YqRxClass* cls = yqrxFindYqRxClass(e.name)) deleteYqRxClass(cls);
}

void YqRxDbxApp::walkFunctionTable() {
  // Functions for the host's script language: this host has none to offer
  // them to, so a table entry needs no registration per drawing.
}

// Runs the base unload first, then removes each command of m_commandTable from the registered
// command stack by group and name. The base result is returned either way, and without a command
// stack no command is removed.
int YqRxYrxApp::On_kUnloadAppMsg(void* pkt) {
  const int rc = YqRxDbxApp::On_kUnloadAppMsg(pkt);
  auto* stack = YqEdCommandStack::cast(yqrxSysRegistry()->at(u"ACRX_REGISTERED_COMMANDS"));
  if (stack)
    for (const TableEntry& e : m_commandTable) stack->removeCmd(e.group, e.name);
  return rc;
}
