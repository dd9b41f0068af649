// The text find palette driven by control id from console scripts of the
// real yqhost and module, on drawings read by our reader: the search and its
// scopes, the list and its stepping, Replace and Replace All with their
// questions, the CSV export, the reactors and the module's reload.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqControlScript.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

using yqtest::contains;
using yqtest::countOf;
using yqtest::lineAfter;
using yqtest::withoutCurrentMark;
using PaletteRun = yqtest::ScratchDrawingRun;

// Short names for the shared helpers; count lets a test require a message exactly once or twice,
// where has would pass on any number.
bool has(const std::string& hay, const std::string& needle) { return contains(hay, needle); }
size_t count(const std::string& hay, const std::string& needle) { return countOf(hay, needle); }
// Every list readout comes from the same control id, fixed here once; as the expectations show, a
// row is tab-separated number, layout, object type and text, with a leading * on the current row.
std::vector<std::string> listedRows(const std::string& out) { return yqtest::listedRows(out, 60416); }

// The rows -FIND lists for text with switches, as the palette lists them.
std::vector<std::string> batchRows(const PaletteRun& run, const std::string& text, const std::string& switches) {
  // switches is empty or ends in its own newline, so the script keeps one shape: the text, a blank
  // answer, the switches line if any, then blank answers.
  const HostRun r = run.run("-FIND\n" + text + "\n\n" + switches + "\n\n");
  std::vector<std::string> rows;
  // Every newline followed by two spaces opens a row, so any indented output line is taken;
  // searching again from at + 1 finds the next row even when rows follow each other directly.
  for (size_t at = r.out.find("\n  "); at != std::string::npos; at = r.out.find("\n  ", at + 1)) {
    // With no newline after the last row, end is npos and substr below takes the rest of the
    // output; at + 3 skips the newline and the two-space indent.
    const size_t end = r.out.find('\n', at + 1);
    std::string row = r.out.substr(at + 3, end - at - 3);
    // Columns are set apart by two spaces and each pair becomes a tab: '  1  模型  文字  会议室A' yields
    // 1, 模型, 文字 and 会议室A joined by tabs, the palette's row form without its current mark.
    for (size_t sep; (sep = row.find("  ")) != std::string::npos;) row.replace(sep, 2, "\t");
    rows.push_back(row);
  }
  return rows;
}

}  // namespace

TEST(PaletteConsole, FindListsNumbersAndCountsTheHitsOfTheWholeDrawing) {
  PaletteRun run("palette.dxf");
  // Each ~? line makes the host print '~id: value'; lineAfter returns that value, its optional
  // index choosing among several such lines of one run.
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\n~?60444\n~?60416\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "  系统已完成对图形的搜索\n  找到 9 个匹配项\n")) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60444: "), "找到9个匹配项（1/9）") << r.out;
  const std::vector<std::string> rows = listedRows(r.out);
  ASSERT_EQ(rows.size(), 9u) << r.out;
  // Row 1 current; a multiline text on one line; the layout's text by its
  // layout; the hidden text never listed.
  EXPECT_EQ(rows[0], "*1\t模型\t块\t会议室");
  EXPECT_EQ(rows[4], "5\t模型\t多行文字\t大会议室 东侧");
  EXPECT_EQ(rows[8], "9\t布局1\t文字\t会议室P");
  EXPECT_FALSE(has(r.out, "会议室H")) << r.out;
}

