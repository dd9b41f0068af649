#pragma once
// "FINDENTRESULT": shows the statistics result palette.
#include "RxCommand.h"

class CFindEntResultCmd : public RxCommand {
 public:
  YqString name() const override { return u"FINDENTRESULT"; }
  int execute() override;
};
