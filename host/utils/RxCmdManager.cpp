// The command framework over the host's command stack.
#include "RxCmdManager.h"

#include <memory>

#include "RxCommand.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"

RxCmdManager* RxCmdManager::instance() {
  static RxCmdManager* const manager = new RxCmdManager;  // lives for the process
  return manager;
}

// The factory is only checked for null here; the command stack stores entry, not the factory.
Yqx::ErrorStatus RxCmdManager::registerCmd2(RxCommandFactory factory, RxCommandEntry entry,
                                            YqStringView group, YqStringView globalName,
                                            YqStringView localName, int flags) {
  if (!factory || !entry) return Yqx::eInvalidInput;
  return YqEdCommandStack::instance()->addCommand(group, globalName, localName, flags, entry);
}

Yqx::ErrorStatus RxCmdManager::unregisterCmd(YqStringView group, YqStringView globalName) {
  return YqEdCommandStack::instance()->removeCmd(group, globalName);
}

Yqx::ErrorStatus RxCmdManager::unregisterGroup(YqStringView group) {
  return YqEdCommandStack::instance()->removeGroup(group);
}

// Builds the command from factory, runs it and reports the result to the command line in every
// case; a null factory, or one returning null, reports RxCommand::kError. The command is deleted
// on return.
int RxCmdManager::cmdEntryPoint(RxCommandFactory factory) {
  std::unique_ptr<RxCommand> cmd(factory ? factory() : nullptr);
  int result = RxCommand::kError;
  if (cmd) result = cmd->execute();
  YqEdCommandLine::instance().setCommandResult(result);
  return result;
}
