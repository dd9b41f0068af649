// The viewer system: its configuration words, presence and absence, and
// each optional service.
#include <gtest/gtest.h>

#include <string>

#include "CPtKzSystem.h"
#include "YqResource.h"
#include "YqResourceLibrary.h"

namespace {

// One configuration text and what parsing it must give: on success, flags is the eight-character
// string flagsOf produces; on failure, flags holds the expected error text instead.
struct ConfigCase {
  const char* name;
  std::string text;
  bool ok;
  // modal form, modal answer, view mode, edit mode, commands, pages,
  // permissions, results
  std::string flags;
};
void PrintTo(const ConfigCase& c, std::ostream* os) { *os << c.name; }

// One '0' or '1' per Config field, in the order of the comment above; for example, "all" gives
// "10111111": every service except modalAnswer.
std::string flagsOf(const CPtKzSystem::Config& c) {
  std::string s;
  for (bool b : {c.modalForm, c.modalAnswer, c.viewMode, c.editMode, c.commands, c.pages,
                 c.permissions, c.results})
    s += b ? '1' : '0';
  return s;
}

class ViewerConfigs : public ::testing::TestWithParam<ConfigCase> {
 protected:
  void SetUp() override { yqutSetResourceLanguage(kYqResEnglish); }  // the errors' language
};

TEST_P(ViewerConfigs, ParseIntoServices) {
  const ConfigCase& c = GetParam();
  CPtKzSystem::Config config;
  // On success the parse sets this flag from the text (for example, "none" clears it); failing
  // cases check that it is still set.
  config.results = true;  // a value parsing must keep on failure
  std::string error;
  EXPECT_EQ(CPtKzSystem::parseConfig(c.text, config, &error), c.ok);
  if (c.ok) {
    EXPECT_EQ(flagsOf(config), c.flags);
    EXPECT_EQ(error, "");
  } else {
    // A failed parse leaves the config as it was: editMode as constructed and results as set
    // above.
    EXPECT_EQ(flagsOf(config), "00010001");
    EXPECT_EQ(error, c.flags);
  }
}

// Words are comma-separated and matched case-sensitively, so "ALL" fails. An empty text or an
// empty item between commas is reported as the unknown word "".
INSTANTIATE_TEST_SUITE_P(
    Cases, ViewerConfigs,
    ::testing::Values(
        ConfigCase{"none", "none", true, "00010000"}, ConfigCase{"all", "all", true, "10111111"},
        ConfigCase{"modal", "modal", true, "11010000"},
        ConfigCase{"view_mode", "viewmode", true, "00100000"},
        ConfigCase{"edit_mode", "editmode", true, "00110000"},
        ConfigCase{"list", "commands,pages,permissions,results", true, "00011111"},
        ConfigCase{"unknown_word", "modal,bogus", false, "unknown viewer service \"bogus\""},
        ConfigCase{"empty_item", "modal,,pages", false, "unknown viewer service \"\""},
        ConfigCase{"upper_case", "ALL", false, "unknown viewer service \"ALL\""},
        ConfigCase{"empty", "", false, "unknown viewer service \"\""}),
    [](const ::testing::TestParamInfo<ConfigCase>& info) { return std::string(info.param.name); });

// Leaves the viewer system absent after each test.
class ViewerSystemTest : public ::testing::Test {
 protected:
  // Removing the system makes instance() null again, so no configuration carries over into the
  // next test.
  void TearDown() override { CPtKzSystem::configure(nullptr); }
  // Parses text without asking for an error message, installs the result and returns the live
  // system; EXPECT rather than ASSERT is used because ASSERT cannot appear in a function that
  // returns a value.
  static CPtKzSystem* configured(const std::string& text) {
    CPtKzSystem::Config config;
    EXPECT_TRUE(CPtKzSystem::parseConfig(text, config, nullptr)) << text;
    CPtKzSystem::configure(&config);
    return CPtKzSystem::instance();
  }
};

TEST_F(ViewerSystemTest, IsAbsentUntilConfiguredAndAfterRemoval) {
  CPtKzSystem::configure(nullptr);
  EXPECT_EQ(CPtKzSystem::instance(), nullptr);
  CPtKzSystem* kz = configured("none");
  ASSERT_NE(kz, nullptr);
  EXPECT_FALSE(kz->hasModalFormService());
  EXPECT_FALSE(kz->hasModeService());
  EXPECT_FALSE(kz->hasCommandService());
  EXPECT_FALSE(kz->hasExtensionPageService());
  EXPECT_FALSE(kz->hasPermissionService());
  EXPECT_FALSE(kz->hasResultService());
  CPtKzSystem::configure(nullptr);
  EXPECT_EQ(CPtKzSystem::instance(), nullptr);
}

// With the mode service, setEditMode(true) also clears view mode. Without it, the mode questions
// answer as if editing.
TEST_F(ViewerSystemTest, ModalAndModeQuestionsFollowTheConfiguration) {
  CPtKzSystem* kz = configured("modal,viewmode");
  EXPECT_TRUE(kz->hasModalFormService());
  EXPECT_TRUE(kz->isModalForm());
  EXPECT_TRUE(kz->hasModeService());
  EXPECT_TRUE(kz->isViewMode());
  EXPECT_FALSE(kz->isEditMode());
  kz->setEditMode(true);
  EXPECT_FALSE(kz->isViewMode());
  EXPECT_TRUE(kz->isEditMode());

  kz = configured("commands");
  EXPECT_FALSE(kz->isModalForm());
  EXPECT_FALSE(kz->isViewMode());
  EXPECT_TRUE(kz->isEditMode());  // no mode service: always editing
}

// Registration fails without the command service and for an empty name. registeredCommands lists
// names with their numbers in the order they were registered.
TEST_F(ViewerSystemTest, CommandsAreRegisteredOnlyWithTheCommandService) {
  CPtKzSystem* kz = configured("pages");
  EXPECT_FALSE(kz->registerCommand(u"FIND", 1));
  EXPECT_TRUE(kz->registeredCommands().empty());
  kz = configured("commands");
  EXPECT_TRUE(kz->registerCommand(u"FIND", 1));
  EXPECT_TRUE(kz->registerCommand(u"-FIND", 2));
  EXPECT_FALSE(kz->registerCommand(u"", 1));
  const std::vector<std::pair<YqString, int>> expected{{u"FIND", 1}, {u"-FIND", 2}};
  EXPECT_EQ(kz->registeredCommands(), expected);
}

// Records each page-state flag it hears, in order.
class PageLog : public YqPtExtensionPageReactor {
 public:
  void pageStateChanged(bool flag) override { states.push_back(flag); }
  std::vector<bool> states;
};

// A reactor that is already added or null is refused. After a is removed, only b hears false, so a
// holds {true} and b holds {true, false}.
TEST_F(ViewerSystemTest, ExtensionPageReactorsHearTheViewer) {
  PageLog a, b;
  CPtKzSystem* kz = configured("results");
  EXPECT_FALSE(kz->addExtensionPageReactor(&a));  // no page service
  kz = configured("pages");
  EXPECT_TRUE(kz->addExtensionPageReactor(&a));
  EXPECT_FALSE(kz->addExtensionPageReactor(&a));
  EXPECT_TRUE(kz->addExtensionPageReactor(&b));
  EXPECT_FALSE(kz->addExtensionPageReactor(nullptr));
  EXPECT_EQ(kz->extensionPageReactorCount(), 2u);
  kz->sendPageStateChanged(true);
  EXPECT_TRUE(kz->removeExtensionPageReactor(&a));
  EXPECT_FALSE(kz->removeExtensionPageReactor(&a));
  kz->sendPageStateChanged(false);
  EXPECT_EQ(a.states, std::vector<bool>{true});
  EXPECT_EQ(b.states, (std::vector<bool>{true, false}));
}

// Without the permission service, setDenied has no effect. With it, a name is denied regardless of
// case, but only as a whole name: "FINDENT" stays permitted.
TEST_F(ViewerSystemTest, PermissionsDenyOnlyWithThePermissionService) {
  CPtKzSystem* kz = configured("results");
  kz->setDenied({u"FIND"});
  EXPECT_TRUE(kz->isPermitted(u"FIND"));
  kz = configured("permissions");
  kz->setDenied({u"FIND", u"REPLACE"});
  EXPECT_FALSE(kz->isPermitted(u"find"));
  EXPECT_FALSE(kz->isPermitted(u"REPLACE"));
  EXPECT_TRUE(kz->isPermitted(u"FINDENT"));
}

// Results are dropped without the result service and kept in arrival order with it.
TEST_F(ViewerSystemTest, ResultEventsAreKeptOnlyWithTheResultService) {
  CPtKzSystem* kz = configured("pages");
  kz->notifyResult(7);
  EXPECT_TRUE(kz->resultEvents().empty());
  kz = configured("results");
  kz->notifyResult(7);
  kz->notifyResult(3);
  EXPECT_EQ(kz->resultEvents(), (std::vector<int>{7, 3}));
}

}  // namespace
