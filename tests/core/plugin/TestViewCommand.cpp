// TESTVIEW: what the drawing-view service says.
#include "CPtSystem.h"
#include "RxCommand.h"
#include "TestPluginCommands.h"
#include "YqEdCommandLine.h"

namespace {
class TestViewCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTVIEW"; }
  int execute() override {
    // Prints one of two fixed lines and always returns kNormal; SaveAtEndTest looks for the "view
    // active" line.
    yqutPrintf("TESTVIEW: %s\n", CPtSystem::instance()->isViewActive() ? "view active" : "no view");
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestViewCommand() { return new TestViewCommand; }
