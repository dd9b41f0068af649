// -FINDENT as a script runs it on figures.dxf: each scope, the options, the
// occurrence table as CSV, and malformed answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>
#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;

namespace {

// The script run on figures.dxf in Chinese, the host's default language;
// standard error follows the transcript.
HostRun host(const std::string& script) {
  HostRun r = yqtest::runHostScript(
      yqtest::shellQuote(yqtest::fixturePath("figures.dxf").string()), script);
  r.out += r.err;
  return r;
}

// The listing between the last option prompt and the CSV question.
std::string listing(const std::string& out) {
  const std::string from = "或按 Enter 键查找: \n";
  const size_t a = out.rfind(from);
  const size_t b = out.find("出现位置的 CSV 文件");
  if (a == std::string::npos || b == std::string::npos || b < a) return "";
  return out.substr(a + from.size(), b - a - from.size());
}

// Samples 2F (the line) and 30 (the circle) of the figure.
const std::string kSamples = "-FINDENT\n#2F\n#30\n\n";

struct ScopeCase {
  const char* name;
  std::string scope;  // answers after the samples
  std::string expected;
};

void PrintTo(const ScopeCase& c, std::ostream* os) { *os << c.name; }

class FindEntCommand : public ::testing::TestWithParam<ScopeCase> {};

const std::string kWholeDrawing =
    "  1  模型  X = 499957,  Y = 3499969\n"
    "  2  模型  X = -50,  Y = 780\n"
    "  3  布局1  X = 135,  Y = 135\n"
    "  4  模型  X = 480,  Y = 50\n"
    "  5  模型  X = 1040,  Y = 32\n"
    "  6  模型  X = 50,  Y = 20\n"
    "找到 6 处相同图形。\n";

TEST_P(FindEntCommand, ListsTheOccurrencesOfTheScopeTopToBottom) {
  const HostRun r = host(kSamples + GetParam().scope + "\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(listing(r.out), GetParam().expected) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Scopes, FindEntCommand,
    ::testing::Values(
        // Mirrored and doubled copies are not copies; the copy far from the
        // origin and the one in the paper layout are.
        ScopeCase{"whole_drawing", "Drawing\n", kWholeDrawing},
        ScopeCase{"enter_means_whole_drawing", "\n", kWholeDrawing},
        ScopeCase{"current_space", "space\n",
                  "  1  模型  X = 499957,  Y = 3499969\n"
                  "  2  模型  X = -50,  Y = 780\n"
                  "  3  模型  X = 480,  Y = 50\n"
                  "  4  模型  X = 1040,  Y = 32\n"
                  "  5  模型  X = 50,  Y = 20\n"
                  "找到 5 处相同图形。\n"},
        ScopeCase{"rectangle", "Rectangle\n-100,-100\n1200,1000\n",
                  "  1  模型  X = -50,  Y = 780\n"
                  "  2  模型  X = 480,  Y = 50\n"
                  "  3  模型  X = 1040,  Y = 32\n"
                  "  4  模型  X = 50,  Y = 20\n"
                  "找到 4 处相同图形。\n"},
        ScopeCase{"polygon", "_Polygon\n-100,-100\n700,-100\n700,200\n-100,200\n\n",
                  "  1  模型  X = 480,  Y = 50\n"
                  "  2  模型  X = 50,  Y = 20\n"
                  "找到 2 处相同图形。\n"}),
    [](const ::testing::TestParamInfo<ScopeCase>& info) { return std::string(info.param.name); });

TEST(FindEntCommandCsv, WritesTheOccurrenceTableAsUtf8WithAByteOrderMark) {
  const yqtest::ScratchDir dir("yq_findent_csv");
  const fs::path csv = dir / "occurrences";  // ".csv" is appended
  const HostRun r = host(kSamples + "Rectangle\n-100,-100\n700,200\n\n" + csv.string() + "\n");
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(yqtest::slurp(csv.string() + ".csv"),
            "\xEF\xBB\xBF"
            "序号,\"对象位置\",\"坐标位置\"\n"
            "1,\"模型\",\"X = 480,  Y = 50\"\n"
            "2,\"模型\",\"X = 50,  Y = 20\"\n");
}

// The table goes through a link to the file it names, in English with
// English column titles, and no temporary file stays beside it.
TEST(FindEntCommandCsv, WritesThroughALinkAndLeavesNoTemporaryFile) {
  const yqtest::ScratchDir dir("yq_findent_csv_link");
  fs::create_directories(dir / "real");
  fs::create_symlink(fs::path("real") / "table.csv", dir / "table.csv");
  HostRun r = yqtest::runHostScript(
      yqtest::shellQuote(yqtest::fixturePath("figures.dxf").string()) + " --lang en",
      kSamples + "Rectangle\n-100,-100\n700,200\n\n" + (dir / "table.csv").string() + "\n");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_TRUE(fs::is_symlink(dir / "table.csv"));
  EXPECT_EQ(yqtest::slurp(dir / "real" / "table.csv"),
            "\xEF\xBB\xBF"
            "No.,\"Object Location\",\"Coordinates\"\n"
            "1,\"Model\",\"X = 480,  Y = 50\"\n"
            "2,\"Model\",\"X = 50,  Y = 20\"\n");
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"real", "table.csv", "table.csv"}));
}

