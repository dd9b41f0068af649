// The language of a yqhost session with yqfind: -FIND and -FINDENT
// transcripts in Chinese and English (golden files in transcripts/), the
// main commands in Chinese without English prompts or messages, and the
// locale choosing the language of host and plug-in alike.
//
// YQ_UPDATE_GOLDEN=1 rewrites the .expected files from the output (read
// every changed transcript before committing it).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

fs::path transcripts() { return yqtest::sourcePath("tests/frame/transcripts"); }

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// scripts/NAME.scr run on a drawing with options; standard error follows
// the transcript, with the script's path shown as JOB.scr and the drawing's
// as its name (the transcripts hold no checkout's folder).
HostRun runScript(const std::string& name, const fs::path& drawing, const std::string& options,
                  const std::string& env = "") {
  const yqtest::ScratchDir dir("yq_frame_language");
  const fs::path job = dir / "JOB.scr";
  std::ofstream(job, std::ios::binary) << yqtest::slurp(transcripts() / (name + ".scr"));
  HostRun r = yqtest::runHost("--console " + shellQuote(drawing.string()) + " " + options +
                                  " --script " + shellQuote(job.string()),
                              env);
  r.out = replaceAll(r.out + r.err, job.string(), "JOB.scr");
  r.out = replaceAll(r.out, drawing.string(), drawing.filename().string());
  return r;
}

struct TranscriptCase {
  const char* script;
  const char* drawing;
  const char* language;  // "zh" (the default, no --lang) or "en"
  int status;
};
void PrintTo(const TranscriptCase& c, std::ostream* os) { *os << c.script << "." << c.language; }

class Transcripts : public ::testing::TestWithParam<TranscriptCase> {};

