/*
 * A command built from a find context; it keeps a reference to the statistics history for its
 * whole life.
 */
#pragma once
// "FINDENT_menu": opens the statistics palette.
#include "RxCommand.h"

class FindEntHistory;
class YqFindContext;

class CFindEntCmd : public RxCommand {
 public:
  explicit CFindEntCmd(YqFindContext& context);
  YqString name() const override { return u"FindEnt-menu"; }
  int execute() override;

 private:
  FindEntHistory& m_history;
};
