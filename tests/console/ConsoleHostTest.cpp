// yqhost --console as a user runs it: the summary on standard output, errors
// on standard error with exit status 1, --save writing the drawing back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct HostRun {
  int status = -1;
  std::string out, err;
};

std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

HostRun runHost(const std::string& args) {
  // ctest runs the cases in parallel processes: one stderr file each.
  std::string errTemplate = (fs::path(testing::TempDir()) / "yq_console_stderr_XXXXXX").string();
  const int fd = mkstemp(errTemplate.data());
  if (fd < 0) return {};
  close(fd);
  const fs::path errFile = errTemplate;
  HostRun r;
  FILE* p = popen((std::string(YQ_HOST_EXE) + " " + args + " 2>" + quote(errFile.string())).c_str(), "r");
  if (!p) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  const int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  r.err = slurp(errFile);
  fs::remove(errFile);
  return r;
}

fs::path scratch(const std::string& name) {
  // One folder per test process: ctest runs the cases in parallel.
  const fs::path dir = fs::path(testing::TempDir()) / ("yq_console_files_" + std::to_string(getpid()));
  fs::create_directories(dir);
  return dir / name;
}

TEST(ConsoleHost, PrintsTheSummaryOfTheExampleDrawing) {
  HostRun r = runHost("--console " + quote(YQ_SOURCE_DIR "/examples/floorplan.dxf"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  for (const char* expected :
       {"DXF version: AC1032 (2018)", "layouts (2): Model, 布局1", "轴线  on, thawed, locked",
        "家具  on, frozen, unlocked", "MULTILEADER", "ACAD_TABLE", "DIMENSION", "texts: "})
    EXPECT_NE(r.out.find(expected), std::string::npos) << "missing \"" << expected << "\" in\n" << r.out;
}

TEST(ConsoleHost, ShowsLayerStatesAndTheCodePageOfAnOldChineseDrawing) {
  HostRun r = runHost("--console " + quote(YQ_FIXTURE_DIR "/chinese_r2000_ansi936.dxf"));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("AC1015 (2000)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("code page: ANSI_936"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("房间名称"), std::string::npos) << r.out;
}

TEST(ConsoleHost, SaveWritesTheDrawingBackAndKeepsThePreviousFile) {
  const fs::path out = scratch("saved.dxf");
  fs::remove(out);
  fs::remove(out.string() + ".bak");
  const std::string src = YQ_FIXTURE_DIR "/layouts_and_layers.dxf";

  HostRun first = runHost("--console " + quote(src) + " --save " + quote(out.string()));
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(slurp(out), slurp(src));
  EXPECT_FALSE(fs::exists(out.string() + ".bak"));

  // Saving a different drawing over it keeps the first one as .bak.
  const std::string other = YQ_FIXTURE_DIR "/r12_simple.dxf";
  HostRun second = runHost("--console " + quote(other) + " --save " + quote(out.string()));
  ASSERT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(slurp(out), slurp(other));
  EXPECT_EQ(slurp(out.string() + ".bak"), slurp(src));
}

struct BadCase {
  const char* name;
  std::string args;
  const char* message;  // part of the error on standard error
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class ConsoleHostErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(ConsoleHostErrors, FailWithOneClearMessageAndStatusOne) {
  HostRun r = runHost(GetParam().args);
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
