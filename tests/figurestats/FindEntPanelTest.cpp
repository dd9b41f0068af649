// The statistics panel driven by control id from console scripts of the
// real yqhost and module, on drawings read by our reader: its counts are
// -FINDENT's, stepping wraps, names are proposed and checked, results are
// stored by name, and its marks never reach a saved file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqControlScript.h"
#include "YqTestPaths.h"

using yqtest::HostRun;
using yqtest::lineAfter;

namespace {

// The panel picks 2F and 30 (a line and a circle, figures.dxf's sample).
const std::string kPick = "FINDENT_menu\n#2F\n#30\n\n";

std::vector<std::string> panelRows(const std::string& out) {
  std::vector<std::string> rows;
  for (const std::string& row : yqtest::listedRows(out, 61059)) rows.push_back(yqtest::withoutCurrentMark(row));
  return rows;
}

// -FINDENT's listing of the same samples and scope, as the panel lists it.
std::vector<std::string> batchRows(const yqtest::ScratchDrawingRun& run, const std::string& scope) {
  const HostRun r = run.run("-FINDENT\n#2F\n#30\n\n" + scope + "\n\n");
  std::vector<std::string> rows;
  for (size_t at = r.out.find("\n  "); at != std::string::npos; at = r.out.find("\n  ", at + 1)) {
    const size_t end = r.out.find('\n', at + 1);
    std::string row = r.out.substr(at + 3, end - at - 3);
    const size_t a = row.find("  "), b = row.find("  ", a + 2);
    if (a == std::string::npos || b == std::string::npos) continue;
    rows.push_back(row.substr(0, a) + "\t" + row.substr(a + 2, b - a - 2) + "\t" + row.substr(b + 2));
  }
  return rows;
}

// Whether the saved drawing's model space holds the entities of the fixture
// by kind, as ezdxf reads both ("True"): no mark, outline or fill was saved.
std::string modelSpaceKindsAsFixture(const yqtest::ScratchDrawingRun& run) {
  return yqtest::runShell("/usr/bin/python3 -c " +
                          yqtest::shellQuote("import ezdxf,sys\n"
                                             "from collections import Counter\n"
                                             "a=ezdxf.readfile(sys.argv[1]); b=ezdxf.readfile(sys.argv[2])\n"
                                             "k=lambda d: sorted(Counter(e.dxftype() for e in d.modelspace()).items())\n"
                                             "print(k(a)==k(b))\n") +
                          " " + yqtest::shellQuote(yqtest::fixturePath("figures.dxf").string()) + " " +
                          yqtest::shellQuote(run.drawing()) + " 2>&1")
      .out;
}

}  // namespace

TEST(FindEntPanel, CountsWhatTheCommandLineCountsInEachScope) {
  struct Case {
    const char* name;
    std::string panel;  // scope choice and area answers
    std::string batch;  // -FINDENT's scope answers
    size_t count;
  };
  const Case cases[] = {
      {"whole drawing", "", "Drawing", 6},
      {"current space", "~61046=2\n", "Space", 5},
      {"rectangle", "~61046=1\n~61044\n-100,-100\n1200,1000\n", "Rectangle\n-100,-100\n1200,1000", 4},
      {"polygon", "~61046=3\n~61044\n-100,-100\n700,-100\n700,200\n-100,200\n\n",
       "_Polygon\n-100,-100\n700,-100\n700,200\n-100,200\n", 2},
  };
  yqtest::ScratchDrawingRun run("figures.dxf");
  for (const Case& c : cases) {
    const HostRun r = run.run(kPick + c.panel + "~61045\n~?5007\n~?61059\n");
    EXPECT_EQ(r.status, 0) << c.name << "\n" << r.out;
    EXPECT_EQ(panelRows(r.out).size(), c.count) << c.name << "\n" << r.out;
    EXPECT_EQ(panelRows(r.out), batchRows(run, c.batch)) << c.name;
    EXPECT_EQ(lineAfter(r.out, "~5007: "),
              "找到" + std::to_string(c.count) + "个匹配项（1/" + std::to_string(c.count) + "）")
        << c.name;
  }
}

TEST(FindEntPanel, PreviousOnTheFirstOccurrenceGoesToTheLast) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const HostRun r = run.run(kPick + "~61045\n~5008\n~?5007\n~5009\n~?5007\n~61059:3,1\n~?5007\n");
  EXPECT_EQ(lineAfter(r.out, "~5007: ", 0), "找到6个匹配项（6/6）") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~5007: ", 1), "找到6个匹配项（1/6）") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~5007: ", 2), "找到6个匹配项（3/6）") << r.out;
}

TEST(FindEntPanel, NamesAreProposedAndChecked) {
  yqtest::ScratchDrawingRun figures("figures.dxf");
  // Two samples: 图形1, then 图形2 once 图形1 is stored.
  const HostRun r = figures.run(kPick + "~?61041\n~61045\n~5005\n" + kPick + "~?61041\n" +
                                "~61041 a*b\n~61045\n~61041    \n~61045\n");
  EXPECT_EQ(lineAfter(r.out, "~61041: ", 0), "图形1") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~61041: ", 1), "图形2") << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "  图形统计名称不能包含如下特殊名称:\\<>/\":;?*|,=`\n")) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "  图形统计名称不能为空!\n")) << r.out;
  // One block reference: its block's name, and the block options enabled.
  yqtest::ScratchDrawingRun plan("examples/floorplan.dxf");
  const HostRun block = plan.run("FINDENT_menu\n#E8\n\n~?61041\n~?5000\n");
  EXPECT_EQ(lineAfter(block.out, "~61041: "), "窗") << block.out;
  EXPECT_EQ(lineAfter(block.out, "~5000: "), "0") << block.out;  // enabled, not disabled
  const HostRun lines = figures.run(kPick + "~?5000\n");
  EXPECT_EQ(lineAfter(lines.out, "~5000: "), "0 [disabled]") << lines.out;
}

