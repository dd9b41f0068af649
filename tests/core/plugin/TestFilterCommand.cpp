// TESTFILTER: switches the block-reference filter of the current drawing.
#include "RxCommand.h"
#include "TestPlugin.h"
#include "TestPluginCommands.h"
#include "TestReferenceFilter.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"

namespace {
// TESTFILTER asks On or Off and adds or removes the plugin's single reference filter on the
// current drawing, printing the outcome.
class TestFilterCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTFILTER"; }
  int execute() override {
    // RSG_NONULL rejects an empty reply, so this prompt has no default and only On or Off can
    // answer.
    yqedInitGet(RSG_NONULL, u"On Off _On Off");
    YqString kw;
    const int rc = yqedGetKword(u"Block reference filter [On/Off]: ", kw);
    // A cancel maps to kCancel; any other non-normal status fails the command with kError.
    if (rc != RTNORM) return rc == RTCAN ? kCancel : kError;
    TestReferenceFilter* filter = &TestPlugin::instance().referenceFilter();
    const bool on = kw == u"On";
    // A null document targets the current drawing; the filter is the one owned by TestPlugin, so
    // unload and drawingClosed can remove the same object later.
    const int es = on ? addSSgetFilterInputContextReactor(nullptr, filter)
                      : removeSSgetFilterInputContextReactor(nullptr, filter);
    // Any status other than eOk is printed by its name and fails the command.
    if (es != Yqx::eOk) {
      yqutPrintf("TESTFILTER: %s\n", Yqx::errorName(static_cast<Yqx::ErrorStatus>(es)));
      return kError;
    }
    yqutPrintf("TESTFILTER: %s\n", on ? "block references are dropped" : "off");
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestFilterCommand() { return new TestFilterCommand; }
