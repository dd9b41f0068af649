// yqhost --find: drawings searched from the shell, each by a worker
// process, on copies of the fixtures in a scratch folder. The hits are the
// ones -FIND lists; replacements are checked again by ezdxf.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

// The drawings of the cases: Chinese in UTF-8 and in GBK (ANSI_936), blocks
// with attributes on a locked layer, multiline texts, a table.
const char* const kDrawings[] = {"palette.dxf", "chinese_r2018_utf8.dxf", "chinese_r2000_ansi936.dxf",
                                 "locked_refs.dxf", "mtext_codes.dxf", "layouts_and_layers.dxf"};

// A folder with copies of the drawings (one in a subfolder, with an upper
// case extension, so the walk is seen to take it).
void copyDrawings(const fs::path& folder) {
  fs::create_directories(folder / "sub");
  for (const char* name : kDrawings) fs::copy_file(yqtest::fixturePath(name), folder / name);
  fs::copy_file(yqtest::sourcePath("examples/floorplan.dxf"), folder / "sub" / "FLOORPLAN.DXF");
}

HostRun find(const std::string& args) { return yqtest::runHost("--lang zh --find " + args); }

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// "layout kind" of each hit line of drawing, in order.
std::vector<std::string> batchHits(const std::string& out, const std::string& drawing) {
  std::vector<std::string> hits;
  for (const std::string& line : lines(out)) {
    if (line.rfind(drawing + ":", 0) != 0) continue;
    std::vector<std::string> f;
    std::string rest = line.substr(drawing.size() + 1);
    for (int k = 0; k < 3; ++k) {
      const size_t colon = rest.find(':');
      f.push_back(rest.substr(0, colon));
      rest = rest.substr(colon + 1);
    }
    hits.push_back(f[0] + " " + f[1]);
    EXPECT_EQ(f[2], std::to_string(hits.size())) << line;
  }
  return hits;
}

// "layout kind" of each line -FIND lists for the same search.
std::vector<std::string> findCommandHits(const fs::path& drawing, const std::string& text,
                                         const std::string& switches) {
  const HostRun r = yqtest::runHostScript(shellQuote(drawing.string()) + " --lang zh",
                                          "-FIND\n" + text + "\n_Drawing\n" + (switches.empty() ? "" : switches + "\n") + "\n^C\n");
  std::vector<std::string> hits;
  for (const std::string& line : lines(r.out)) {
    if (line.rfind("  ", 0) != 0) continue;
    std::istringstream in(line);
    std::string number, layout, kind;
    in >> number >> layout >> kind;
    if (number != std::to_string(hits.size() + 1)) continue;
    hits.push_back(layout + " " + kind);
  }
  return hits;
}

