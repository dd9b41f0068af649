// The statistics commands whose windows are not part of this build yet.
#include "CFindEntCmd.h"
#include "CFindEntResultCmd.h"
#include "YqFindCommandNotice.h"

int CFindEntCmd::execute() {
  return reportCommandUnavailable(u"FINDENT_MENU", 70042, u"图形统计选项板");
}

int CFindEntResultCmd::execute() {
  return reportCommandUnavailable(u"FINDENTRESULT", 70043, u"统计结果选项板");
}
