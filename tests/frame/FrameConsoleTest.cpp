// yqfind.yrx in yqhost, driven by scripts: its texts with and without the
// resource library, and commands whose windows are not built yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

// Runs yqhost on the example drawing with script lines and extra options
// (in Chinese, the default, unless they say --lang en); standard error
// follows the transcript.
HostRun host(const std::string& script, const std::string& options) {
  HostRun r = yqtest::runHostScript(
      shellQuote(yqtest::sourcePath("examples/floorplan.dxf").string()) + " " + options, script);
  r.out += r.err;
  return r;
}

size_t count(const std::string& hay, const std::string& needle) {
  size_t n = 0;
  for (size_t at = hay.find(needle); at != std::string::npos; at = hay.find(needle, at + 1)) ++n;
  return n;
}

const char* kSamplePick = "FINDENTSELENT\nEntSel\n\n";
const std::string kChinesePrompt = "鼠标左键连续选择统计对象，鼠标右键结束：";

TEST(FrameConsole, WithoutTheResourceLibraryTheModuleSaysSoAtEachLookupAndUsesItsOwnTexts) {
  // The module alone in a folder: its resource library is not beside it.
  const yqtest::ScratchDir dir("yq_frame_alone");
  fs::copy_file(yqtest::buildPath(YQFIND_MODULE), dir / "yqfind.yrx", fs::copy_options::overwrite_existing);
  const HostRun r = host(std::string(kSamplePick) + kSamplePick,
                         "--load-module " + shellQuote((dir / "yqfind.yrx").string()));
  EXPECT_EQ(r.status, 0) << r.out;
  // Tried again at each lookup, so said once per lookup: the three
  // palettes' titles and the two tool commands' captions at load, then
  // each prompt.
  EXPECT_EQ(count(r.out, "Error: Cannot load yqfindres.so!\n"), 7u) << r.out;
  EXPECT_EQ(count(r.out, kChinesePrompt), 2u) << r.out;
}

TEST(FrameConsole, TextsComeFromTheResourceLibraryInTheChosenLanguage) {
  const HostRun zh = host(kSamplePick, "");
  EXPECT_EQ(zh.status, 0) << zh.out;
  EXPECT_EQ(zh.out.find("Cannot load"), std::string::npos) << zh.out;
  EXPECT_NE(zh.out.find(kChinesePrompt), std::string::npos) << zh.out;

  const HostRun en = host(kSamplePick, "--lang en");
  EXPECT_NE(en.out.find("Left-click to select the objects to count, right-click to finish: "),
            std::string::npos)
      << en.out;
}

TEST(FrameConsole, TheSamplePickTakesFiguresAndRefusesTexts) {
  // In the example drawing 9B is a line, 9C a block reference, 11F a circle,
  // 108 a single-line text and 109 a multiline text. The sample filter
  // takes lines, arcs, circles, ellipses, polylines and block references.
  const HostRun r = host("FINDENTSELENT\nentsel\n#9B\n#108\n#9C\n#109\n#11F\n\n", "");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string expected = "#9B\n找到 1 个，总计 1 个\n" +
                               kChinesePrompt + "#108\n找到 0 个，总计 1 个\n" +
                               kChinesePrompt + "#9C\n找到 1 个，总计 2 个\n" +
                               kChinesePrompt + "#109\n找到 0 个，总计 2 个\n" +
                               kChinesePrompt + "#11F\n找到 1 个，总计 3 个\n";
  EXPECT_NE(r.out.find(expected), std::string::npos) << r.out;
}

TEST(FrameConsole, AnEntityNameThatNamesNothingStopsTheScriptAtItsLine) {
  const HostRun r = host("FINDENTSELENT\nEntSel\n#0\n\n", "");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("第 3 行: 没有句柄为 #0 的对象。"), std::string::npos) << r.out;
}

// The statistics palettes open: FINDENT_menu starts the pick of the samples
// (Enter ends it), FINDENTRESULT shows the stored results; the script goes on.
TEST(FrameConsole, TheStatisticsPalettesOpenFromTheirCommands) {
  const HostRun r = host("FINDENT_MENU\n#9C\n\n~?61041\nFINDENTRESULT\n~?61052\nYRX\n?\n", "--lang en");
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("~61041: 轴号\n"), std::string::npos) << r.out;  // the sample block's name
  EXPECT_NE(r.out.find("~61052: 0 rows\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  yqfind.yrx\n"), std::string::npos) << r.out;
}

}  // namespace
