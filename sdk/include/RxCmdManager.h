#pragma once
// The command framework: registers commands with the host's command stack
// and runs them from their entry functions.
#include <memory>

#include "YqErrorStatus.h"
#include "YqString.h"

class RxCommand;
using RxCommandFactory = RxCommand* (*)();
using RxCommandEntry = void (*)();

class RxCmdManager {
 public:
  // The singleton, created on demand.
  static RxCmdManager* instance();

  // Registers entry under the names; flags go to the host unchanged. The
  // factory is remembered for cmdEntryPoint. eDuplicateKey when the host
  // already knows the name.
  Yqx::ErrorStatus registerCmd2(RxCommandFactory factory, RxCommandEntry entry,
                                YqStringView group, YqStringView globalName,
                                YqStringView localName, int flags);
  // Removes one command / a whole group from the host's command stack.
  Yqx::ErrorStatus unregisterCmd(YqStringView group, YqStringView globalName);
  Yqx::ErrorStatus unregisterGroup(YqStringView group);

  // What an entry function does: creates the command with factory, runs it,
  // reports its result to the host (ended, cancelled or failed) and deletes
  // it. Returns the command's result.
  static int cmdEntryPoint(RxCommandFactory factory);

 private:
  RxCmdManager() = default;
};
