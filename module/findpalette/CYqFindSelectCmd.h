#pragma once
// "FINDSELECT": the user selects the objects a text search is limited to;
// they become the pickfirst set, which the palette collects when the
// command ends.
#include "RxCommand.h"

class CYqFindSelectCmd : public RxCommand {
 public:
  YqString name() const override { return u"findselect"; }
  int execute() override;
};
