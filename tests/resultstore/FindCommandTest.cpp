// -FIND as a script runs it in yqhost: each scope, the switches, hidden
// texts left out, occurrences numbered, literal % and _, and bad answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

using yqtest::HostRun;

namespace {

// The script run on a drawing in Chinese (--lang zh), whatever the machine's
// locale; the scripts answer with the keywords' global names. Standard
// error follows the transcript.
HostRun host(const std::string& drawing, const std::string& script) {
  HostRun r = yqtest::runHostScript(yqtest::shellQuote(drawing) + " --lang zh", script);
  r.out += r.err;
  return r;
}

// The listing of the last -FIND: from its last switch prompt to its count.
std::string listing(const std::string& out) {
  const std::string from = "或按 Enter 键查找: \n";
  const size_t a = out.rfind(from);
  if (a == std::string::npos) return "";
  const size_t b = out.find("\n", out.find("找到", a));
  return b == std::string::npos ? "" : out.substr(a + from.size(), b + 1 - a - from.size());
}

std::string fixture(const char* name) { return yqtest::fixturePath(name).string(); }

struct FindCase {
  const char* name;
  const char* drawing;
  std::string script;
  std::string expected;
};

void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }

class FindCommand : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindCommand, ListsTheOfferedHitsOfTheScope) {
  const HostRun r = host(fixture(GetParam().drawing), GetParam().script);
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(listing(r.out), GetParam().expected) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindCommand,
    ::testing::Values(
        // A text, a multiline text (line breaks as blanks) and an attribute.
        FindCase{"every_kind_of_text", "chinese_r2018_utf8.dxf", "-FIND\n客厅\n\n\n",
                 "  1  模型  文字  客厅\n"
                 "  2  模型  多行文字  客厅 面积 18.72平方米 ⌀100\n"
                 "  3  模型  块属性  客厅\n"
                 "找到 3 个匹配项\n"},
        // Texts on layers that are off or frozen are not offered.
        FindCase{"hidden_layers_left_out", "layouts_and_layers.dxf", "-FIND\n模型空间文字\nDrawing\n\n",
                 "  1  模型  文字  0 模型空间文字\n"
                 "  2  模型  文字  文字 模型空间文字\n"
                 "  3  模型  文字  锁定层 模型空间文字\n"
                 "  4  模型  文字  不打印 模型空间文字\n"
                 "  5  模型  文字  视口冻结 模型空间文字\n"
                 "找到 5 个匹配项\n"},
        // One hit per occurrence: "文字 模型空间文字" holds the text twice.
        FindCase{"occurrences", "layouts_and_layers.dxf", "-FIND\n文字 模型\n\n\n",
                 "  1  模型  文字  文字 模型空间文字\n"
                 "找到 1 个匹配项\n"},
        FindCase{"current_layout", "layouts_and_layers.dxf",
                 "LAYOUT\nSet\n布局1\n-FIND\n空间文字\nSpace\n\n",
                 "  1  布局1  文字  0 图纸空间文字\n"
                 "  2  布局1  文字  文字 图纸空间文字\n"
                 "  3  布局1  文字  锁定层 图纸空间文字\n"
                 "  4  布局1  文字  不打印 图纸空间文字\n"
                 "  5  布局1  文字  视口冻结 图纸空间文字\n"
                 "找到 5 个匹配项\n"},
        FindCase{"window", "layouts_and_layers.dxf", "-FIND\n空间文字\nWindow\n-20,-30\n200,5\n\n",
                 "  1  模型  文字  0 模型空间文字\n"
                 "  2  模型  文字  文字 模型空间文字\n"
                 "  3  模型  文字  锁定层 模型空间文字\n"
                 "找到 3 个匹配项\n"},
        FindCase{"selected_pickfirst", "layouts_and_layers.dxf",
                 "FINDSELECT\nW\n-20,-30\n200,5\n\n-FIND\n空间文字\nSelected\n\n",
                 "  1  模型  文字  0 模型空间文字\n"
                 "  2  模型  文字  文字 模型空间文字\n"
                 "  3  模型  文字  锁定层 模型空间文字\n"
                 "找到 3 个匹配项\n"},
        FindCase{"whole_text", "chinese_r2018_utf8.dxf", "-FIND\n客厅\n\nWholeText\n\n",
                 "  1  模型  文字  客厅\n"
                 "  2  模型  块属性  客厅\n"
                 "找到 2 个匹配项\n"},
        // Texts as shown: %% codes resolved, either diameter sign finds %%c.
        FindCase{"special_codes_as_shown", "all_entities_r2018.dxf", "-FIND\n\u23001\n\n\n",
                 "  1  模型  文字  \u2205100 ° ±0.5 下划线\n"
                 "找到 1 个匹配项\n"},
        FindCase{"plain_text_beside_codes", "all_entities_r2018.dxf", "-FIND\n100 °\n\n\n",
                 "  1  模型  文字  \u2205100 ° ±0.5 下划线\n"
                 "找到 1 个匹配项\n"},
        // A multileader's block attribute value.
        FindCase{"multileader_attribute", "all_entities_r2018.dxf", "-FIND\nA3\n\n\n",
                 "  1  模型  多重引线  A3\n"
                 "找到 1 个匹配项\n"},
        // The pattern switches: whole words, wildcards, regular expressions.
        // Each room's multiline text holds "面积" between blanks.
        FindCase{"whole_word", "chinese_r2018_utf8.dxf", "-FIND\n面积\n\nWholeWord\n\n",
                 "  1  模型  多行文字  客厅 面积 18.72平方米 ⌀100\n"
                 "  2  模型  多行文字  卧室 面积 14.04平方米 ⌀100\n"
                 "  3  模型  多行文字  厨房 面积 6.48平方米 ⌀100\n"
                 "  4  模型  多行文字  卫生间 面积 5.04平方米 ⌀100\n"
                 "找到 4 个匹配项\n"},
        FindCase{"wildcards", "layouts_and_layers.dxf", "-FIND\n?层 模型*\n\nWildcards\n\n",
                 "  1  模型  文字  锁定层 模型空间文字\n"
                 "找到 1 个匹配项\n"},
        FindCase{"regex", "layouts_and_layers.dxf", "-FIND\n^(0|文字) 模型\n\nRegex\n\n",
                 "  1  模型  文字  0 模型空间文字\n"
                 "  2  模型  文字  文字 模型空间文字\n"
                 "找到 2 个匹配项\n"},
        // % and _ are themselves, never patterns.
        FindCase{"percent_is_literal", "chinese_r2018_utf8.dxf", "-FIND\n%\n\n\n", "找到 0 个匹配项\n"},
        FindCase{"underscore_is_literal", "chinese_r2018_utf8.dxf", "-FIND\n_\n\n\n",
                 "找到 0 个匹配项\n"}),
    [](const ::testing::TestParamInfo<FindCase>& info) { return std::string(info.param.name); });

