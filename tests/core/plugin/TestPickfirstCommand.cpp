// TESTPICKFIRST: prints the pickfirst set.
#include "RxCommand.h"
#include "RxSelectSet.h"
#include "TestPluginCommands.h"
#include "TestPluginText.h"
#include "YqEdCommandLine.h"

namespace {
class TestPickfirstCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTPICKFIRST"; }
  int execute() override {
    RxSelectSet set;
    // A failed read of the pickfirst set fails the command without printing; an empty set succeeds
    // and prints "none".
    if (set.fromPickfirst() != RTNORM) return kError;
    yqutPrintf("TESTPICKFIRST: %s\n", selectionText(set.ids()).c_str());
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestPickfirstCommand() { return new TestPickfirstCommand; }
