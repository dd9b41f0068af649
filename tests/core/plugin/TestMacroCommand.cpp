// TESTMACRO: two menu macros, run after the command in the order queued.
#include "RxCommand.h"
#include "TestPluginCommands.h"
#include "YqEdCommandLine.h"

namespace {
class TestMacroCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTMACRO"; }
  int execute() override {
    yqedMenuMacro(u"TESTCMD;Beta;");
    yqedMenuMacro(u"TESTSEL X Lines");
    yqutPrintf("TESTMACRO: queued 2 macros\n");
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestMacroCommand() { return new TestMacroCommand; }