TEST(FindCommandCase, MatchCaseTellsLettersApart) {
  const std::string drawing = fixture("crlf_r2018.dxf");  // holds "CRLF text"
  const HostRun any = host(drawing, "-FIND\ncrlf\n\n\n");
  const HostRun exact = host(drawing, "-FIND\ncrlf\n\nMatchCase\n\n");
  EXPECT_EQ(listing(any.out), "  1  模型  文字  CRLF text\n找到 1 个匹配项\n") << any.out;
  EXPECT_NE(exact.out.find("区分大小写: 开\n"), std::string::npos) << exact.out;
  EXPECT_EQ(listing(exact.out), "找到 0 个匹配项\n") << exact.out;
}

// The example plan's dimensions show "3600" (their blocks' text, by their
// style's DIMDEC 0 and DIMZIN 8): the whole text finds them.
TEST(FindCommandDimensions, TheShownTextIsFoundWhole) {
  const std::string drawing = yqtest::sourcePath("examples/floorplan.dxf").string();
  const HostRun whole = host(drawing, "-FIND\n3600\nDrawing\nWholeText\n\n");
  EXPECT_EQ(whole.status, 0) << whole.out;
  EXPECT_EQ(listing(whole.out),
            "  1  模型  标注  3600\n"
            "  2  模型  标注  3600\n"
            "  3  模型  标注  3600\n"
            "找到 3 个匹配项\n")
      << whole.out;
}

TEST(FindCommandErrors, ABadCornerStopsTheScriptAtItsLine) {
  const HostRun r = host(fixture("chinese_r2018_utf8.dxf"), "-FIND\n客厅\nWindow\n0,0\nnowhere\n");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("第 5 行: 无效的点: “nowhere”。"), std::string::npos) << r.out;
}

