#include "YqFindCommandNotice.h"

#include "RxCommand.h"
#include "YqEdCommandLine.h"
#include "YqFindRes.h"

int reportCommandUnavailable(YqStringView command, unsigned whatId, YqStringView whatFallback) {
  const YqString what = findResText(whatId, whatFallback);
  yqutPrintW(findResFormat(70040, u"%s: 此版本的 yqfind 不提供%s。", {command, what}) + u"\n");
  return RxCommand::kError;
}
