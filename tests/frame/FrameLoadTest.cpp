// yqfind.yrx loaded in this process: what it registers, in which order,
// what it leaves at unload (the area last drawn erased too), and how it meets
// a class-name clash.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <string>
#include <vector>

#include "CPtKzSystem.h"
#include "TestInputSource.h"
#include "YqApDocManager.h"
#include "YqApDocument.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbBlockTableRecordIterator.h"
#include "YqDbDatabase.h"
#include "YqEdCommandLine.h"
#include "YqEdCommandStack.h"
#include "YqRxDynamicLinker.h"
#include "YqRxRuntime.h"
#include "YqTestPaths.h"

namespace {

struct Cmd {
  std::string global, local;
  int flags;
  bool operator==(const Cmd&) const = default;
};

std::vector<Cmd> groupCommands() {
  std::vector<Cmd> out;
  for (const YqEdCommand& c : YqEdCommandStack::instance()->commands())
    if (c.group == u"CMD_COMMAND_GROUP")
      out.push_back({yq::toUtf8(c.globalName), yq::toUtf8(c.localName), c.flags});
  return out;
}

std::vector<std::string> moduleClasses() {
  std::vector<std::string> out;
  for (YqRxClass* c : yqrxModuleClasses())
    out.push_back(yq::toUtf8(c->name()) + ":" + yq::toUtf8(c->myParent()->name()));
  return out;
}

class FrameLoad : public ::testing::Test {
 protected:
  void SetUp() override {
    yqDocManagerPtr()->adoptDocument(std::make_unique<YqDbDatabase>(), u"plan.dxf");
  }
  void TearDown() override {
    YqRxDynamicLinker::instance()->unloadAll();
    yqDocManagerPtr()->closeAll();
    CPtKzSystem::configure(nullptr);
    yqrxSetAbortHandler(nullptr);
  }
  static bool load() { return YqRxDynamicLinker::instance()->loadModule(yqtest::buildPath(YQFIND_MODULE).c_str(), false); }
  static YqRxEntryPointFn entry() {
    void* h = dlopen(yqtest::buildPath(YQFIND_MODULE).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!h) return nullptr;
    auto fn = reinterpret_cast<YqRxEntryPointFn>(dlsym(h, "yqrxEntryPoint"));
    dlclose(h);  // drops only the reference taken here
    return fn;
  }
};

const std::vector<Cmd> kCommands = {
    {"Find", "Find", 0x10016},
    {"FINDSELECT", "FindSelect", 0x810010},
    {"FINDONESEL", "FindOneSel", 0x810010},
    {"FindEntSelEnt", "FindEntSelEnt", 0x810010},
    {"FindEnt_menu", "FINDENT_menu", 0x10016},
    {"FINDENTRESULT", "FINDENTRESULT", 0x10016},
    // The command-line forms come after the six, whose order stays.
    {"-FIND", "-FIND", 0x810010},
    {"-FINDENT", "-FINDENT", 0x810010},
};

const std::vector<std::string> kClasses = {
    "YqDbMark:YqDbEntity",
    "YqDbFindMark:YqDbMark",
    "YqDbStatisticsMark:YqDbMark",
    "FindPaletteReactor:YqEditorReactor",
    "FindpDocReactor:YqApDocManagerReactor",
    "FindEntPaletteReactor:YqEditorReactor",
    "FindEntDocReactor:YqApDocManagerReactor",
    "FindEntResultPaletteReactor:YqEditorReactor",
    "FindEntResultDocReactor:YqApDocManagerReactor",
    // The layout reactor names a parent from another kit; the host has no
    // class of that name, so the class hangs under the root.
    "FindEntLayoutManagerReactor:YqRxObject",
    "YqFindEntMarkDatabaseReactor:YqDbDatabaseReactor",
};

TEST_F(FrameLoad, RegistersItsCommandsAndElevenClassesInOrder) {
  ASSERT_TRUE(load()) << YqRxDynamicLinker::instance()->lastError();
  EXPECT_EQ(groupCommands(), kCommands);
  EXPECT_EQ(moduleClasses(), kClasses);
  // The module told the linker it may be unloaded and works with several
  // drawings.
  EXPECT_FALSE(YqRxDynamicLinker::instance()->isApplicationLocked("yqfind.yrx"));
  EXPECT_TRUE(YqRxDynamicLinker::instance()->isAppMDIAware("yqfind.yrx"));
  // A mark class makes marks: red entities of the module's class.
  YqRxClass* mark = yqrxFindYqRxClass(u"YqDbFindMark");
  ASSERT_NE(mark, nullptr);
  std::unique_ptr<YqRxObject> obj(mark->create());
  ASSERT_NE(obj, nullptr);
  EXPECT_EQ(obj->isA(), mark);
  EXPECT_TRUE(obj->isKindOf(yqrxFindYqRxClass(u"YqDbMark")));
  EXPECT_TRUE(obj->isKindOf(yqrxFindYqRxClass(u"YqDbEntity")));
}

TEST_F(FrameLoad, MessageCodesZeroAndSixteenOrMoreDoNothing) {
  ASSERT_TRUE(load());
  YqRxEntryPointFn fn = entry();
  ASSERT_NE(fn, nullptr);
  const auto commands = groupCommands();
  const auto classes = moduleClasses();
  for (unsigned code : {0u, 16u, 17u, 1000u, 0xFFFFFFFFu}) EXPECT_EQ(fn(code, nullptr), 0) << code;
  for (unsigned code = 6; code <= 15; ++code) EXPECT_EQ(fn(code, nullptr), 0) << code;
  EXPECT_EQ(groupCommands(), commands);
  EXPECT_EQ(moduleClasses(), classes);
}

TEST_F(FrameLoad, UnloadRemovesClassesAndCommandsAndALaterLoadRegistersThemAfresh) {
  ASSERT_TRUE(load());
  YqRxClass* first = yqrxFindYqRxClass(u"YqDbMark");
  ASSERT_TRUE(YqRxDynamicLinker::instance()->unloadModule("yqfind.yrx"));
  EXPECT_EQ(yqrxFindYqRxClass(u"YqDbMark"), nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqFindEntMarkDatabaseReactor"), nullptr);
  EXPECT_TRUE(moduleClasses().empty());
  // The commands' code went with the module: the host dropped them.
  EXPECT_TRUE(groupCommands().empty());

  ASSERT_TRUE(load()) << YqRxDynamicLinker::instance()->lastError();
  EXPECT_EQ(groupCommands(), kCommands);
  EXPECT_EQ(moduleClasses(), kClasses);
  YqRxClass* again = yqrxFindYqRxClass(u"YqDbMark");
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, first);
}

TEST_F(FrameLoad, UnloadErasesTheOutlineAndFillOfTheLastAreaPick) {
  ASSERT_TRUE(load());
  // An empty area is drawn all the same.
  TestInputSource answers({"AreaSel", "0,0", "100,100"});
  YqEdCommandLineHost::setInputSource(&answers);
  EXPECT_TRUE(YqEdCommandLine::instance().runCommand(u"FINDENTSELENT"));
  YqEdCommandLineHost::setInputSource(nullptr);
  std::vector<YqDbObjectId> drawn;
  {
    YqDbObjectPointer<YqDbBlockTableRecord> ms(curDatabase()->modelSpaceId(), YqDb::kForRead);
    ASSERT_TRUE(ms);
    for (auto it = ms->newIterator(); !it->done(); it->step()) drawn.push_back(it->getEntityId());
  }
  ASSERT_EQ(drawn.size(), 2u);
  ASSERT_TRUE(YqRxDynamicLinker::instance()->unloadModule("yqfind.yrx"));
  for (YqDbObjectId id : drawn) EXPECT_TRUE(id.isErased());
}

// A class name another module holds fails this load, not the host: what
// this copy registered is rolled back and the other module's class stays.
TEST_F(FrameLoad, AClassNameTheHostKnowsUnderAnotherDescriptorFailsTheLoad) {
  YqRxClass* foreign = newYqRxClass(u"YqDbStatisticsMark", u"YqDbEntity");
  ASSERT_NE(foreign, nullptr);
  EXPECT_FALSE(load());
  EXPECT_FALSE(YqRxDynamicLinker::instance()->isLoaded(yqtest::buildPath(YQFIND_MODULE).string()));
  EXPECT_EQ(yqrxFindYqRxClass(u"YqDbMark"), nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqDbFindMark"), nullptr);
  EXPECT_EQ(yqrxFindYqRxClass(u"YqDbStatisticsMark"), foreign);
  EXPECT_TRUE(groupCommands().empty());
  deleteYqRxClass(foreign);
  ASSERT_TRUE(load()) << YqRxDynamicLinker::instance()->lastError();
  EXPECT_EQ(moduleClasses(), kClasses);
}

// A second copy of the module (another file) and the same file under
// another name are refused; the loaded module keeps its classes and
// commands.
TEST_F(FrameLoad, ASecondCopyOrTheSameFileAgainIsRefusedAndTheFirstStays) {
  ASSERT_TRUE(load());
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) /
                                    ("yq_frame_copy_" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const std::filesystem::path copy = dir / "other.yrx", link = dir / "linked.yrx";
  std::filesystem::copy_file(yqtest::buildPath(YQFIND_MODULE), copy,
                             std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(link);
  std::filesystem::create_symlink(yqtest::buildPath(YQFIND_MODULE), link);
  YqRxDynamicLinker* linker = YqRxDynamicLinker::instance();
  for (const std::filesystem::path& other : {copy, link}) {
    EXPECT_FALSE(linker->loadModule(other.string(), false)) << other;
    EXPECT_EQ(linker->loadedModules().size(), 1u);
    EXPECT_EQ(groupCommands(), kCommands);
    EXPECT_EQ(moduleClasses(), kClasses);
  }
  // The refusal names the module it already is.
  EXPECT_NE(linker->lastError().find(yqtest::buildPath(YQFIND_MODULE).filename().string()), std::string::npos)
      << linker->lastError();
  std::filesystem::remove_all(dir);
}

TEST_F(FrameLoad, TheViewerCommandServiceGetsThreeNamesWhenPresent) {
  CPtKzSystem::Config config;
  config.commands = true;
  CPtKzSystem::configure(&config);
  ASSERT_TRUE(load());
  using Entry = std::pair<YqString, int>;
  EXPECT_EQ(CPtKzSystem::instance()->registeredCommands(),
            (std::vector<Entry>{{u"FIND", 2}, {u"FINDSELECT", 2}, {u"FINDONESEL", 2}}));
  EXPECT_EQ(groupCommands(), kCommands);
}

TEST_F(FrameLoad, WithoutTheViewerSystemLoadStillRegistersEverything) {
  CPtKzSystem::configure(nullptr);
  ASSERT_TRUE(load());
  EXPECT_EQ(groupCommands(), kCommands);
  EXPECT_EQ(moduleClasses(), kClasses);
}

}  // namespace
