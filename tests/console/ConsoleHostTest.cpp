// yqhost --console as a user runs it: the summary on standard output, errors
// on standard error with exit status 1, --save writing the drawing back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "YqHostRunner.h"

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

}  // namespace
