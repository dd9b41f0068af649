// The dynamic linker with the test module (yqtestplugin.yrx): load and
// unload with their application messages, drawings opened and closed
// meanwhile, and the modules it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "EditorDrawing.h"
#include "EditorTest.h"
#include "TestCommandGroup.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqRxDictionary.h"
#include "YqRxDynamicLinker.h"
#include "YqRxRuntime.h"
#include "YqTestPaths.h"

namespace {

// The full path to the built test module; kPluginName is its file name, and the linker accepts
// both forms.
const std::string kPlugin = yqtest::buildPath(YQ_TEST_PLUGIN).string();
const std::string kPluginName = "yqtestplugin.yrx";

class DynamicLinkerTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    // A drawing is open before every load, so the module's "drawing opened" message for it can be
    // checked.
    drawing.open(u"/drawings/plan.dxf");
  }
  void TearDown() override {
    // Unloading here keeps a module loaded by a failed test from reaching the next test.
    linker()->unloadAll();
    EditorTest::TearDown();
  }
  static YqRxDynamicLinker* linker() {
    // Fetched through the system registry under "DynamicLinker", as the module itself would find
    // it.
    return YqRxDynamicLinker::cast(yqrxSysRegistry()->at(u"DynamicLinker"));
  }
  static bool hasCommand(YqStringView name) {
    return YqEdCommandStack::instance()->lookupGlobalCmd(name).has_value();
  }
  EditorDrawing drawing;
};

TEST_F(DynamicLinkerTest, LoadsAModuleAndDeliversItsMessages) {
  ASSERT_TRUE(linker()->loadModule(kPlugin, false)) << linker()->lastError();
  // On load the module is told about the drawing that was already open.
  EXPECT_EQ(transcript(), "[yqtestplugin] load\n[yqtestplugin] drawing opened: plan.dxf\n");
  EXPECT_TRUE(linker()->isLoaded(kPluginName));
  EXPECT_TRUE(linker()->isLoaded(kPlugin));
  EXPECT_EQ(linker()->loadedModules(), std::vector<std::string>{kPluginName});
  EXPECT_FALSE(linker()->isApplicationLocked(kPluginName));  // it unlocked itself
  std::optional<YqEdCommand> cmd = YqEdCommandStack::instance()->lookupGlobalCmd(u"TESTCMD");
  ASSERT_TRUE(cmd.has_value());
  EXPECT_EQ(cmd->group, u"YQ_TEST");
  // The module's class is found by name and derives straight from YqRxObject.
  YqRxClass* cls = yqrxFindYqRxClass(u"YqTestPluginObject");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls->myParent(), YqRxObject::desc());

  clearTranscript();
  // The lower-case answer picks the keyword Beta, as the transcript's result line shows.
  answer({"beta"});
  EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"TESTCMD"));
  EXPECT_EQ(transcript(),
            "[editor] commandWillStart TESTCMD\n"
            "Choose [Alpha/Beta] <Alpha>: beta\n"
            "TESTCMD: Beta\n"
            "[editor] commandEnded TESTCMD\n");

  clearTranscript();
  EXPECT_TRUE(linker()->unloadModule(kPluginName));
  // Unloading tells the module of each open drawing closing before it is unloaded, and its
  // commands and class go with it.
  EXPECT_EQ(transcript(), "[yqtestplugin] drawing closed: plan.dxf\n[yqtestplugin] unload\n");
  EXPECT_FALSE(linker()->isLoaded(kPluginName));
  EXPECT_FALSE(hasCommand(u"TESTCMD"));
  EXPECT_FALSE(hasCommand(u"TESTSEL"));
  EXPECT_EQ(yqrxFindYqRxClass(u"YqTestPluginObject"), nullptr);
  // Its reactors are gone: a command now prints no events.
  TestCommandGroup probe;
  // The probe command does nothing, so any text in the transcript would come from editor reactors.
  ASSERT_EQ(probe.add(u"TESTPROBE", u"", [] {}), Yqx::eOk);
  clearTranscript();
  EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"TESTPROBE"));
  EXPECT_EQ(transcript(), "");
}

