#pragma once
// "FINDCMD": the Find and Replace dialog, run modally; the pickfirst set's
// objects are handed to it (and the set cleared).
#include "RxCommand.h"

class FindCmd : public RxCommand {
 public:
  YqString name() const override { return u"FINDCMD"; }
  int execute() override;
};
