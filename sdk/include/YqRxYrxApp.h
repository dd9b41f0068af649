#pragma once
// The module framework: a module's application object answers the host's
// application messages. YqRxDbxApp dispatches them to virtual handlers and
// does the framework part of load and unload (module handle, lock and
// multi-document registration with the dynamic linker, the dynamic-property
// manager, the walks of the module's declarative tables); YqRxYrxApp adds
// the command table.
#include <memory>
#include <vector>

#include "YqRxDynamicLinker.h"
#include "YqString.h"

// Dynamic properties a module adds to host classes, by class name.
class YqRxDynPropManager {
 public:
  struct Property {
    YqString className;
    YqString name;
  };
  void add(Property p) { m_properties.push_back(std::move(p)); }
  const std::vector<Property>& properties() const { return m_properties; }

 private:
  std::vector<Property> m_properties;
};

class YqRxDbxApp {
 public:
  // A declarative table entry: something the framework registers at load
  // and removes at unload.
  struct TableEntry {
    YqString group;
    YqString name;
  };

  YqRxDbxApp(bool unlocked, bool mdiAware);
  virtual ~YqRxDbxApp();

  // Dispatches a message: codes above 15 answer kRetOK at once.
  int dispatch(unsigned msg, void* pkt);

  virtual int On_kInitAppMsg(void* pkt);
  virtual int On_kUnloadAppMsg(void* pkt);
  virtual int On_kLoadDwgMsg(void* pkt);
  virtual int On_kUnloadDwgMsg(void* pkt);
  virtual int On_kInvkSubrMsg(void* pkt);
  virtual int On_kCfgMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kEndMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kQuitMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kSaveMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kDependencyMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kNoDependencyMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kOleUnloadAppMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kPreQuitMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kInitDialogMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kEndDialogMsg(void*) { return YqRx::kRetOK; }
  virtual int On_kNullMsg(void*) { return YqRx::kRetOK; }
  virtual void RegisterServerComponents() {}

  void* instanceHandle() const { return m_instance; }
  bool isUnlocked() const { return m_unlocked; }
  bool isMdiAware() const { return m_mdiAware; }
  YqRxDynPropManager* dynPropManager() const { return m_dynProps.get(); }

  // The module's declarative tables (custom classes, functions); empty
  // unless the module fills them before load.
  std::vector<TableEntry>& classTable() { return m_classTable; }
  std::vector<TableEntry>& functionTable() { return m_functionTable; }

 protected:
  // Walks a table: each entry is registered (load) or removed (unload).
  virtual void walkClassTable(bool load);
  virtual void walkFunctionTable();

 private:
  void* m_instance = nullptr;
  bool m_unlocked;
  bool m_mdiAware;
  std::unique_ptr<YqRxDynPropManager> m_dynProps;
  std::vector<TableEntry> m_classTable;
  std::vector<TableEntry> m_functionTable;
};

class YqRxYrxApp : public YqRxDbxApp {
 public:
  using YqRxDbxApp::YqRxDbxApp;
  int On_kUnloadAppMsg(void* pkt) override;

  // Commands declared in a table (group, global name): the module registers
  // them with their functions; the framework removes them from the host's
  // command stack ("ACRX_REGISTERED_COMMANDS") at unload.
  std::vector<TableEntry>& commandTable() { return m_commandTable; }

 private:
  std::vector<TableEntry> m_commandTable;
};
