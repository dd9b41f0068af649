/*
 * Builds the sample pick's filter as a result-buffer chain: an "<or" group that wraps one
 * "<and"…"and>" group per entity kind.
 */
#include "FindEntSampleFilter.h"

YqResBufPtr findEntSampleFilter() {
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