// The palette's two boxes against -FIND's switches: the same hits.
TEST(PaletteConsole, HitsAreThoseOfTheCommandLineSearchWithTheSameOptions) {
  PaletteRun run("palette.dxf");
  // Each case pairs the palette's option clicks with the -FIND switches expected to give the same
  // hits; two empty strings are the default search.
  struct Case {
    const char* text;
    const char* boxes;     // palette clicks
    const char* switches;  // -FIND switches
  };
  // Matching case both ways, whole text, a multiline text with its break written as \P, another
  // word, and a text with no hit, where both lists must come out empty.
  const Case cases[] = {{"会议室", "", ""},
                        {"会议室a", "", ""},
                        {"会议室a", "~60439\n", "MatchCase\n"},
                        {"会议室A", "~60439\n", "MatchCase\n"},
                        {"会议室", "~60438\n", "WholeText\n"},
                        {"大会议室\\P东侧", "", ""},
                        {"办公", "", ""},
                        {"没有的字", "", ""}};
  for (const Case& c : cases) {
    const HostRun r =
        run.run(std::string("Find\n") + c.boxes + "~60403 " + c.text + "\n~60407\n~?60416\n");
    std::vector<std::string> palette;
    for (const std::string& row : listedRows(r.out)) palette.push_back(withoutCurrentMark(row));
    EXPECT_EQ(palette, batchRows(run, c.text, c.switches)) << c.text << " " << c.switches << "\n" << r.out;
  }
}

TEST(PaletteConsole, TheScopesListWhatTheyHold) {
  PaletteRun run("palette.dxf");
  // The current layout (model space, then the layout 布局1), a rectangle
  // around the texts at y = 0 and a polygon around the last of them only.
  const HostRun r = run.run(
      "Find\n~60403 会议室\n~60405=1\n~60407\n~?60444\n"
      "LAYOUT_CONTROL\n布局1\n~60407\n~?60416\n"
      "LAYOUT_CONTROL\nModel\n~60405=2\n~?60411\n~60411\n-500,-1500\n4500,1000\n~60407\n~?60444\n"
      "~60405=3\n~60411\n2900,-100\n4500,-100\n4500,500\n2900,500\n\n~60407\n~?60416\n");
  EXPECT_EQ(r.status, 0) << r.out;
  // The first 60444 readout: the current layout, still model space, gives 8 of the 9 hits, without
  // the text of 布局1.
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 0), "找到8个匹配项（1/8）") << r.out;
  // After switching to 布局1 the same scope lists that layout's single text; the list readout's own
  // line gives its row count.
  EXPECT_EQ(lineAfter(r.out, "~60416: ", 0), "1 rows") << r.out;
  EXPECT_TRUE(has(r.out, "*1\t布局1\t文字\t会议室P")) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60411: "), "选择区域(S)") << r.out;  // shown for the area scopes
  // Second readout: the rectangle from (-500,-1500) to (4500,1000) holds 4 of the model's hits.
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 1), "找到4个匹配项（1/4）") << r.out;
  // The blank line ends the polygon, which holds only the last text at y = 0; listedRows reads the
  // run's last list readout, since the layout row listed earlier is not among its rows.
  EXPECT_EQ(listedRows(r.out), std::vector<std::string>{"*1\t模型\t文字\t会议室, 北"}) << r.out;
}

TEST(PaletteConsole, AnAreaScopeWithoutAnAreaSaysSoAndListsNothing) {
  PaletteRun run("palette.dxf");
  for (const char* scope : {"2", "3"}) {
    const HostRun r = run.run(std::string("Find\n~60403 会议室\n~60405=") + scope + "\n~60407\n~?60444\n");
    EXPECT_TRUE(has(r.out, "  请点击“选择区域”按钮指定查找区域!\n")) << r.out;
    EXPECT_TRUE(has(r.out, "  找到 0 个匹配项\n")) << r.out;
    EXPECT_EQ(lineAfter(r.out, "~60444: "), "找到0个匹配项（0/0）") << r.out;
  }
}

TEST(PaletteConsole, NextAndPreviousWrapAroundAndTheCounterFollows) {
  PaletteRun run("palette.dxf");
  // After the search hit 1 is current; the first step goes back and wraps to 9/9, and the next two
  // go on to 1/9 and 2/9, one readout after each step.
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\n~60442\n~?60444\n~60443\n~?60444\n~60443\n~?60444\n");
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 0), "找到9个匹配项（9/9）") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 1), "找到9个匹配项（1/9）") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 2), "找到9个匹配项（2/9）") << r.out;
}

