// The Find and Replace dialog driven by control id from console scripts of
// the real yqhost and module (run by Find under the viewer's modal-form
// condition), on drawings read by our reader: which hits its option boxes
// list, find-next stepping and the list, Replace All, the texts and boxes
// it keeps, preselected objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqControlScript.h"

using yqtest::HostRun;
using yqtest::lineAfter;

namespace {

const char* kModal = "--viewer modal";

std::vector<std::string> rows(const std::string& out) { return yqtest::listedRows(out, 2046); }

// The dialog in list mode finds text with the boxes clicked first; the
// number of rows it lists.
size_t listed(const yqtest::ScratchDrawingRun& run, const std::string& text, const std::string& clicks) {
  const HostRun r = run.run("Find\n~2040=1\n~2041\n" + clicks + "~2001 " + text + "\n~2005\n~?2046\n~2040=0\n~2\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  return rows(r.out).size();
}

}  // namespace

// Every box a user clears leaves its hits out; the boxes of where to look
// add or drop texts of blocks, external references and hidden ones.
TEST(DialogConsole, TheKindAndWhereBoxesDecideWhatIsListed) {
  struct Case {
    const char* drawing;
    const char* text;
    const char* clicks;
    size_t rows;
  };
  const Case cases[] = {
      {"palette.dxf", "会议室", "", 9},
      {"palette.dxf", "会议室", "~4009\n", 7},        // BlockAttr off: the two attributes go
      {"palette.dxf", "会议室", "~4011\n", 2},        // Text off: only the attributes stay
      {"palette.dxf", "会议室", "~4005\n", 5},        // SearchBlock off: block texts and attributes go
      {"palette.dxf", "会议室", "~4006\n", 10},       // IgnoreHidden off: the text on the off layer too
      {"examples/floorplan.dxf", "C2", "", 4},        // a table cell and three attributes
      {"examples/floorplan.dxf", "C2", "~4012\n", 3}, // TableText off
      {"examples/floorplan.dxf", "户型A", "", 4},      // the title, its hyperlink's address and description, the layout's
      {"examples/floorplan.dxf", "户型A", "~4013\n", 3},  // LinkDesc off
      {"examples/floorplan.dxf", "户型A", "~4014\n", 3},  // LinkURL off
      {"xref/host.dxf", "text", "", 1},               // external references not searched
      {"xref/host.dxf", "text", "~4004\n", 4},        // SearchXref on: plan's two and detail's too
      {"palette.dxf", "会议室", "~4009\n~4010\n~4011\n~4012\n~4013\n~4014\n", 0},  // no kind: nothing
  };
  for (const Case& c : cases) {
    yqtest::ScratchDrawingRun run(c.drawing);
    EXPECT_EQ(listed(run, c.text, c.clicks), c.rows) << c.drawing << " " << c.text << " " << c.clicks;
  }
}

TEST(DialogConsole, FindNextStepsThroughTheHitsThenSumsUpAndStartsAgain) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  const HostRun r = run.run("Find\n~2001 会议室A\n~2005\n~?2005\n~2005\n~?2005\n~2005\n~?2046\n~2\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  // One hit: shown at the first press, the summary at the second, the first
  // again at the third.
  EXPECT_EQ(lineAfter(r.out, "~2005: ", 0), "查找下一个(N)") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2005: ", 1), "查找(F)") << r.out;
  EXPECT_EQ(yqtest::countOf(r.out, "  找到 1 个匹配项\n"), 1u) << r.out;
  EXPECT_EQ(rows(r.out), std::vector<std::string>{"*模型\t文字\t会议室A"}) << r.out;
}

TEST(DialogConsole, ReplaceAllAsksAndSumsUpAndTheSavedDrawingHoldsTheNewTexts) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  const HostRun r = run.run("Find\n~2001 会议室\n~2002 洽谈室\n~2007\n!0\n!1\n~?2046\n~2\nQSAVE\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "[对话框] 查找和替换 - 块")) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "[对话框] 查找和替换 - 锁定的图层")) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "  找到 9 个匹配项\n  8 个对象已更改\n")) << r.out;
  const HostRun check = yqtest::runShell(
      "/usr/bin/python3 -c " +
      yqtest::shellQuote("import ezdxf,sys\n"
                         "d=ezdxf.readfile(sys.argv[1])\n"
                         "print(sorted(t.dxf.text for t in d.modelspace().query('TEXT')))\n"
                         "print(d.layers.get('LOCKED').is_locked())\n") +
      " " + yqtest::shellQuote(run.drawing()) + " 2>&1");
  // The locked layer was unlocked for the write and stays so (answer 1).
  EXPECT_EQ(check.out, "['会议室H', '办公室', '洽谈室, 北', '洽谈室A', '洽谈室B']\nFalse\n") << check.out;
}

TEST(DialogConsole, TheTextsAndBoxesComeBackWhenItOpensAgain) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  // The texts in the session's global variables, the boxes and list mode in
  // the profile.
  const HostRun r = run.run("Find\n~2001 会议室\n~2002 洽谈室\n~2041\n~4002\n~2040\n~2\nFind\n~?2001\n~?2002\n~?4002\n~2\n",
                            kModal);
  EXPECT_EQ(lineAfter(r.out, "~2001: "), "会议室") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2002: "), "洽谈室") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~4002: "), "1 [hidden]") << r.out;
  const HostRun later = run.run("Find\n~?2001\n~?4002\n~?2040\n~2\n", kModal);
  EXPECT_EQ(lineAfter(later.out, "~2001: "), "") << later.out;  // a new session
  EXPECT_EQ(lineAfter(later.out, "~4002: "), "1 [hidden]") << later.out;
  EXPECT_EQ(lineAfter(later.out, "~2040: "), "1") << later.out;
}

TEST(DialogConsole, WildcardsClearAndLockWholeWord) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  const HostRun r = run.run("Find\n~2041\n~4001\n~?4001\n~4003\n~?4001\n~4003\n~?4001\n~2\n", kModal);
  EXPECT_EQ(lineAfter(r.out, "~4001: ", 0), "1") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~4001: ", 1), "0 [disabled]") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~4001: ", 2), "0") << r.out;
}

TEST(DialogConsole, PreselectedObjectsAreTheScopeAndTheOnlyTextsSearched) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  // 37 is 会议室A, 3A 会议室, 北.
  const HostRun r = run.run("FINDSELECT\n#37\n#3A\n\nFind\n~?2003\n~2040=1\n~2001 会议室\n~2005\n~?2046\n~2\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2003: "), "选定的对象") << r.out;
  EXPECT_EQ(rows(r.out), (std::vector<std::string>{"*模型\t文字\t会议室A", "模型\t文字\t会议室, 北"})) << r.out;
}

TEST(DialogConsole, SelectObjectsAndPickATextFromTheDialog) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  const HostRun r = run.run("Find\n~2034\n#38\n\n~?2003\n~49037\n#39\n~?2001\n~49038\n#37\n~?2002\n~2\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2003: "), "选定的对象") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2001: "), "大会议室东侧") << r.out;
  EXPECT_EQ(lineAfter(r.out, "~2002: "), "会议室A") << r.out;
}

TEST(DialogConsole, OneUTakesAReplaceAllBack) {
  yqtest::ScratchDrawingRun run("palette.dxf");
  const HostRun r = run.run("Find\n~2001 会议室\n~2002 洽谈室\n~2007\n!0\n!0\n~2\nU\n-FIND\n会议室\n\n\n\n", kModal);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_TRUE(yqtest::contains(r.out, "\n找到 9 个匹配项\n")) << r.out;
}
