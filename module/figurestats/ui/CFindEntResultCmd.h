/*
 * Declares the command that shows the results palette; it keeps the statistics history taken from
 * the find context.
 */
#pragma once
// "FINDENTRESULT": shows the statistics result palette.
#include "RxCommand.h"

class FindEntHistory;
class YqFindContext;

class CFindEntResultCmd : public RxCommand {
 public:
  explicit CFindEntResultCmd(YqFindContext& context);
  YqString name() const override { return u"FINDENTRESULT"; }
  int execute() override;

 private:
  FindEntHistory& m_history;
};