TEST(PaletteConsole, AHeaderClickSortsNumbersAsNumbersAndAgainReverses) {
  PaletteRun run("palette.dxf");
  // The second click on the same header reverses the first, leaving row 9 on top and row 1 at the
  // bottom; the mark is stripped below because a sorted row may carry it.
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\n~60416:0,1\n~60416:0,1\n~?60416\n");
  const std::vector<std::string> rows = listedRows(r.out);
  ASSERT_EQ(rows.size(), 9u) << r.out;
  EXPECT_EQ(withoutCurrentMark(rows[0]).substr(0, 2), "9\t") << r.out;
  EXPECT_EQ(withoutCurrentMark(rows[8]).substr(0, 2), "1\t") << r.out;
}

TEST(PaletteConsole, ReplaceWritesTheCurrentHitAndMovesOn) {
  PaletteRun run("palette.dxf");
  const HostRun r = run.run(
      "Find\n~60403 会议室\n~60407\n~60440\n~60404 洽谈室\n~60416:3,1\n~60408\n~?60416\n~?60444\nQSAVE\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::vector<std::string> rows = listedRows(r.out);
  ASSERT_EQ(rows.size(), 9u) << r.out;
  EXPECT_EQ(rows[2], "3\t模型\t文字\t洽谈室A");
  EXPECT_EQ(rows[3], "*4\t模型\t文字\t会议室B");
  const HostRun check = yqtest::runShell("/usr/bin/python3 -c " +
                                         shellQuote("import ezdxf,sys\n"
                                                    "d=ezdxf.readfile(sys.argv[1])\n"
                                                    "print(sorted(t.dxf.text for t in d.modelspace().query('TEXT')))\n") +
                                         " " + shellQuote(run.drawing()) + " 2>&1");
  // Python orders by code point: 会 before 办 before 洽.
  EXPECT_EQ(check.out, "['会议室, 北', '会议室B', '会议室H', '办公室', '洽谈室A']\n") << check.out;
}

TEST(PaletteConsole, AHitWhoseTextChangedSinceTheSearchIsLeftWithAWarning) {
  PaletteRun run("palette.dxf");
  // -FIND's Replace All makes 会议室A 会议室AB after the palette listed it:
  // still found, but no longer the text listed.
  const HostRun r = run.run(
      "Find\n~60403 会议室A\n~60407\n-FIND\n室A\n\n\nA\n室AB\n~60440\n~60404 洽谈室\n~60416:1,1\n~60408\n~?60416\n");
  // The changed text is still found but no longer equals the row's text, so Replace warns, and the
  // row keeps its text and its mark.
  EXPECT_TRUE(has(r.out, "  当前文字内容已被更改，请重新查找替换。\n")) << r.out;
  EXPECT_EQ(listedRows(r.out), std::vector<std::string>{"*1\t模型\t文字\t会议室A"}) << r.out;
}

TEST(PaletteConsole, ReplaceAllWithEqualTextsChangesNothingAndStillSumsUp) {
  PaletteRun run("palette.dxf");
  const HostRun r = run.run("Find\n~60403 会议室\n~60440\n~60404 会议室\n~60409\n~?60444\n");
  EXPECT_TRUE(has(r.out, "  系统已完成对图形的搜索\n  找到 9 个匹配项\n  按钮")) << r.out;
  EXPECT_FALSE(has(r.out, "锁定的图层")) << r.out;  // nothing was written, nothing asked
}

// The whole story: a rectangle, stepping, Replace one, Replace All over a
// locked layer and a block (both asked), the CSV, the save; the saved file
// read by ezdxf holds the new texts and nothing of the search.
TEST(PaletteConsole, TheUserStoryEndsInASavedDrawingAnIndependentReaderReads) {
  PaletteRun run("palette.dxf");
  // A scratch path; the export adds .csv to it, as the slurp below shows.
  const std::string csv = run.path("hits");
  // Two steps come before replace mode. Lines opening with ! answer dialogs as they open: 1 to the
  // block question of the single Replace, 0 to both of Replace All's questions, then the CSV path.
  const HostRun r = run.run(
      "Find\n~60403 会议室\n~60405=2\n~60411\n-500,-1500\n4500,3000\n~60407\n~?60444\n~60443\n~60443\n"
      "~60440\n~60404 洽谈室\n~60416:1,1\n~60408\n"  // a block text: the block question, answered 1
      "!1\n"
      "~60409\n!0\n!0\n~?60444\n~60441\n!" + csv + "\nQSAVE\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60444: ", 0), "找到8个匹配项（1/8）") << r.out;
  EXPECT_TRUE(has(r.out, "[对话框] 查找和替换 - 块")) << r.out;
  EXPECT_TRUE(has(r.out, "[对话框] 查找和替换 - 锁定的图层")) << r.out;
  EXPECT_TRUE(has(r.out, "输出EXCEL文件成功。")) << r.out;
  const std::string text = yqtest::slurp(csv + ".csv");
  // rfind from position 0 returns 0 only when the file starts with these bytes followed by the
  // header row.
  EXPECT_EQ(text.rfind("\xEF\xBB\xBF序号,对象位置,对象类型,文字\n", 0), 0u) << text;
  EXPECT_TRUE(has(text, ",模型,文字,\"洽谈室, 北\"\n")) << text;
  const HostRun check = yqtest::runShell(
      "/usr/bin/python3 -c " +
      shellQuote("import ezdxf,sys\n"
                 "d=ezdxf.readfile(sys.argv[1])\n"
                 "m=d.modelspace()\n"
                 "print(sorted(t.dxf.text for t in m.query('TEXT')))\n"
                 "print(sorted(t.text for t in m.query('MTEXT')))\n"
                 "print(sorted(a.dxf.text for i in m.query('INSERT') for a in i.attribs))\n"
                 "print([t.dxf.text for t in d.blocks['ROOM'] if t.dxftype()=='TEXT'])\n"
                 "print(sorted(e.dxftype() for e in m if e.dxftype() in ('LWPOLYLINE','HATCH')))\n"
                 "print(d.layers.get('LOCKED').is_locked())\n") +
      " " + shellQuote(run.drawing()) + " 2>&1");
  // The doubled backslashes are Python's repr of one backslash before P, so the MTEXT keeps its
  // break; the empty list shows no polyline or hatch left in model space, and LOCKED is still
  // locked.
  EXPECT_EQ(check.out,
            "['会议室H', '办公室', '洽谈室, 北', '洽谈室A', '洽谈室B']\n"
            "['大洽谈室\\\\P东侧']\n"
            "['洽谈室C', '洽谈室D']\n"
            "['洽谈室']\n"
            "[]\n"
            "True\n")
      << check.out << r.out;
}