TEST_F(DynamicLinkerTest, DrawingsOpenedAndClosedWhileLoadedAreAnnounced) {
  ASSERT_TRUE(linker()->loadModule(kPlugin, false)) << linker()->lastError();
  clearTranscript();
  EditorDrawing second;
  YqApDocument* doc = second.open(u"/drawings/second.dxf");
  // The module hears of the new drawing right after it is created, before the old drawing is
  // deactivated.
  EXPECT_EQ(transcript(),
            "[docs] documentCreated second.dxf\n"
            "[yqtestplugin] drawing opened: second.dxf\n"
            "[docs] documentToBeDeactivated plan.dxf\n"
            "[docs] documentToBeActivated second.dxf\n"
            "[docs] documentActivated second.dxf\n"
            "[docs] documentBecameCurrent second.dxf\n");
  clearTranscript();
  ASSERT_EQ(yqDocManagerPtr()->closeDocument(doc), Yqx::eOk);
  // On close the module hears after documentToBeDestroyed and before documentDestroyed, which
  // names the drawing by its full path.
  EXPECT_EQ(transcript(),
            "[docs] documentToBeDeactivated second.dxf\n"
            "[docs] documentToBeDestroyed second.dxf\n"
            "[yqtestplugin] drawing closed: second.dxf\n"
            "[docs] documentDestroyed /drawings/second.dxf\n"
            "[docs] documentToBeActivated plan.dxf\n"
            "[docs] documentActivated plan.dxf\n"
            "[docs] documentBecameCurrent plan.dxf\n");
}

TEST_F(DynamicLinkerTest, ALoadedModuleIsNotLoadedTwice) {
  ASSERT_TRUE(linker()->loadModule(kPlugin, false));
  clearTranscript();
  // With true as the second argument the error is also printed to the transcript, as in the
  // refused cases; the failed init below passes false and prints none.
  EXPECT_FALSE(linker()->loadModule(kPlugin, true));
  EXPECT_EQ(linker()->lastError(), "Module already loaded: " + kPluginName);
  EXPECT_EQ(transcript(), "Module already loaded: " + kPluginName + "\n");
  EXPECT_EQ(linker()->loadedModules().size(), 1u);
}

TEST_F(DynamicLinkerTest, AFailedInitUnloadsTheModuleAgain) {
  // The module's class name is taken, so its init fails.
  YqRxClass* squatter = newYqRxClass(u"YqTestPluginObject", u"YqRxObject");
  ASSERT_NE(squatter, nullptr);
  EXPECT_FALSE(linker()->loadModule(kPlugin, false));
  // Deleted before the retry so the name is free again.
  deleteYqRxClass(squatter);
  EXPECT_EQ(linker()->lastError(), "Module initialisation failed: " + kPlugin);
  EXPECT_EQ(transcript(),
            "[yqtestplugin] load\n"
            "[yqtestplugin] class YqTestPluginObject is taken\n"
            "[yqtestplugin] unload\n");
  EXPECT_FALSE(linker()->isLoaded(kPluginName));
  EXPECT_FALSE(hasCommand(u"TESTCMD"));
  // A second try with the name free succeeds.
  EXPECT_TRUE(linker()->loadModule(kPlugin, false)) << linker()->lastError();
}

// A module path that must be refused, with the start of the error it should give.
struct Refused {
  const char* name;
  std::string path;
  std::string error;  // how lastError starts
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class RefusedModules : public DynamicLinkerTest, public ::testing::WithParamInterface<Refused> {};

TEST_P(RefusedModules, AreNotLoadedAndSaySo) {
  const Refused& c = GetParam();
  EXPECT_FALSE(linker()->loadModule(c.path, true));
  // rfind at position 0 tests for a prefix, because the missing-file error ends with the system's
  // own reason.
  EXPECT_EQ(linker()->lastError().rfind(c.error, 0), 0u) << linker()->lastError();
  EXPECT_EQ(transcript(), linker()->lastError() + "\n");
  EXPECT_TRUE(linker()->loadedModules().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedModules,
    ::testing::Values(Refused{"missing_file", "/nonexistent/none.yrx",
                              "Cannot load module /nonexistent/none.yrx: "},
                      Refused{"no_entry_point", yqtest::buildPath(YQ_NOT_A_MODULE).string(),
                              "Not a module (no yqrxEntryPoint/yqrxGetApiVersion): " +
                                  yqtest::buildPath(YQ_NOT_A_MODULE).string()}),
    [](const ::testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

TEST_F(DynamicLinkerTest, UnloadingWhatIsNotLoadedFails) {
  EXPECT_FALSE(linker()->unloadModule(kPluginName));
  EXPECT_FALSE(linker()->isApplicationLocked(kPluginName));
  // Unlocking with no module given answers false.
  EXPECT_FALSE(linker()->unlockApplication(nullptr));
}

}  // namespace
