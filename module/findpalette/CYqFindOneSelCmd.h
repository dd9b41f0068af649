#pragma once
// "FINDONESEL": ends at once; the palette's editor reactor runs the pick of
// one text when the command ends.
#include "RxCommand.h"

class CYqFindOneSelCmd : public RxCommand {
 public:
  YqString name() const override { return u"findOneSel"; }
  int execute() override { return kNormal; }
};
