#pragma once
// "FindEntSelEnt": the picks of the statistics panel and the text palette
// (sample entities, a rectangle, a polygon), chosen by a keyword.
#include "RxCommand.h"

class CYqFindEntSelEntCmd : public RxCommand {
 public:
  YqString name() const override { return u"FindEntSelEnt"; }
  int execute() override;
};