TEST(PaletteConsole, OtherCommandsLockTheSearchControlsUntilTheyEnd) {
  PaletteRun run("palette.dxf");
  // undo is left waiting while the palette is clicked; ^C ends it and the next click searches;
  // UNDO then waits through the 60438 click, and the 1 after it goes to UNDO.
  const HostRun r = run.run("Find\n~60403 会议室\nundo\n~60407\n^C\n~60407\nUNDO\n~60438\n1\n~?60438\n");
  EXPECT_EQ(count(r.out, "  当其他命令执行过程中，不能使用文字查找和替换部分功能。\n"), 2u) << r.out;
  EXPECT_EQ(count(r.out, "  找到 9 个匹配项\n"), 1u) << r.out;  // the click after the cancel
  EXPECT_EQ(lineAfter(r.out, "~60438: "), "0") << r.out;  // the refused click changed nothing
}

TEST(PaletteConsole, AnotherDrawingHidesThePaletteAndFindSearchesTheRememberedTextAgain) {
  PaletteRun run("palette.dxf");
  const std::string other = yqtest::sourcePath("examples/floorplan.dxf").string();
  // The other drawing hides the palette, so the last query finds no window with that control and
  // the run ends with status 1.
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\nOPEN\n" + other +
                            "\n~?60403\n");
  EXPECT_EQ(r.status, 1) << r.out;  // the palette went with its drawing
  EXPECT_TRUE(has(r.out, "没有打开的窗口有控件 60403")) << r.out;
  const HostRun back = run.run("Find\n~60403 会议室\n~60407\nOPEN\n" + other +
                               "\nSWITCHDRAWING\n1\nFind\n~?60403\n~?60444\n");
  EXPECT_EQ(back.status, 0) << back.out;
  EXPECT_EQ(lineAfter(back.out, "~60403: "), "会议室") << back.out;
  EXPECT_EQ(lineAfter(back.out, "~60444: "), "找到9个匹配项（1/9）") << back.out;
  EXPECT_EQ(count(back.out, "  找到 9 个匹配项\n"), 1u) << back.out;  // searched again without a box
}