struct SearchCase {
  const char* name;
  const char* text;
  const char* options;   // of --find
  const char* switches;  // the same for -FIND, one a line
  int expectedStatus;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

class BatchSearch : public ::testing::TestWithParam<SearchCase> {};

// Each drawing's hits are -FIND's, numbered from 1 in each drawing.
TEST_P(BatchSearch, ListsWhatFindListsInEachDrawing) {
  const SearchCase& c = GetParam();
  const yqtest::ScratchDir dir("yq_batch_search");
  copyDrawings(dir.path());
  const HostRun r = find(shellQuote(c.text) + " " + c.options + " " + shellQuote(dir.path().string()));
  EXPECT_EQ(r.status, c.expectedStatus) << r.out << r.err;
  EXPECT_EQ(r.err, "");
  size_t total = 0;
  std::vector<fs::path> drawings;
  for (const char* name : kDrawings) drawings.push_back(dir / name);
  drawings.push_back(dir / "sub" / "FLOORPLAN.DXF");
  for (const fs::path& d : drawings) {
    const std::vector<std::string> hits = batchHits(r.out, d.string());
    EXPECT_EQ(hits, findCommandHits(d, c.text, c.switches)) << d;
    total += hits.size();
  }
  EXPECT_NE(r.out.find("找到 " + std::to_string(total) + " 个匹配项"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("共查找 7 个图形"), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BatchSearch,
    ::testing::Values(SearchCase{"plain_chinese", "客厅", "", "", 0},
                      SearchCase{"match_case", "c2", "--match-case", "_MatchCase", 1},
                      SearchCase{"case_folded", "c2", "", "", 0},
                      SearchCase{"whole_word", "C2", "--whole-word", "_WholeWord", 0},
                      SearchCase{"whole_text", "会议室", "--whole-text", "_WholeText", 0},
                      SearchCase{"wildcards", "C#", "--wildcards", "_Wildcards", 0},
                      SearchCase{"regex_class", "[一二]层|会议室[A-Z]", "--regex", "_Regex", 0},
                      SearchCase{"regex_case", "^l-\\d+$", "--regex --match-case", "_Regex\n_MatchCase", 1},
                      SearchCase{"nothing", "没有这段文字", "", "", 1}),
    [](const ::testing::TestParamInfo<SearchCase>& i) { return std::string(i.param.name); });

// Workers in parallel print what one worker prints, byte for byte.
TEST(BatchFind, JobsDoNotChangeTheOutput) {
  const yqtest::ScratchDir dir("yq_batch_jobs");
  copyDrawings(dir.path());
  const std::string args = "'\\d' --regex " + shellQuote(dir.path().string());
  const HostRun one = find(args + " --jobs 1");
  const HostRun two = find(args + " --jobs 2");
  EXPECT_EQ(one.status, 0);
  EXPECT_GT(lines(one.out).size(), 20u);
  EXPECT_EQ(one.out, two.out);
  EXPECT_EQ(two.status, 0);
}

// A drawing that cannot be read is reported and skipped; the others are
// searched, and the run ends with status 2.
TEST(BatchFind, BrokenDrawingIsSkippedAndFailsTheRun) {
  const yqtest::ScratchDir dir("yq_batch_broken");
  copyDrawings(dir.path());
  {
    std::ofstream(dir / "a_broken.dxf") << "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n 10\nnot a number\n";
  }
  const HostRun r = find("客厅 " + shellQuote(dir.path().string()) + " " + shellQuote((dir / "missing.dxf").string()));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find((dir / "a_broken.dxf").string() + ": "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find((dir / "missing.dxf").string() + ": 没有这个文件或文件夹"), std::string::npos) << r.err;
  EXPECT_EQ(batchHits(r.out, (dir / "chinese_r2018_utf8.dxf").string()).size(), 3u) << r.out;
  EXPECT_NE(r.out.find("共查找 9 个图形"), std::string::npos) << r.out;
}

// Usage and pattern errors: status 2, one message, no drawing opened (the
// drawing named does not exist, and is not reported).
TEST(BatchFind, BadArgumentsFailBeforeAnyDrawing) {
  struct Case {
    const char* args;
    const char* message;
  } cases[] = {
      {"'C(' --regex", "无效的正则表达式“C(”（第 3 个字符）: U_REGEX_MISMATCHED_PAREN"},
      {"'(a)' --regex --replace '$2'", "无效的正则表达式“(a)”: $2"},
      {"a --regex --wildcards", "--wildcards 与 --regex 不能同时使用"},
      {"a --dry-run", "--dry-run 只能与 --replace 一起使用"},
      {"a --jobs 0", "--jobs 需要 1 到 256 之间的整数，而不是“0”"},
      {"a --locked maybe", "--locked 的取值为 keep|unlock|skip，而不是“maybe”"},
      {"a --frobnicate", "未知选项 --frobnicate"},
      {"''", "--find 需要要查找的文字"},
  };
  for (const Case& c : cases) {
    const HostRun r = find(std::string(c.args) + " /nonexistent/drawing.dxf");
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.find("drawing.dxf"), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

std::string bytesOf(const fs::path& p) { return yqtest::slurp(p); }

// A dry run prints old → new and leaves every file as it was.
TEST(BatchFind, DryRunWritesNothing) {
  const yqtest::ScratchDir dir("yq_batch_dry");
  copyDrawings(dir.path());
  std::map<fs::path, std::string> before;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) before[e.path()] = bytesOf(e.path());
  const HostRun r = find("客厅 --replace 起居室 --in-blocks yes --dry-run " + shellQuote(dir.path().string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find(":模型:文字:1:客厅 → 起居室\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("（试运行"), std::string::npos) << r.out;
  std::map<fs::path, std::string> after;
  for (const auto& e : fs::recursive_directory_iterator(dir.path()))
    if (e.is_regular_file()) after[e.path()] = bytesOf(e.path());
  EXPECT_TRUE(before == after) << "a dry run changed or added a file";
}

// The same drawing saved unchanged by the host, for ezdxf's comparison.
fs::path savedUnchanged(const yqtest::ScratchDir& dir, const fs::path& drawing) {
  const fs::path out = dir / ("unchanged_" + drawing.filename().string());
  const HostRun r = yqtest::runHost("--console " + shellQuote(drawing.string()) + " --no-module --save " +
                                    shellQuote(out.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  return out;
}

// Replace saves each changed drawing (the old one kept as .bak), leaves the
// others alone, and a search for the new text finds what was written; ezdxf
// reads the saved drawings with the same entities and handles, only the
// texts changed.
TEST(BatchFind, ReplaceSavesChangedDrawingsOnly) {
  const yqtest::ScratchDir dir("yq_batch_replace");
  copyDrawings(dir.path());
  const fs::path folder = dir / "set";
  fs::rename(dir / "sub", folder);
  for (const char* name : kDrawings) fs::rename(dir / name, folder / name);
  const std::string untouched = bytesOf(folder / "locked_refs.dxf");

  const HostRun r = find("客厅 --match-case --replace 起居室 --in-blocks yes " + shellQuote(folder.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("保存了 4 个图形"), std::string::npos) << r.out;
  for (const char* name : {"chinese_r2018_utf8.dxf", "chinese_r2000_ansi936.dxf", "mtext_codes.dxf", "FLOORPLAN.DXF"}) {
    ASSERT_TRUE(fs::exists(folder / (std::string(name) + ".bak"))) << name;
    const HostRun check = yqtest::runEzdxfScript(
        "ezdxf_replace.py", "check " + shellQuote(savedUnchanged(dir, folder / (std::string(name) + ".bak")).string()) +
                                " " + shellQuote((folder / name).string()) + " 客厅 起居室");
    EXPECT_EQ(check.status, 0) << name << "\n" << check.out;
  }
  EXPECT_FALSE(fs::exists(folder / "locked_refs.dxf.bak"));
  EXPECT_EQ(bytesOf(folder / "locked_refs.dxf"), untouched);

  const HostRun again = find("客厅 " + shellQuote(folder.string()));
  EXPECT_EQ(again.status, 1) << again.out;
  const HostRun found = find("起居室 " + shellQuote(folder.string()));
  EXPECT_EQ(found.status, 0);
  EXPECT_EQ(batchHits(found.out, (folder / "chinese_r2000_ansi936.dxf").string()).size(), 3u) << found.out;
}

// A regular expression's groups fill the replacement; blocks and locked
// layers follow the options.
TEST(BatchFind, RegexGroupsAndTheReplaceOptions) {
  struct Case {
    const char* options;
    const char* expectedLine;  // of the hit in a block on the locked layer
    int changed;
  } cases[] = {
      {"--in-blocks no", ":模型:块属性:1:L-01\n", 0},
      {"--in-blocks yes --locked skip", ":模型:块属性:1:L-01\n", 1},
      {"--in-blocks yes", ":模型:块属性:1:L-01 → 01/L\n", 2},
  };
  for (const Case& c : cases) {
    const yqtest::ScratchDir dir("yq_batch_regex");
    const fs::path drawing = dir / "locked_refs.dxf";
    fs::copy_file(yqtest::fixturePath("locked_refs.dxf"), drawing);
    const HostRun r = find("'^([LU])-(\\d+)$' --regex --match-case --replace '$2/$1' " + std::string(c.options) +
                           " " + shellQuote(drawing.string()));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(drawing.string() + c.expectedLine), std::string::npos) << c.options << "\n" << r.out;
    EXPECT_NE(r.out.find(std::to_string(c.changed) + " 个对象已更改"), std::string::npos) << c.options << "\n" << r.out;
  }
}

// The CSV: a byte order mark, a header, one RFC 4180 row per hit with the
// drawing's path; a multiline text's line breaks stay inside its quotes.
TEST(BatchFind, CsvHasOneRowPerHit) {
  const yqtest::ScratchDir dir("yq_batch_csv");
  const fs::path drawing = dir / "mtext, codes.dxf";
  fs::copy_file(yqtest::fixturePath("mtext_codes.dxf"), drawing);
  const fs::path csv = dir / "hits.csv";
  const HostRun r = find("第一段 --lang en --csv " + shellQuote(csv.string()) + " " + shellQuote(drawing.string()));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string text = bytesOf(csv);
  ASSERT_EQ(text.rfind("\xEF\xBB\xBF" "Drawing,Layout,Kind,Number,Text\n", 0), 0u) << text;
  EXPECT_NE(text.find("\"" + drawing.string() + "\",Model,Multiline Text,1,\"第一段\r\n第二段\r\n\r\nthird after empty\"\n"),
            std::string::npos)
      << text;
  EXPECT_NE(r.out.find(drawing.string() + ":Model:Multiline Text:1:第一段\\P第二段\\P\\Pthird after empty\n"),
            std::string::npos)
      << r.out;
}

}  // namespace

namespace {

// The progress line goes to standard error only when it is a terminal (a
// pseudo-terminal made by script(1) here), and is gone before the total.
TEST(BatchFind, ProgressOnlyOnATerminal) {
  const yqtest::ScratchDir dir("yq_batch_progress");
  copyDrawings(dir.path());
  const std::string host = yqtest::hostExecutable().string();
  const std::string command = shellQuote(host) + " --lang zh --find 客厅 " + shellQuote(dir.path().string()) +
                              " > " + shellQuote((dir / "out.txt").string());
  const HostRun onTerminal = yqtest::runShell("script -qec " + shellQuote(command) + " " +
                                              shellQuote((dir / "terminal.txt").string()) + " > /dev/null");
  EXPECT_EQ(onTerminal.status, 0);
  const std::string terminal = yqtest::slurp(dir / "terminal.txt");
  EXPECT_NE(terminal.find("图形 1/7，匹配项 "), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("\r\033[K"), std::string::npos) << terminal;
  EXPECT_EQ(yqtest::slurp(dir / "out.txt").find("图形 1/7"), std::string::npos);

  const HostRun piped = find("客厅 " + shellQuote(dir.path().string()));
  EXPECT_EQ(piped.err, "");
  EXPECT_EQ(yqtest::slurp(dir / "out.txt"), piped.out);
}

}  // namespace

namespace {

// A worker reads its drawings from standard input; a child's end must not
// move a file's shared offset back (stdio does so at exit for a seekable
// input), or the worker would read its list again and again.
TEST(BatchFind, WorkerReadsAListFromAFileOnce) {
  const yqtest::ScratchDir dir("yq_batch_worker");
  const fs::path list = dir / "drawings.txt";
  std::ofstream(list) << yqtest::fixturePath("chinese_r2018_utf8.dxf").string() << "\n"
                      << yqtest::fixturePath("palette.dxf").string() << "\n";
  const HostRun r = yqtest::runShell("timeout 60 " + shellQuote(yqtest::hostExecutable().string()) +
                                     " --find-worker --find 客厅 < " + shellQuote(list.string()));
  EXPECT_EQ(r.status, 0);
  size_t ends = 0;
  for (const std::string& line : lines(r.out)) ends += line.rfind("D\t", 0) == 0 ? 1 : 0;
  EXPECT_EQ(ends, 2u) << r.out;
}

}  // namespace