TEST(FindCommandErrors, AnEmptyTextFindsNothingAndSaysSo) {
  const HostRun r = host(fixture("chinese_r2018_utf8.dxf"), "-FIND\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("没有要查找的文字。\n"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// After a replacement the store follows the drawing: a second search for the
// old text finds none of the replaced texts and one for the new text finds
// them; U takes the whole Replace All back in one step, and the store
// follows that too.
TEST(FindCommandReplace, TheStoreFollowsAndOneUndoTakesItBack) {
  const std::string drawing = fixture("chinese_r2018_utf8.dxf");
  const std::string replaceAll = "-FIND\n客厅\nDrawing\n\nAll\n起居室\n";
  const std::string findOld = "-FIND\n客厅\n\n\n\n";
  const std::string findNew = "-FIND\n起居室\n\n\n\n";
  const HostRun before = host(drawing, findOld);
  const std::string found = listing(before.out);
  ASSERT_NE(found.find("找到"), std::string::npos) << before.out;
  const size_t hits = std::stoul(found.substr(found.rfind("找到 ") + std::string("找到 ").size()));
  ASSERT_GE(hits, 3u) << before.out;

  const HostRun replaced = host(drawing, replaceAll + findOld);
  EXPECT_EQ(replaced.status, 0) << replaced.out;
  EXPECT_EQ(listing(replaced.out), "找到 0 个匹配项\n") << replaced.out;
  const HostRun renamed = host(drawing, replaceAll + findNew);
  EXPECT_NE(listing(renamed.out).find("找到 " + std::to_string(hits) + " 个匹配项"), std::string::npos)
      << renamed.out;
  const HostRun undone = host(drawing, replaceAll + "U\n" + findNew);
  EXPECT_EQ(listing(undone.out), "找到 0 个匹配项\n") << undone.out;
  const HostRun back = host(drawing, replaceAll + "U\n" + findOld);
  EXPECT_EQ(listing(back.out), found) << back.out;
}

}  // namespace

namespace {

// Replace steps through the hits: each Replace changes its own occurrence
// only, Next leaves one, Enter ends; a text is written once it is left.
TEST(FindCommandReplace, StepsReplaceOneOccurrenceEach) {
  const std::string drawing = fixture("all_entities_r2018.dxf");  // an MTEXT holds "动态分栏" 20 times
  const HostRun r = host(drawing, "-FIND\n动态分栏\n\n\nReplace\n列\nR\nNext\nR\n\n-FIND\n列\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string out = listing(r.out);
  EXPECT_EQ(out.substr(0, out.find(" 动态分栏 动态分栏 动态分栏")), "  1  模型  多行文字  列 动态分栏 列") << r.out;
  EXPECT_NE(out.find("找到 2 个匹配项"), std::string::npos) << r.out;  // its two occurrences
  EXPECT_NE(r.out.find("  找到 20 个匹配项\n  2 个对象已更改\n"), std::string::npos) << r.out;
}

}  // namespace

namespace {

// Texts of external references are never replaced: the notice says so once
// per command, until its box is ticked; the ticked box is remembered in the
// profile, also by the next run.
TEST(FindCommandReplace, TheExternalReferenceNoticeUntilAlwaysIgnored) {
  const yqtest::ScratchDir home("yq_xref_notice");
  const std::string env = "HOME=" + yqtest::shellQuote(home.path().string()) + " XDG_CONFIG_HOME=" +
                          yqtest::shellQuote((home / "config").string());
  const std::string drawing = (yqtest::fixturePath("xref") / "host.dxf").string();
  const std::string replaceAll = "-FIND\ntext\n\n\nAll\nTEXT\n";
  const auto notices = [](const std::string& out) {
    size_t n = 0;
    for (size_t at = out.find("暂不支持对外部参照中文字的替换。"); at != std::string::npos;
         at = out.find("暂不支持对外部参照中文字的替换。", at + 1))
      ++n;
    return n;
  };
  const auto run = [&](const std::string& script) {
    HostRun r = yqtest::runHostScript(yqtest::shellQuote(drawing) + " --lang zh", script, env);
    r.out += r.err;
    return r;
  };
  const HostRun first = run(replaceAll + replaceAll);  // not ticked: once per command
  EXPECT_EQ(notices(first.out), 2u) << first.out;
  EXPECT_NE(first.out.find("个外部参照中的对象已被忽略"), std::string::npos) << first.out;
  EXPECT_EQ(notices(run(replaceAll + "!确定+checked\n" + replaceAll).out), 1u);
  const HostRun later = run(replaceAll);
  EXPECT_EQ(later.status, 0) << later.out;
  EXPECT_EQ(notices(later.out), 0u) << later.out;
  EXPECT_NE(later.out.find("  1 个对象已更改\n"), std::string::npos) << later.out;  // "host text" only
}

}  // namespace

namespace {

// A title block's attribute on a locked layer is found and replaced, the
// layer locked again (the question's default), and the saved drawing says
// so when it is opened again.
TEST(FindCommandReplace, AnAttributeOnALockedLayer) {
  const yqtest::ScratchDir dir("yq_locked_attribute");
  const std::string saved = (dir / "saved.dxf").string();
  const HostRun r = yqtest::runHostScript(yqtest::shellQuote(fixture("locked_refs.dxf")) + " --lang zh --save " +
                                              yqtest::shellQuote(saved),
                                          "-FIND\nL-01\n\n\nAll\nL-02\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("查找和替换 - 锁定的图层"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  1 个对象已更改\n"), std::string::npos) << r.out;
  // Still locked: replacing it again asks again.
  const HostRun again = host(saved, "-FIND\nL-02\n\n\nAll\nL-03\n");
  EXPECT_NE(again.out.find("  1  模型  块属性  L-02\n找到 1 个匹配项\n"), std::string::npos) << again.out;
  EXPECT_NE(again.out.find("查找和替换 - 锁定的图层"), std::string::npos) << again.out;
}

}  // namespace

namespace {

// Each listed hit and counted figure gets a mark until that command's next
// search or its Clear, or a command that saves the drawing, which clears
// them before writing.
TEST(CommandMarks, StayUntilTheNextSearchClearOrASave) {
  const yqtest::ScratchDir dir("yq_command_marks");
  const std::string saved = (dir / "saved.dxf").string();
  const std::string find = "-FIND\n会议室\n\n\n\n";
  const std::string clear = "-FIND\n_Clear\n";
  const std::string figures = "-FINDENT\n200,5\n\n\n\n\n";
  const std::string clearFigures = "-FINDENT\n_Clear\n";
  struct Case {
    const char* name;
    std::string script;
    std::vector<std::string> said;
  } cases[] = {
      {"a search marks every hit", find + clear, {"找到 5 个匹配项", "已清除 5 个标记。"}},
      {"the next search takes the place of the last",
       find + "-FIND\nA101\n\n\n\n" + clear,
       {"找到 1 个匹配项", "已清除 1 个标记。"}},
      {"clear twice", find + clear + clear, {"已清除 5 个标记。", "已清除 0 个标记。"}},
      {"a save clears them", find + "SAVEAS\n" + saved + "\n" + clear, {"已清除 0 个标记。"}},
      {"counted figures, by their own clear", figures + clear + clearFigures,
       {"找到 2 处相同图形。", "已清除 0 个标记。", "已清除 2 个标记。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HostRun r = host(fixture("marks.dxf"), c.script);
    EXPECT_EQ(r.status, 0) << r.out;
    size_t at = 0;
    for (const std::string& line : c.said) {
      at = r.out.find(line, at);
      ASSERT_NE(at, std::string::npos) << line << "\n" << r.out;
    }
  }
}

}  // namespace

namespace {

// AllDrawings lists the hits of every open drawing with its name, numbered
// on through them, and offers no replacement.
TEST(FindCommandScopes, AllDrawingsListsEveryOpenDrawing) {
  const HostRun r = yqtest::runHostScript(
      yqtest::shellQuote(fixture("chinese_r2018_utf8.dxf")) + " " +
          yqtest::shellQuote(fixture("chinese_r2000_ansi936.dxf")) + " --lang zh",
      "-FIND\n客厅\nAllDrawings\n\n");
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(listing(r.out),
            "  1  chinese_r2018_utf8.dxf  模型  文字  客厅\n"
            "  2  chinese_r2018_utf8.dxf  模型  多行文字  客厅 面积 18.72平方米 ⌀100\n"
            "  3  chinese_r2018_utf8.dxf  模型  块属性  客厅\n"
            "  4  chinese_r2000_ansi936.dxf  模型  文字  客厅\n"
            "  5  chinese_r2000_ansi936.dxf  模型  多行文字  客厅 面积 18.72平方米 ⌀100\n"
            "  6  chinese_r2000_ansi936.dxf  模型  块属性  客厅\n"
            "找到 6 个匹配项\n")
      << r.out;
  EXPECT_NE(r.out.find("在所有打开的图形中找到的文字不能在此替换。\n命令: "), std::string::npos) << r.out;
}

// A regular expression replaces with its groups; a bad pattern, or a
// replacement naming a group the pattern lacks, fails the command.
TEST(FindCommandScopes, RegexReplacementAndItsErrors) {
  const std::string drawing = fixture("chinese_r2018_utf8.dxf");
  const HostRun r = host(drawing, "-FIND\n(\\d+)\\.(\\d+)\nDrawing\nRegex\n\nAll\n$2,$1\n-FIND\n72,18\n\n\n\n");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(listing(r.out).find("客厅 面积 72,18平方米"), std::string::npos) << r.out;
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"-FIND\n客(厅\n\nRegex\n\n", "无效的正则表达式 “客(厅”（第 4 个字符）: U_REGEX_MISMATCHED_PAREN"},
      {"-FIND\n(客)厅\n\nRegex\n\nAll\n$3\n", "无效的正则表达式 “(客)厅”: $3"},
  };
  for (const Case& c : cases) {
    const HostRun bad = host(drawing, c.script);
    EXPECT_EQ(bad.status, 1) << bad.out;
    EXPECT_NE(bad.out.find(c.message), std::string::npos) << bad.out;
  }
}

}  // namespace
