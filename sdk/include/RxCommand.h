#pragma once
// Commands of the utility library's command framework: a module derives a
// class from RxCommand per command and registers a factory for it with
// RxCmdManager; each run gets a fresh object.
#include "YqString.h"

class RxCommand {
 public:
  enum Result : int { kNormal = 5100, kCancel = -5002, kError = -5001 };
  virtual ~RxCommand() = default;
  // The command's own name (for messages and logs).
  virtual YqString name() const = 0;
  // Runs the command; answers kNormal, kCancel or kError (any other value
  // counts as an error).
  virtual int execute() = 0;
};
