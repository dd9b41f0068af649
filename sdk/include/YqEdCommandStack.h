#pragma once
// The command stack: every command the editor knows, by group, global name
// and local name. Registered in the system registry under
// "ACRX_REGISTERED_COMMANDS". Lookups ignore case.
//
// Threads: main thread only (commands are added at module load and run by
// the command line).
#include <memory>
#include <optional>
#include <vector>

#include "YqErrorStatus.h"
#include "YqRxObject.h"

using YqRxFunctionPtr = void (*)();

struct YqEdCommand {
  YqString group;
  YqString globalName;
  YqString localName;
  int flags = 0;  // kept as given; the host reads only kNoUndoMarker below
  YqRxFunctionPtr function = nullptr;
};

class YqEdCommandStack : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqEdCommandStack)
 public:
  // Flag bit: the command's changes do not form an undo step of their own.
  static constexpr int kNoUndoMarker = 0x0080;

  static YqEdCommandStack* instance();

  // eDuplicateKey when the global or local name is taken in the group, or the
  // global name by any group; eInvalidInput for an empty name or no function.
  Yqx::ErrorStatus addCommand(YqStringView group, YqStringView globalName,
                              YqStringView localName, int flags, YqRxFunctionPtr function);
  // eKeyNotFound when the group holds no such command.
  Yqx::ErrorStatus removeCmd(YqStringView group, YqStringView globalName);
  Yqx::ErrorStatus removeGroup(YqStringView group);

  // Looked up by global name (the "_NAME" form is stripped by the caller) or
  // by local name; a copy, so removal during the command is harmless.
  std::optional<YqEdCommand> lookupGlobalCmd(YqStringView name) const;
  std::optional<YqEdCommand> lookupLocalCmd(YqStringView name) const;
  // Every command in registration order.
  std::vector<YqEdCommand> commands() const;

  YqEdCommandStack();
  ~YqEdCommandStack() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
