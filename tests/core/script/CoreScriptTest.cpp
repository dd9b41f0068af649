// yqhost --console running the scripts in scripts/ with the test module:
// each transcript (standard output) must equal the script's .expected file,
// standard error and the exit status must be as listed below. The host
// speaks English (--lang en) here.
//
// Scripts and golden files name build-dependent paths by placeholders:
// @PLUGIN@ (yqtestplugin.yrx), @FIXTURES@ (tests/fixtures) and @SCRIPTS@
// (the folder the expanded script runs from). The runner replaces them in
// the script and puts them back into the output before comparing.
// YQ_UPDATE_GOLDEN=1 rewrites the .expected files from the output instead
// (read every changed transcript before committing it).
#include <gtest/gtest.h>

#include "YqHostRunner.h"
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

using yqtest::slurp;

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  if (from.empty()) return text;
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The placeholders and their values, longest value first so that a path
// inside another is never half replaced.
std::vector<std::pair<std::string, std::string>> placeholders(const fs::path& scriptDir) {
  std::vector<std::pair<std::string, std::string>> p{
      {"@PLUGIN@", yqtest::buildPath(YQ_TEST_PLUGIN).lexically_normal().string()},
      {"@FIXTURES@", yqtest::fixturePath().lexically_normal().string()},
      {"@SCRIPTS@", scriptDir.string()}};
  std::sort(p.begin(), p.end(),
            [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
  return p;
}

struct ScriptCase {
  const char* name;     // scripts/NAME.scr, scripts/NAME.expected
  std::string options;  // drawings and options before --script
  int status;
  std::string err;  // standard error, exactly
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

using yqtest::HostRun;

HostRun run(const ScriptCase& c) {
  const fs::path dir =
      fs::path(testing::TempDir()) / ("yq_core_script_" + std::to_string(getpid()) + "_" + c.name);
  fs::create_directories(dir);
  const auto subst = placeholders(dir);
  auto expand = [&](std::string text) {
    for (const auto& [key, value] : subst) text = replaceAll(text, key, value);
    return text;
  };
  auto collapse = [&](std::string text) {
    for (const auto& [key, value] : subst) text = replaceAll(text, value, key);
    return text;
  };
  const fs::path script = dir / (std::string(c.name) + ".scr");
  std::ofstream(script, std::ios::binary)
      << expand(slurp(yqtest::sourcePath("tests/core/script/scripts") / (std::string(c.name) + ".scr")));
  HostRun r = yqtest::runHost("--console --lang en " + expand(c.options) + " --script " +
                              yqtest::shellQuote(script.string()));
  r.out = collapse(r.out);
  r.err = collapse(r.err);
  fs::remove_all(dir);
  return r;
}

class ConsoleScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(ConsoleScripts, PrintTheExpectedTranscript) {
  const ScriptCase& c = GetParam();
  const fs::path golden = yqtest::sourcePath("tests/core/script/scripts") / (std::string(c.name) + ".expected");
  const HostRun r = run(c);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(r.err, c.err);
  if (const char* update = std::getenv("YQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << r.out;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  EXPECT_EQ(r.out, slurp(golden));
}

const std::string kPlan = "@FIXTURES@/editor_plan.dxf";
const std::string kWithPlugin = kPlan + " --load-module @PLUGIN@";

std::string stopped(const char* script, int line, const std::string& reason) {
  return "yqhost: @SCRIPTS@/" + std::string(script) + ".scr: line " + std::to_string(line) + ": " +
         reason + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ConsoleScripts,
    ::testing::Values(
        ScriptCase{"plugin_command", kWithPlugin, 0, ""},
        ScriptCase{"plugin_reload", kPlan + " --no-module", 0, ""},
        ScriptCase{"selection_modes", kWithPlugin, 0, ""},
        // Failed commands: the script goes on, and ends with status 1.
        ScriptCase{"selection_filter", kWithPlugin, 1,
                   "yqhost: @SCRIPTS@/selection_filter.scr: line 15: Command TESTFILTER failed. "
                   "(and 1 more failed command)\n"},
        ScriptCase{"pickfirst_macros", kWithPlugin, 0, ""}, ScriptCase{"undo", kWithPlugin, 0, ""},
        ScriptCase{"drawings", kPlan + " @FIXTURES@/r12_simple.dxf --load-module @PLUGIN@", 0, ""},
        ScriptCase{"layouts", kWithPlugin, 1,
                   "yqhost: @SCRIPTS@/layouts.scr: line 41: No viewport to work in (MSPACE needs a paper "
                   "layout with a viewport).\n"},
        ScriptCase{"error_unknown_command", kWithPlugin, 1,
                   stopped("error_unknown_command", 4, "Unknown command \"NOSUCHCOMMAND\".")},
        ScriptCase{"error_bad_point", kWithPlugin, 1,
                   stopped("error_bad_point", 4, "Invalid point: \"ten,10\".")},
        ScriptCase{"error_open_missing", kWithPlugin, 1,
                   stopped("error_open_missing", 4,
                           "Cannot open @FIXTURES@/no_such_drawing.dxf: cannot open "
                           "@FIXTURES@/no_such_drawing.dxf: No such file or directory")},
        ScriptCase{"error_load_twice", kWithPlugin, 1,
                   stopped("error_load_twice", 4, "Module already loaded: yqtestplugin.yrx")},
        ScriptCase{"error_after_unload", kWithPlugin, 1,
                   stopped("error_after_unload", 7, "Unknown command \"TESTCMD\".")},
        ScriptCase{"error_unknown_layout", kPlan + " --no-module", 1,
                   stopped("error_unknown_layout", 4, "Layout \"Nowhere\" not found.")},
        ScriptCase{"viewer_modes", kWithPlugin + " --viewer all", 0, ""},
        ScriptCase{"viewer_absent", kWithPlugin, 1,
                   stopped("viewer_absent", 11, "Layout \"Nowhere\" not found.")}),
    [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

}  // namespace