TEST(FindEntCommandOptions, OptionTogglesAreReportedOnTheCommandLine) {
  const HostRun r = host(kSamples + "Space\nSameLayer\nexcludecounted\nsamelayer\n\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("同图层: 开\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("排除已统计: 开\n"), std::string::npos);
  EXPECT_NE(r.out.find("同图层: 关\n"), std::string::npos);
  EXPECT_NE(r.out.find("找到 5 处相同图形。\n"), std::string::npos);
}

struct BadCase {
  const char* name;
  std::string script;
  std::string message;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class FindEntCommandErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(FindEntCommandErrors, StopTheScriptAtTheLineWithStatusOne) {
  const HostRun r = host(GetParam().script);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find(GetParam().message), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindEntCommandErrors,
    ::testing::Values(
        BadCase{"corner_not_a_point", kSamples + "Rectangle\n0,0\nfar away\n",
                "第 7 行: 无效的点: “far away”。"},
        BadCase{"unknown_scope", kSamples + "Everywhere\n",
                "第 5 行: 无效的选项关键字: “Everywhere”。"},
        BadCase{"unknown_sample_handle", "-FINDENT\n#FFFF\n",
                "第 2 行: 没有句柄为 #FFFF 的对象。"},
        BadCase{"csv_in_a_missing_folder", kSamples + "\n\n/nonexistent/dir/out.csv\n",
                "第 7 行: 无法写入 /nonexistent/dir/out.csv。"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// A block reference of a real drawing whose extrusion is (0,0,-1) (a
// mirrored fixture): ezdxf draws it at x -383.5 .. -367.5, y 179.6 .. 199.7.
// The window around that finds it; the mirror image of that window, where
// it would lie with its object coordinates taken as world ones, does not.
TEST(FindEntCommandRealDrawing, FindsAMirroredBlockReferenceWhereItIsDrawn) {
  const std::string drawing = yqtest::shellQuote(yqtest::realDxfPath("dxfjs_floorplan.dxf").string());
  HostRun r = yqtest::runHostScript(drawing, "-FINDENT\n#163F\n\nRectangle\n-390,170\n-360,210\n\n\n");
  r.out += r.err;
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(listing(r.out), "  1  模型  X = -376,  Y = 190\n找到 1 处相同图形。\n") << r.out;
  // Nothing is drawn there now: the command says so and fails.
  r = yqtest::runHostScript(drawing, "-FINDENT\n#163F\n\nRectangle\n340,170\n370,210\n\n\n");
  EXPECT_EQ(r.out.find("处相同图形。"), std::string::npos) << r.out;
}

TEST(FindEntCommandCancel, CancellingAtTheScopeListsNothing) {
  const HostRun r = host(kSamples + "^C\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("*取消*"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("处相同图形"), std::string::npos);
}

// An elliptical arc is the same figure only as a turned or moved copy of
// itself: never the full ellipse it lies on, nor another arc of one.
TEST(FindEntCommandEllipses, AnArcMatchesOnlyItsCopies) {
  HostRun r = yqtest::runHostScript(yqtest::shellQuote(yqtest::fixturePath("ellipse_arcs.dxf").string()),
                                    "-FINDENT\n#2F\n\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(listing(r.out),
            "  1  模型  X = 287,  Y = 24\n"
            "  2  模型  X = 24,  Y = 13\n"
            "找到 2 处相同图形。\n")
      << r.out;
}

}  // namespace