TEST(PaletteConsole, TheModuleUnloadsAndLoadsAgainWithADrawingOpen) {
  PaletteRun run("palette.dxf");
  const std::string module = yqtest::buildPath(YQFIND_MODULE).string();
  // YRX with U and the built module's path unloads it, taking the palette away, so the query after
  // it fails.
  const HostRun r = run.run("Find\n~60403 会议室\n~60407\nYRX\nU\n" + module + "\n~?60403\n");
  EXPECT_TRUE(has(r.out, "没有打开的窗口有控件 60403")) << r.out;  // the palette went with the module
  const HostRun again = run.run("Find\n~60403 会议室\n~60407\nYRX\nU\n" + module + "\nYRX\nL\n" + module +
                                "\nFind\n~60403 会议室\n~60407\n~?60444\n");
  EXPECT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(count(again.out, "  找到 9 个匹配项\n"), 2u) << again.out;
  EXPECT_EQ(lineAfter(again.out, "~60444: "), "找到9个匹配项（1/9）") << again.out;
}

TEST(PaletteConsole, ViewModeDisablesReplacingAndEditModeGivesItBack) {
  PaletteRun run("palette.dxf");
  // KZMODE turns view mode on and KZEDITMODE goes back to edit mode; each is followed by reading
  // the replace box and 60409.
  const HostRun r = run.run("Find\n~60403 会议室\n~60440\nKZMODE\n~?60404\n~?60409\nKZEDITMODE\n~?60404\n~?60409\n",
                            "--viewer editmode");
  EXPECT_EQ(r.status, 0) << r.out;
  // The empty replace box reads as the disabled flag alone and later as an empty string, so only
  // the flag changed.
  EXPECT_EQ(lineAfter(r.out, "~60404: ", 0), " [disabled]") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60409: ", 0), "全部替换(A) [disabled]") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60404: ", 1), "") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60409: ", 1), "全部替换(A)") << r.out;
}

TEST(PaletteConsole, TheModalFormConditionRunsTheDialogInstead) {
  PaletteRun run("palette.dxf");
  // Under --viewer modal, Find runs a dialog in place of the palette, so the last query finds no
  // palette control, giving status 1.
  const HostRun r = run.run("Find\n~?2005\n~2\n~?60403\n", "--viewer modal");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2005: "), "查找(F) [disabled]") << r.out;  // no text yet
  EXPECT_TRUE(has(r.out, "没有打开的窗口有控件 60403")) << r.out;  // no palette
}

TEST(PaletteConsole, PicksFillTheBoxesAndFindSelectChoosesTheLastScope) {
  PaletteRun run("palette.dxf");
  // 42 is the TEXT 办公室 (preselected before Find), 39 the MTEXT, 37 会议室A.
  const HostRun r = run.run(
      "FINDSELECT\n#42\n\nFind\n~?60403\n~60433\n#39\n~?60403\n"
      "FINDSELECT\nW\n-500,-1500\n4500,1000\n\n~?60405\n~60440\n~60434\n#37\n~?60404\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60403: ", 0), "办公室") << r.out;
  // The picked MTEXT gives its text with the break dropped and no space, unlike its list row '大会议室
  // 东侧'.
  EXPECT_EQ(lineAfter(r.out, "~60403: ", 1), "大会议室东侧") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60405: "), "异形区域查找") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~60404: "), "会议室A") << r.out;
}

