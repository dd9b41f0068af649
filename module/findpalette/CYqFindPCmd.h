#pragma once
// "Find": opens the Text Find Palette.
#include "RxCommand.h"

class CYqFindPCmd : public RxCommand {
 public:
  YqString name() const override { return u"FINDPCMD"; }
  int execute() override;
};
