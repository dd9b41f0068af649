#pragma once
// YqGlobalVarManager: process-wide named wide-string variables that outlive
// the windows using them (for example the last Find and Replace texts).
// Names are case-sensitive and must not be empty. A variable exists from
// registerVar until unregisterVar; nothing is persisted between runs.
//
// Threads: every operation is atomic (one mutex); safe from any thread.
#include <memory>

#include "YqString.h"

class YqGlobalVarManager {
 public:
  // The one manager of the process; never null, never destroyed.
  static YqGlobalVarManager* instance();

  bool isRegistered(const YqString& name) const;
  // Creates the variable with its first value. False when the name is empty
  // or already registered (the value is then left as it is).
  bool registerVar(const YqString& name, const YqString& initial = YqString());
  // Copies the value into out. False, with out untouched, when absent.
  bool getVar(const YqString& name, YqString& out) const;
  // False when the variable is not registered (nothing is created).
  bool setVar(const YqString& name, const YqString& value);
  // False when the variable was not registered.
  bool unregisterVar(const YqString& name);

  YqGlobalVarManager(const YqGlobalVarManager&) = delete;
  YqGlobalVarManager& operator=(const YqGlobalVarManager&) = delete;

 private:
  YqGlobalVarManager();
  ~YqGlobalVarManager();

  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
