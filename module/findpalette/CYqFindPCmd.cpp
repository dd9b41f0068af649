#include "CYqFindPCmd.h"

#include "YqFindCommandNotice.h"

int CYqFindPCmd::execute() {
  return reportCommandUnavailable(u"FIND", u"the Text Find Palette");
}