TEST_P(Transcripts, AreTheGoldenOnes) {
  const TranscriptCase& c = GetParam();
  const std::string options = std::string(c.language) == "en" ? "--lang en" : "";
  const HostRun r = runScript(c.script, yqtest::fixturePath(c.drawing), options);
  EXPECT_EQ(r.status, c.status) << r.out;
  const fs::path golden =
      transcripts() / (std::string(c.script) + "." + c.language + ".expected");
  if (const char* update = std::getenv("YQ_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::ofstream(golden, std::ios::binary) << r.out;
    return;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  EXPECT_EQ(r.out, yqtest::slurp(golden));
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Transcripts,
    ::testing::Values(TranscriptCase{"find", "layouts_and_layers.dxf", "zh", 1},
                      TranscriptCase{"find", "layouts_and_layers.dxf", "en", 1},
                      TranscriptCase{"replace", "all_entities_r2018.dxf", "zh", 0},
                      TranscriptCase{"replace", "all_entities_r2018.dxf", "en", 0},
                      TranscriptCase{"findent", "figures.dxf", "zh", 0},
                      TranscriptCase{"findent", "figures.dxf", "en", 0}),
    [](const ::testing::TestParamInfo<TranscriptCase>& info) {
      return std::string(info.param.script) + "_" + info.param.language;
    });

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// The words of ASCII letters a Chinese line may hold besides those of the
// answers (echoed after the prompts, quoted by messages) and of file names:
// key names, file formats, command names that messages name, the drawing's
// layout names and the "X = , Y = " of a figure's position; the corner
// prompts of the rectangle pick, English in the resource library's Chinese
// table itself.
const std::set<std::string> kAllowedWords = {
    "Enter", "CSV", "MSPACE", "PSPACE", "FIND", "FINDENT_MENU", "FINDENTRESULT",
    "FINDENTSELENT", "yqfind", "yqhost", "Model", "Layout2", "X", "Y",
    "Specify", "first", "opposite", "corner",
    // The macros a window's buttons queue, echoed as typed.
    "C", "_EntSel"};

const std::regex kWord(R"([A-Za-z_][A-Za-z_0-9]*)");

std::vector<std::string> wordsOf(const std::string& text) {
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kWord);
       it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  return out;
}

// The words of a transcript line that are none of those allowed, once file
// names and paths and the shortcuts "(X)" of keyword lists are taken out.
std::vector<std::string> strayWords(std::string line, const std::set<std::string>& allowed) {
  line = std::regex_replace(line, std::regex(R"([^\s：:“”（）()]*[./][^\s：:“”（）()。]*)"), " ");
  line = std::regex_replace(line, std::regex(R"(\([A-Z]{1,2}\))"), " ");
  std::vector<std::string> out;
  for (const std::string& w : wordsOf(line))
    if (!allowed.count(w)) out.push_back(w);
  return out;
}

TEST(ChineseRun, ThePromptsAndMessagesOfTheMainCommandsHoldNoEnglish) {
  const yqtest::ScratchDir dir("yq_frame_chinese");
  fs::copy_file(yqtest::fixturePath("layouts_and_layers.dxf"), dir / "plan.dxf");
  fs::copy_file(yqtest::fixturePath("figures.dxf"), dir / "figures.dxf");
  const std::string script = replaceAll(yqtest::slurp(transcripts() / "main_commands.scr"),
                                        "@SCRATCH@", dir.path().string());
  const fs::path job = dir / "JOB.scr";
  std::ofstream(job, std::ios::binary) << script;
  const HostRun r = yqtest::runHost("--console " + shellQuote((dir / "plan.dxf").string()) +
                                    " --script " + shellQuote(job.string()));
  ASSERT_EQ(r.status, 1) << r.out << r.err;
  // The last request stops the script, on standard error in Chinese too.
  EXPECT_EQ(r.err, "yqhost: " + job.string() + ": 第 80 行: 无效的点: “far away”。\n");
  std::set<std::string> allowed = kAllowedWords;
  for (const std::string& l : lines(script))
    if (l.empty() || l[0] != ';')
      for (const std::string& w : wordsOf(l)) allowed.insert(w);
  size_t checked = 0;
  for (const std::string& l : lines(r.out + r.err)) {
    EXPECT_EQ(strayWords(l, allowed), std::vector<std::string>{}) << "in the line: " << l;
    ++checked;
  }
  EXPECT_GT(checked, 60u) << r.out;
  // Host and plug-in texts both took part.
  for (const char* text : {"命令: ", "输入布局选项 [设置(S)/?] <设置>: ", "已关闭 plan.dxf。",
                           "系统已完成对图形的搜索", "  按钮: [确定]",
                           "查找范围 [图形(D)/空间(S)/窗口(W)/多边形(P)/选定(SE)/所有图形(A)] <图形>: 窗口"})
    EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
}

struct LocaleCase {
  const char* name;
  std::string env;      // locale variables for the host
  std::string options;  // --lang or none
  bool english;
};
void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.name; }

class Locale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(Locale, ChoosesTheLanguageOfHostAndPlugInTogether) {
  const LocaleCase& c = GetParam();
  const yqtest::ScratchDir dir("yq_frame_locale");
  const fs::path job = dir / "JOB.scr";
  std::ofstream(job, std::ios::binary) << "-FIND\n\n";
  const HostRun r = yqtest::runHost("--console " +
                                        shellQuote(yqtest::fixturePath("figures.dxf").string()) +
                                        " " + c.options + " --script " + shellQuote(job.string()),
                                    c.env);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, c.english ? "Command: -FIND\nText to find or [ClearMarks]: \nNothing to find.\nCommand: \n"
                             : "命令: -FIND\n查找文字或 [清除标记]: \n没有要查找的文字。\n命令: \n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Locale,
    ::testing::Values(LocaleCase{"no_locale", "", "", false},
                      LocaleCase{"english_lang", "LANG=en_US.UTF-8", "", true},
                      LocaleCase{"english_lc_messages", "LANG=zh_CN.UTF-8 LC_MESSAGES=en_GB", "", true},
                      LocaleCase{"chinese_lc_all_over_english_lang", "LANG=en_US LC_ALL=zh_CN", "", false},
                      LocaleCase{"c_locale", "LANG=C.UTF-8", "", false},
                      LocaleCase{"lang_zh_over_english_locale", "LANG=en_US.UTF-8", "--lang zh", false},
                      LocaleCase{"lang_en_over_chinese_locale", "LANG=zh_CN.UTF-8", "--lang en", true}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.name); });

}  // namespace
