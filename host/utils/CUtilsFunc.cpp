/*
 * Joins the active command names with single quotes between them; empty when none are active.
 */
#include "CUtilsFunc.h"

#include "YqEdCommandLine.h"

YqString CUtilsFunc::GetCurCommandNames() {
  YqString names;
  for (const YqString& n : YqEdCommandLine::instance().activeCommands()) {
    if (!names.empty()) names += u"'";
    names += n;
  }
  return names;
}
