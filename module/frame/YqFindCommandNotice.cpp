#include "YqFindCommandNotice.h"

#include "RxCommand.h"
#include "YqEdCommandLine.h"

int reportCommandUnavailable(YqStringView command, YqStringView what) {
  yqutPrintW(YqString(command) + u": " + YqString(what) +
             u" is not available in this build of yqfind.\n");
  return RxCommand::kError;
}
