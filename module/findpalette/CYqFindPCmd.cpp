#include "CYqFindPCmd.h"

#include "YqFindCommandNotice.h"

int CYqFindPCmd::execute() {
  return reportCommandUnavailable(u"FIND", 70041, u"文字查找选项板");
}
