/*
 * Prints a resource notice naming the command and the window or tool it lacks, records that notice
 * as the command's failure, and returns kError.
 */
#include "YqFindCommandNotice.h"

#include "RxCommand.h"
#include "YqEdCommandLine.h"
#include "YqFindRes.h"

int reportCommandUnavailable(YqStringView command, unsigned whatId, YqStringView whatFallback) {
  const YqString what = findResText(whatId, whatFallback);
  const YqString notice = findResFormat(70040, u"%s: 此版本的 yqfind 不提供%s。", {command, what});
  yqutPrintW(notice + u"\n");
  YqEdCommandLine::instance().setCommandFailure(notice);
  return RxCommand::kError;
}
