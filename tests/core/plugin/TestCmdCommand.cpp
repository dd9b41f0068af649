// TESTCMD: one keyword question.
#include "RxCommand.h"
#include "TestPluginCommands.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"

namespace {
class TestCmdCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTCMD"; }
  int execute() override {
    // Flag 0 places no restriction, so a bare Enter comes back as RTNONE.
    yqedInitGet(0, u"Alpha Beta _Alpha Beta");
    YqString keyword;
    const int rc = yqedGetKword(u"Choose [Alpha/Beta] <Alpha>: ", keyword);
    if (rc == RTCAN) return kCancel;
    // An empty reply takes the default shown in the prompt. Any other result that is not RTNORM
    // ends as an error.
    if (rc == RTNONE)
      keyword = u"Alpha";
    else if (rc != RTNORM)
      return kError;
    yqutPrintf("TESTCMD: %s\n", yq::toUtf8(keyword).c_str());
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestCmdCommand() { return new TestCmdCommand; }
