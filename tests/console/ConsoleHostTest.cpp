// yqhost --console as a user runs it: the summary on standard output, errors
// on standard error with exit status 1, --save writing the drawing back; the
// language of its messages.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::runHost;
using yqtest::slurp;

namespace {

std::string quote(const std::string& s) { return yqtest::shellQuote(s); }

// One folder per test process (ctest runs the cases in parallel), removed
// when the process ends.
struct ProcessScratch {
  fs::path dir = fs::path(testing::TempDir()) / ("yq_console_files_" + std::to_string(getpid()));
  ~ProcessScratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

fs::path scratch(const std::string& name) {
  static ProcessScratch process;
  fs::create_directories(process.dir);
  return process.dir / name;
}

struct BadCase {
  const char* name;
  std::string args;
  const char* message;  // part of the error on standard error
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ConsoleHostErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(ConsoleHostErrors, FailWithOneClearMessageAndStatusOne) {
  HostRun r = runHost("--lang en " + GetParam().args);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

std::string badFile(const std::string& name, const std::string& content) {
  const fs::path p = scratch(name);
  std::ofstream(p, std::ios::binary) << content;
  return quote(p.string());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleHostErrors,
    ::testing::Values(
        BadCase{"missing_file", "--console /nonexistent/plan.dxf", "/nonexistent/plan.dxf"},
        BadCase{"no_drawing", "--console", "no drawing given"},
        BadCase{"save_without_name", "--console x.dxf --save", "--save needs a file name"},
        BadCase{"unknown_option", "--console x.dxf --frobnicate", "unknown option --frobnicate"},
        // The window checks its script as the console does, before it opens.
        BadCase{"window_script_is_a_folder", "x.dxf --script /tmp", "script /tmp is a folder"},
        BadCase{"empty_file", "--console " + badFile("empty.dxf", ""), "empty"},
        BadCase{"not_a_number", "--console " + badFile("code.dxf", "  0\nSECTION\n  2\nENTITIES\n1x\nLINE\n"),
                "line 5"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(ConsoleHost, ABrokenDrawingIsNotSaved) {
  const fs::path out = scratch("never.dxf");
  fs::remove(out);
  HostRun r = runHost("--console " + badFile("truncated.dxf", "  0\nSECTION\n  2\nHEADER\n  9\n") +
                      " --save " + quote(out.string()));
  EXPECT_EQ(r.status, 1);
  EXPECT_FALSE(fs::exists(out));
}

struct LanguageCase {
  const char* name;
  std::string env;  // locale variables
  std::string args;
  int status;
  std::string out;  // part of standard output
  std::string err;  // part of standard error
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class ConsoleHostLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(ConsoleHostLanguage, SpeaksTheLanguageAskedForFromTheArgumentsOn) {
  const LanguageCase& c = GetParam();
  const HostRun r = runHost(c.args, c.env);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
  EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
}

const std::string kFigures = quote(yqtest::fixturePath("figures.dxf").string());

INSTANTIATE_TEST_SUITE_P(
    Cases, ConsoleHostLanguage,
    ::testing::Values(
        LanguageCase{"argument_error_zh", "", "--console", 1, "",
                     "yqhost: 没有给出图形\n用法: yqhost [图形.dxf ...]"},
        LanguageCase{"argument_error_lang_en", "", "--console --lang en", 1, "",
                     "yqhost: no drawing given\nusage: yqhost [DRAWING.dxf ...]"},
        LanguageCase{"argument_error_english_locale", "LANG=en_US.UTF-8", "--console", 1, "",
                     "yqhost: no drawing given\n"},
        LanguageCase{"window_saves_nothing_at_the_end", "LANG=en_US.UTF-8", "x.dxf --save out.dxf", 1, "",
                     "yqhost: --save goes with --console only (the window opens drawings to work in)\n"},
        LanguageCase{"window_takes_grab_not_png", "LANG=en_US.UTF-8", "x.dxf --png out.png", 1, "",
                     "yqhost: --png goes with --console only (the window opens drawings to work in)\n"},
        LanguageCase{"bad_lang_value", "", "--console x.dxf --lang fr", 1, "",
                     "yqhost: --lang 的取值为 en 或 zh\n"},
        LanguageCase{"unknown_viewer_service", "LANG=en_US.UTF-8", "--console x.dxf --viewer x", 1,
                     "", "yqhost: unknown viewer service \"x\"\n"},
        LanguageCase{"summary_zh", "", "--console " + kFigures, 0,
                     "DXF 版本: AC1032 (2018)\n代码页: ANSI_1252\n布局 (2): Model, 布局1\n", ""},
        LanguageCase{"summary_en", "", "--console --lang en " + kFigures, 0,
                     "DXF version: AC1032 (2018)\ncode page: ANSI_1252\nlayouts (2): Model, 布局1\n",
                     ""},
        LanguageCase{"summary_layers_zh", "LANG=en_US.UTF-8", "--lang zh --console " + kFigures, 0,
                     "  0  开，解冻，解锁，颜色 7\n", ""}),
    [](const ::testing::TestParamInfo<LanguageCase>& info) { return std::string(info.param.name); });

}  // namespace

namespace {
// A "~" line with no window open to take it stops the script at that line;
// "~~" is a literal "~" (an unknown command here).
TEST(ConsoleHost, ControlLinesNeedAnOpenWindowAndDoubleTildeIsLiteral) {
  const std::string drawing = quote(yqtest::fixturePath("editor_plan.dxf").string());
  HostRun r = yqtest::runHostScript("--lang en " + drawing, "~60437 text\nDRAWINGS\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 1: no open window has control 60437"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("DRAWINGS"), std::string::npos) << r.out;  // the script stopped
  r = yqtest::runHostScript("--lang en " + drawing, "~~60437\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("line 1: Unknown command \"~60437\""), std::string::npos) << r.err;
}
}  // namespace

namespace {

// The real drawings the suites walk are the ones their sources list: a
// drawing changed by accident is caught.
TEST(RealDrawings, MatchTheirChecksums) {
  const yqtest::HostRun r = yqtest::runShell("cd " + yqtest::shellQuote(yqtest::realDxfPath("").string()) +
                                             " && sha256sum --quiet --strict -c SHA256SUMS 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
}

}  // namespace
