#pragma once
// "FINDENT_menu": opens the statistics palette.
#include "RxCommand.h"

class CFindEntCmd : public RxCommand {
 public:
  YqString name() const override { return u"FindEnt-menu"; }
  int execute() override;
};
