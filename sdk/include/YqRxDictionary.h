#pragma once
// A dictionary of runtime objects by name. The system registry
// (yqrxSysRegistry) holds the host's services: "YqEditor" (the editor, host
// of editor reactors), "DynamicLinker" (module loading) and
// "ACRX_REGISTERED_COMMANDS" (the command stack).
#include <memory>

#include "YqRxObject.h"

class YqRxDictionary : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqRxDictionary)
 public:
  YqRxDictionary();
  ~YqRxDictionary() override;
  // The object under key (exact, case-sensitive), or null. Not owned.
  YqRxObject* at(YqStringView key) const;
  // Stores obj under key (not owned) and returns the object it replaces.
  YqRxObject* atPut(YqStringView key, YqRxObject* obj);
  // Removes key and returns its object, or null.
  YqRxObject* remove(YqStringView key);

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The process-wide system registry; created with the host's services on
// first use.
YqRxDictionary* yqrxSysRegistry();
