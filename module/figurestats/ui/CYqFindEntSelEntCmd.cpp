#include "CYqFindEntSelEntCmd.h"

#include "CCommonFun.h"
#include "FindAreaObjects.h"
#include "FindAreaPicks.h"
#include "FindEntSSGetFilterEx.h"
#include "FindEntSampleFilter.h"
#include "FindEntVariableGuard.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindRes.h"
#include "YqResBuf.h"

namespace {
int pickSamples() {
  yqedSSSetFirst(nullptr, nullptr);
  YqResBufPtr filter = findEntSampleFilter();
  const YqString prompts[2] = {findResText(YqFindText::PickSamplesPrompt), YqString()};
  yqds_name ss;
  if (yqedSSGet(u":$", prompts, nullptr, filter.get(), ss) != RTNORM) return RTNORM;
  yqedSSSetFirst(ss, ss);
  yqedSSFree(ss);
  return RTNORM;
}

struct AreaKeyword {
  const char16_t* name;
  FindAreaRequester requester;
  int (*pick)(FindAreaRequester);
};
const AreaKeyword kAreaKeywords[] = {
    {u"AreaSel", FindAreaRequester::kStatistics, &pickFindAreaRectangle},
    {u"SpecialArea", FindAreaRequester::kStatistics, &pickFindAreaPolygon},
    {u"FindTextAreaSel", FindAreaRequester::kText, &pickFindAreaRectangle},
    {u"FindTextSpecialArea", FindAreaRequester::kText, &pickFindAreaPolygon},
};

void focus(FindAreaRequester who) {
  if (FindAreaTarget* target = findAreaTarget(who)) target->focusAreaWindow();
}

// The area picks draw with dynamic input on, whatever the user had.
void runAreaPick(const AreaKeyword& keyword) {
  const FindEntVariableGuard dynMode({u"DYNMODE"});
  CCommonFun::yqedSetVarEx(u"DYNMODE", 3);
  focus(keyword.requester);
  keyword.pick(keyword.requester);
  yqedRedraw(nullptr, 0);
  focus(keyword.requester);
}
}  // namespace

int CYqFindEntSelEntCmd::execute() {
  // What the user selected before is no sample: the statistics palette takes
  // the pickfirst set this command leaves as the samples it picked.
  yqedSSSetFirst(nullptr, nullptr);
  yqedInitGet(0,
              u"EntSel AreaSel SpecialArea FindTextAreaSel FindTextSpecialArea                      "
              u"           _EntSel AreaSel SpecialArea FindTextAreaSel FindTextSpecialArea");
  YqString keyword;
  if (yqedGetKword(u"", keyword) != RTNORM) return kNormal;
  // The global name of the keyword, as the list spells it.
  if (keyword == u"EntSel") {
    FindEntSSGetFilterEx filter;
    addSSgetFilterInputContextReactor(nullptr, &filter);
    pickSamples();
    removeSSgetFilterInputContextReactor(nullptr, &filter);
    return kNormal;
  }
  for (const AreaKeyword& area : kAreaKeywords)
    if (keyword == area.name) runAreaPick(area);
  return kNormal;
}
