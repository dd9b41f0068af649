// The Search Options in the per-user profile: defaults, round trips, the
// order the dialog writes, and a profile that cannot be used.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "CYqEdRegistry.h"
#include "SearchOptionsStore.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own empty configuration folder through XDG_CONFIG_HOME. The folder is named
// by process id and test name so that parallel runs never share a profile. The variable's earlier
// value comes back in TearDown.
class SearchOptionsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // saved stays empty when the variable was unset, so TearDown unsets it instead of setting it
    // to an empty string.
    if (const char* v = std::getenv("XDG_CONFIG_HOME")) saved = v;
    dir = fs::path(testing::TempDir()) /
          ("yq_options_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears anything left by an earlier run with the same process id and test name.
    fs::remove_all(dir);
    fs::create_directories(dir);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
  }
  void TearDown() override {
    if (saved) setenv("XDG_CONFIG_HOME", saved->c_str(), 1);
    else unsetenv("XDG_CONFIG_HOME");
    fs::remove_all(dir);
  }
  std::string profileText() {
    // Reads back the whole profile file the store wrote; if the file cannot be opened, the result
    // is an empty string.
    std::ifstream in(yq::toUtf8(CYqEdRegistry::currentProfilePath()));
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir;
  std::optional<std::string> saved;
};

TEST_F(SearchOptionsStoreTest, AProfileWithoutTheKeyGivesTheDefaults) {
  DialogStoredOptions dialog;
  dialog.options.wholeWord = 1;  // not what a fresh profile holds
  dialog.ignoreXrefReplace = true;  // the current flag is the default of its value
  // A fresh profile loads successfully and must overwrite wholeWord, so the loop below shows that
  // every field in the table was assigned its default.
  ASSERT_TRUE(SearchOptionsStore::loadDialog(dialog));
  const SearchOptions defaults = SearchOptions::dialogDefaults();
  for (const auto& v : SearchOptions::registryValues())
    EXPECT_EQ(dialog.options.*v.field, defaults.*v.field) << yq::toUtf8(v.name);
  EXPECT_FALSE(dialog.listResult);
  EXPECT_TRUE(dialog.ignoreXrefReplace);

  PaletteStoredOptions palette;
  // Both flags start off, so the true values expected below can only come from the load.
  palette.enlargeDisplay = palette.addNo = false;
  ASSERT_TRUE(SearchOptionsStore::loadPalette(palette));
  EXPECT_TRUE(palette.enlargeDisplay);
  EXPECT_TRUE(palette.addNo);
  EXPECT_FALSE(palette.ignoreXrefReplace);
}

TEST_F(SearchOptionsStoreTest, EverySwitchRoundTripsAndAStoredZeroIsNotTheDefault) {
  DialogStoredOptions out;
  // Each switch the opposite of its default.
  for (const auto& v : SearchOptions::registryValues()) out.options.*v.field = v.dialogDefault ? 0 : 1;
  out.listResult = true;
  out.ignoreXrefReplace = true;
  ASSERT_TRUE(SearchOptionsStore::saveDialog(out));
  DialogStoredOptions in;
  ASSERT_TRUE(SearchOptionsStore::loadDialog(in));
  for (const auto& v : SearchOptions::registryValues())
    EXPECT_EQ(in.options.*v.field, v.dialogDefault ? 0 : 1) << yq::toUtf8(v.name);
  // searchBlock defaults to on, so the 0 stored above must read back as 0 rather than fall back to
  // the default.
  EXPECT_EQ(in.options.searchBlock, 0);
  EXPECT_TRUE(in.listResult);
  EXPECT_TRUE(in.ignoreXrefReplace);
}

TEST_F(SearchOptionsStoreTest, TheDialogWritesItsValuesInItsOrder) {
  ASSERT_TRUE(SearchOptionsStore::saveDialog(DialogStoredOptions()));
  const std::string text = profileText();
  // Each search starts at the previous match, so every name must appear at or after the one before
  // it.
  size_t at = 0;
  for (const char* name : {"WholeWord", "MatchCase", "Wildcards", "SearchXref", "SearchBlock",
                           "IgnoreHidden", "Accent", "FullHalfForm", "BlockAttr", "DimText",
                           "Text=", "TableText", "LinkDesc", "LinkURL", "ListResult",
                           "IgnorRepalceInXRef"}) {
    const size_t found = text.find(name, at);
    ASSERT_NE(found, std::string::npos) << name << " after " << at << " in\n" << text;
    at = found;
  }
}

TEST_F(SearchOptionsStoreTest, ThePaletteSharesTheExternalReferenceFlagWithTheDialog) {
  // Judging by the checks below, the first flag is enlargeDisplay and the second is addNo.
  ASSERT_TRUE(SearchOptionsStore::savePaletteChecks(false, true));
  // Written through the palette, this flag is also read by the dialog, as the last check shows.
  ASSERT_TRUE(SearchOptionsStore::savePaletteIgnoreXref(true));
  PaletteStoredOptions palette;
  ASSERT_TRUE(SearchOptionsStore::loadPalette(palette));
  EXPECT_FALSE(palette.enlargeDisplay);
  EXPECT_TRUE(palette.addNo);
  EXPECT_TRUE(palette.ignoreXrefReplace);
  DialogStoredOptions dialog;
  ASSERT_TRUE(SearchOptionsStore::loadDialog(dialog));
  EXPECT_TRUE(dialog.ignoreXrefReplace);
}

TEST_F(SearchOptionsStoreTest, AnUnusableProfileLeavesTheValuesAsTheyWere) {
  // The configuration folder is a file: no profile can be opened there.
  const fs::path blocker = dir / "blocker";
  std::ofstream(blocker) << "x";
  setenv("XDG_CONFIG_HOME", blocker.c_str(), 1);
  DialogStoredOptions dialog;
  // Both values differ from the defaults, so finding them unchanged shows that the failed load
  // wrote nothing.
  dialog.options.searchBlock = 0;
  dialog.options.wholeWord = 1;
  EXPECT_FALSE(SearchOptionsStore::loadDialog(dialog));
  EXPECT_EQ(dialog.options.searchBlock, 0);
  EXPECT_EQ(dialog.options.wholeWord, 1);
  EXPECT_FALSE(SearchOptionsStore::saveDialog(dialog));
  PaletteStoredOptions palette;
  // addNo defaults to true, so keeping false shows the failed load left it alone.
  palette.addNo = false;
  EXPECT_FALSE(SearchOptionsStore::loadPalette(palette));
  EXPECT_FALSE(palette.addNo);
  EXPECT_FALSE(SearchOptionsStore::savePaletteChecks(true, true));
}

}  // namespace
