// TESTEDIT: adds a line to the current space.
#include "RxCommand.h"
#include "TestPluginCommands.h"
#include "YqDbLine.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "ptutads.h"

namespace {
class TestEditCommand : public RxCommand {
 public:
  YqString name() const override { return u"TESTEDIT"; }
  int execute() override {
    YqGePoint3d from, to;
    // The second prompt gets the first point as its base. Because of short-circuiting it is never
    // asked if the first fails, and any result other than RTNORM ends the command as cancelled.
    if (yqedGetPoint(nullptr, u"From point: ", from) != RTNORM ||
        yqedGetPoint(&from, u"To point: ", to) != RTNORM)
      return kCancel;
    YqDbObjectId id;
    // On failure the error's name is printed and the command returns kError. On success the new
    // line's handle is printed.
    const Yqx::ErrorStatus es = ptutads_postToDb(new YqDbLine(from, to), id);
    if (es != Yqx::eOk) {
      yqutPrintf("TESTEDIT: cannot add the line (%s)\n", Yqx::errorName(es));
      return kError;
    }
    yqutPrintf("TESTEDIT: added line %s\n", id.handle().toString().c_str());
    return kNormal;
  }
};
}  // namespace

RxCommand* newTestEditCommand() { return new TestEditCommand; }