TEST(FindEntPanel, StoringANameAgainAsksToOverwrite) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const HostRun r = run.run(kPick + "~61041 门窗\n~61045\n~5005\n~61045\n~5005\n!否\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(yqtest::countOf(r.out, "当前查找名称已经存在，是否要覆盖该条数据？"), 1u) << r.out;
}

TEST(FindEntPanel, AnAreaScopeWithoutItsAreaSaysSo) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  for (const char* scope : {"1", "3"}) {
    const HostRun r = run.run(kPick + "~61046=" + scope + "\n~61045\n~?5007\n");
    EXPECT_TRUE(yqtest::contains(r.out, "  请点击“选择区域”按钮指定查找区域!\n")) << r.out;
    EXPECT_EQ(lineAfter(r.out, "~5007: "), "找到0个匹配项（0/0）") << r.out;
  }
  const HostRun none = run.run("FINDENT_menu\n\n~61045\n");
  EXPECT_TRUE(yqtest::contains(none.out, "  请先选择要查找的实体！\n")) << none.out;
}

TEST(FindEntPanel, ASavedDrawingHoldsNoMarkAndNoArea) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const HostRun r = run.run(kPick + "~61046=1\n~61044\n-100,-100\n1200,1000\n~61045\nQSAVE\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(modelSpaceKindsAsFixture(run), "True\n");
}

// The user story: a count of the whole drawing and one in a polygon area
// (stepped through) stored by name, listed by FINDENTRESULT, one shown, one
// deleted (confirmed in its delete column), both CSVs written, the drawing
// saved without marks or area.
TEST(FindEntPanel, StoredResultsAreListedShownDeletedAndExported) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const std::string occurrences = run.path("occ"), history = run.path("hist");
  const HostRun r = run.run(kPick + "~61041 全部\n~61045\n~5005\n" +
                            "~61046=3\n~61044\n-100,-100\n1200,-100\n1200,1000\n-100,1000\n\n" +
                            "~61041 局部\n~61045\n~5009\n~5009\n~?5007\n~5005\n" +
                            "FINDENTRESULT\n~?61052\n~61052:2,2\n~?61062\n~?61060\n" +
                            "~61125\n!" + occurrences + "\n~61053\n!" + history + "\n" +
                            "~61052:1,4\n!取消\n~61052:1,4\n!确定\n~?61052\nQSAVE\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(yqtest::listedRows(r.out, 61052).size(), 1u) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "~61052: 2 rows\n1\t全部\t6\t删除\n2\t局部\t4\t删除\n")) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~61062: "), "局部") << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "~61052: 1 rows\n1\t局部\t4\t删除\n")) << r.out;
  EXPECT_EQ(yqtest::countOf(r.out, "您确定将删除该数据吗？"), 2u) << r.out;
  const std::string table = yqtest::slurp(occurrences + ".csv");
  EXPECT_EQ(table.rfind("\xEF\xBB\xBF序号,\"对象位置\",\"坐标位置\"\n1,\"模型\",\"X = -50,  Y = 780\"\n", 0), 0u) << table;
  const std::string list = yqtest::slurp(history + ".csv");
  EXPECT_EQ(list.rfind("\xEF\xBB\xBF名称,数量,查找时间\n全部,6,", 0), 0u) << list;
  EXPECT_TRUE(yqtest::contains(list, "\n局部,4,")) << list;
  EXPECT_EQ(lineAfter(r.out, "~5007: "), "找到4个匹配项（3/4）") << r.out;
  // Saved: no mark, no area outline or fill.
  EXPECT_EQ(modelSpaceKindsAsFixture(run), "True\n");
}

TEST(FindEntPanel, AnEmptyHistoryExportsNothing) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const HostRun r = run.run("FINDENTRESULT\n~61053\n~61125\n");
  EXPECT_TRUE(yqtest::contains(r.out, "  导出数据为空，请先执行“图形统计”命令产生数据!\n")) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "  导出数据为空，需要先指定查找结果坐标位置表数据!\n")) << r.out;
  EXPECT_FALSE(yqtest::contains(r.out, "[文件对话框]")) << r.out;
}

// The samples lie in model space while the layout is current: the search of
// the current space says so and goes there.
TEST(FindEntPanel, TheCurrentSpaceIsTheSamplesSpace) {
  yqtest::ScratchDrawingRun run("figures.dxf");
  const HostRun r = run.run("LAYOUT_CONTROL\n布局1\n" + kPick + "~61046=2\n~61045\n~?5007\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "  您选择的实体不在当前空间，程序将自动切换到您选择实体所在的空间！\n")) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~5007: "), "找到5个匹配项（1/5）") << r.out;
}
