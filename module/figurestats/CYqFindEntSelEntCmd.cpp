/*
 * Runs the sample-picking command. Only the EntSel keyword lets the user pick, with a
 * selection-filter reactor installed for the pick; the area keywords report the feature as
 * unavailable.
 */
#include "CYqFindEntSelEntCmd.h"

#include "FindEntSSGetFilterEx.h"
#include "FindEntSampleFilter.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindCommandNotice.h"
#include "YqFindRes.h"
#include "YqResBuf.h"

namespace {
int pickSamples() {
  // Clears any current selection before the pick.
  yqedSSSetFirst(nullptr, nullptr);
  YqResBufPtr filter = findEntSampleFilter();
  const YqString prompts[2] = {findResText(61097, u"鼠标左键连续选择统计对象，鼠标右键结束："),
                               YqString()};
  yqds_name ss;
  // A cancelled or empty pick still ends normally and leaves nothing selected.
  if (yqedSSGet(u":$", prompts, nullptr, filter.get(), ss) != RTNORM) return RTNORM;
  yqedSSSetFirst(ss, ss);
  yqedSSFree(ss);
  return RTNORM;
}
}  // namespace

int CYqFindEntSelEntCmd::execute() {
  yqedInitGet(0,
              u"EntSel AreaSel SpecialArea FindTextAreaSel FindTextSpecialArea                      "
              u"           _EntSel AreaSel SpecialArea FindTextAreaSel FindTextSpecialArea");
  YqString keyword;
  if (yqedGetKword(u"", keyword) != RTNORM) return kNormal;
  if (keyword == u"EntSel") {
    FindEntSSGetFilterEx filter;
    // The reactor points at the local filter, so it must be removed before the filter goes out of
    // scope.
    addSSgetFilterInputContextReactor(nullptr, &filter);
    pickSamples();
    removeSSgetFilterInputContextReactor(nullptr, &filter);
    return kNormal;
  }
  if (keyword == u"AreaSel" || keyword == u"SpecialArea" || keyword == u"FindTextAreaSel" ||
      keyword == u"FindTextSpecialArea")
    return reportCommandUnavailable(u"FINDENTSELENT", 70044, u"选项板的区域选择");
  return kNormal;
}
