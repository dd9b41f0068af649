// TESTMODE: what the viewer's mode service answers.
#include "CPtKzSystem.h"
#include "RxCommand.h"
#include "TestPluginCommands.h"
#include "YqEdCommandLine.h"

namespace {
class TestModeCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTMODE"; }
  int execute() override {
    // A missing viewer and a viewer without a mode service print the same line and both still
    // return kNormal, so this command never fails.
    const CPtKzSystem* viewer = CPtKzSystem::instance();
    if (!viewer || !viewer->hasModeService()) {
      yqutPrintf("TESTMODE: no mode service\n");
      return kNormal;
    }
    // The two flags are queried and printed independently of each other.
    yqutPrintf("TESTMODE: view mode %s, edit mode %s\n", viewer->isViewMode() ? "yes" : "no",
               viewer->isEditMode() ? "yes" : "no");
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestModeCommand() { return new TestModeCommand; }