TEST(PaletteConsole, TheFindBoxKeepsTheLastSixTextsOnce) {
  PaletteRun run("palette.dxf");
  std::string script = "Find\n";
  for (const char* t : {"甲", "乙", "丙", "丁", "戊", "己", "庚", "乙"}) script += std::string("~60403 ") + t + "\n~60407\n";
  // =#n chooses the n-th history entry: the loop leaves 乙, 庚, 己, 戊, 丁, 丙, so #1 is 乙, #6 is 丙 and
  // #7 makes the script fail.
  script += "~60403=#1\n~?60403\n~60403=#6\n~?60403\n~60403=#7\n";
  const HostRun r = run.run(script);
  EXPECT_EQ(lineAfter(r.out, "~60403: ", 0), "乙") << r.out;  // moved to the top
  EXPECT_EQ(lineAfter(r.out, "~60403: ", 1), "丙") << r.out;  // 甲 dropped
  EXPECT_EQ(r.status, 1) << r.out;                           // no 7th entry
}

TEST(PaletteConsole, TheZoomAndNumberBoxesAreRememberedInTheProfile) {
  PaletteRun run("palette.dxf");
  const HostRun first = run.run("Find\n~?60446\n~?60447\n~60446\n~60447\n");
  EXPECT_EQ(lineAfter(first.out, "~60446: "), "1") << first.out;
  EXPECT_EQ(lineAfter(first.out, "~60447: "), "1") << first.out;
  // The first run read both as 1 and clicked both to 0; this run reads both 0 back from the
  // profile and clicks only 60447, back to 1, which the third run sees.
  const HostRun second = run.run("Find\n~?60446\n~?60447\n~60447\n");
  EXPECT_EQ(lineAfter(second.out, "~60446: "), "0") << second.out;
  EXPECT_EQ(lineAfter(second.out, "~60447: "), "0") << second.out;
  const HostRun third = run.run("Find\n~?60446\n~?60447\n");
  EXPECT_EQ(lineAfter(third.out, "~60446: "), "0") << third.out;
  EXPECT_EQ(lineAfter(third.out, "~60447: "), "1") << third.out;
}

TEST(PaletteConsole, ALayoutSearchedFromInsideAViewportLeavesTheUserInIt) {
  PaletteRun run("examples/floorplan.dxf");
  // MSPACE enters a viewport of 布局1 before Find; after the search, SETVAR CVPORT with a blank
  // answer shows the current viewport in its prompt.
  const HostRun r = run.run(
      "LAYOUT_CONTROL\n布局1\nMSPACE\nFind\n~60403 平面图\n~60405=1\n~60407\n~?60416\nSETVAR\nCVPORT\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(listedRows(r.out), std::vector<std::string>{"*1\t布局1\t文字\t户型A平面图"}) << r.out;
  EXPECT_TRUE(has(r.out, "输入 CVPORT 的新值 <3>: \n")) << r.out;  // the viewport again
}

TEST(PaletteConsole, FindAgainKeepsTheTextAndTwoPreselectedTextsGiveNone) {
  PaletteRun run("palette.dxf");
  const HostRun again = run.run("Find\n~60403 会议室\nFind\n~?60403\n");
  EXPECT_EQ(lineAfter(again.out, "~60403: "), "会议室") << again.out;
  const HostRun two = run.run("FINDSELECT\n#37\n#38\n\nFind\n~?60403\n");
  EXPECT_EQ(lineAfter(two.out, "~60403: "), "") << two.out;
}

TEST(PaletteConsole, OneUTakesAReplaceAllBack) {
  PaletteRun run("palette.dxf");
  const HostRun r = run.run("Find\n~60403 会议室\n~60440\n~60404 洽谈室\n~60409\n!0\n!0\nU\n-FIND\n会议室\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(has(r.out, "已放弃 1 步。")) << r.out;
  // -FIND's count line is not indented, so the palette's indented summaries in the same output are
  // not counted.
  EXPECT_EQ(count(r.out, "\n找到 9 个匹配项\n"), 1u) << r.out;  // -FIND finds every text again
}
