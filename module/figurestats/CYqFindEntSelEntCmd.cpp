#include "CYqFindEntSelEntCmd.h"

#include "FindEntSSGetFilterEx.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindCommandNotice.h"
#include "YqFindRes.h"
#include "YqResBuf.h"

namespace {
// The kinds a sample may be: circles, ellipses, arcs, block references (also
// multi-inserts), lightweight polylines and lines.
YqResBufPtr sampleFilter() {
  YqResBuf* head = yqutBuildList({{-4, YqString(u"<or")}});
  YqResBuf* tail = head;
  for (const char16_t* kind : {u"CIRCLE", u"ELLIPSE", u"ARC", u"INSERT", u"LWPOLYLINE", u"LINE"}) {
    tail->rbnext = yqutBuildList(
        {{-4, YqString(u"<and")}, {0, YqString(kind)}, {-4, YqString(u"and>")}});
    while (tail->rbnext) tail = tail->rbnext;
  }
  tail->rbnext = yqutBuildList({{-4, YqString(u"or>")}});
  return YqResBufPtr(head);
}

int pickSamples() {
  yqedSSSetFirst(nullptr, nullptr);
  YqResBufPtr filter = sampleFilter();
  const YqString prompts[2] = {findResText(61097, u"鼠标左键连续选择统计对象，鼠标右键结束："),
                               YqString()};
  yqds_name ss;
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
    addSSgetFilterInputContextReactor(nullptr, &filter);
    pickSamples();
    removeSSgetFilterInputContextReactor(nullptr, &filter);
    return kNormal;
  }
  if (keyword == u"AreaSel" || keyword == u"SpecialArea" || keyword == u"FindTextAreaSel" ||
      keyword == u"FindTextSpecialArea")
    return reportCommandUnavailable(u"FINDENTSELENT", u"the area pick of the palettes");
  return kNormal;
}
