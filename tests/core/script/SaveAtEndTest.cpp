// yqhost --console ... --save OUT saves through the command SAVEAS typed at
// the command line: the test module's editor reactor hears SAVEAS start
// while OUT does not exist yet, and the drawing-view service has its view
// (the console's off-screen one) for the module's commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::shellQuote;

namespace {

std::string moduleArgs() {
  return shellQuote(yqtest::fixturePath("editor_plan.dxf").string()) + " --lang en --load-module " +
         shellQuote(yqtest::buildPath(YQ_TEST_PLUGIN).string());
}

TEST(SaveAtEnd, ReactorsHearSaveasBeforeTheFileIsWritten) {
  yqtest::ScratchDir dir("yq_save_at_end");
  const fs::path out = dir / "out.dxf";
  const yqtest::HostRun r =
      yqtest::runHostScript(moduleArgs() + " --save " + shellQuote(out.string()), "TESTVIEW\n",
                            "YQ_TEST_WATCH_FILE=" + shellQuote(out.string()));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("TESTVIEW: view active\n"), std::string::npos) << r.out;
  const size_t start = r.out.find("[editor] commandWillStart SAVEAS\n[editor] watched file: absent\n");
  const size_t saved = r.out.find("Saved " + out.string() + ".\n");
  ASSERT_NE(start, std::string::npos) << r.out;
  ASSERT_NE(saved, std::string::npos) << r.out;
  EXPECT_LT(start, saved);
  EXPECT_NE(r.out.find("[editor] commandEnded SAVEAS\n", saved), std::string::npos) << r.out;
  EXPECT_TRUE(fs::exists(out));
}

// A path starting with "~" is a file name, not a control line; a save that
// cannot write fails with the same message as before, and the reactors still
// heard the command.
TEST(SaveAtEnd, TildePathsAndFailuresKeepTheirMeaning) {
  yqtest::ScratchDir dir("yq_save_at_end_tilde");
  const yqtest::HostRun tilde = yqtest::runShell(
      "cd " + shellQuote(dir.path().string()) + " && env -u LC_ALL -u LC_MESSAGES -u LANG " +
      shellQuote(yqtest::buildPath(YQ_HOST_EXE).string()) + " --console " + moduleArgs() +
      " --save '~60437.dxf' 2>&1");
  EXPECT_EQ(tilde.status, 0) << tilde.out;
  EXPECT_TRUE(fs::exists(dir / "~60437.dxf")) << tilde.out;

  const std::string missing = (dir / "no_folder" / "x.dxf").string();
  const yqtest::HostRun failed = yqtest::runHost("--console " + moduleArgs() + " --save " + shellQuote(missing));
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err.rfind("yqhost: cannot save " + missing + ": ", 0), 0u) << failed.err;
  EXPECT_NE(failed.out.find("[editor] commandWillStart SAVEAS\n"), std::string::npos) << failed.out;
}

}  // namespace
