// The statistics commands whose windows are not part of this build yet.
#include "CFindEntCmd.h"
#include "CFindEntResultCmd.h"
#include "YqFindCommandNotice.h"

int CFindEntCmd::execute() {
  return reportCommandUnavailable(u"FINDENT_MENU", u"the statistics palette");
}

int CFindEntResultCmd::execute() {
  return reportCommandUnavailable(u"FINDENTRESULT", u"the statistics result palette");
}
