// yqhost DRAWING --script JOB.scr --grab WINDOW.png: the script typed at the
// window's command line first, its questions answered as in console mode,
// the window pictured once the script is done; a script that stops or whose
// command fails ends the run with status 1 after the window has closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PngHeader.h"
#include "YqHostRunner.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;
using yqtest::HostRun;
using yqtest::shellQuote;

namespace {

struct WindowScriptCase {
  const char* name;
  std::string script;  // @DIR@ stands for the run's folder
  int status;
  std::vector<std::string> shown;  // on the transcript, in this order
  std::vector<std::string> notShown;
  std::string err;  // part of standard error; empty: nothing there
  std::string file = {};       // a file the script writes into the run's folder
  std::string fileHolds = {};  // part of it
};

void PrintTo(const WindowScriptCase& c, std::ostream* os) { *os << c.name; }

std::string replaced(std::string s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// yqhost DRAWING --lang en --script SCRIPT --grab PICTURE off screen, with
// a home of the run's own (the palette keeps its boxes in the profile).
HostRun runWindow(const yqtest::ScratchDir& dir, const fs::path& drawing, const fs::path& script,
                  const fs::path& picture) {
  const std::string env = "QT_QPA_PLATFORM=offscreen HOME=" + shellQuote(dir.path().string()) +
                          " XDG_CONFIG_HOME=" + shellQuote((dir / "config").string()) + " " +
                          yqtest::withinLimits(120, 8192);
  return yqtest::runHost(shellQuote(drawing.string()) + " --lang en --script " + shellQuote(script.string()) +
                             " --grab " + shellQuote(picture.string()),
                         env);
}

class WindowScript : public ::testing::TestWithParam<WindowScriptCase> {};

// The palette opened by the script is in the picture of the whole window;
// the transcript (standard output of a run that closes by itself) holds the
// script's lines as typed and the questions as the script answered them.
TEST_P(WindowScript, RunsAtTheCommandLineBeforeThePictureIsTaken) {
  const WindowScriptCase& c = GetParam();
  const yqtest::ScratchDir dir("yq_window_script");
  const fs::path drawing = dir / "palette.dxf";
  fs::copy_file(yqtest::fixturePath("palette.dxf"), drawing);
  const fs::path script = dir / "job.scr";
  std::ofstream(script, std::ios::binary) << replaced(c.script, "@DIR@", dir.path().string());
  const fs::path picture = dir / "window.png";
  const HostRun r = runWindow(dir, drawing, script, picture);
  EXPECT_EQ(r.status, c.status) << r.out << r.err;
  EXPECT_EQ(yqtest::pngSize(picture), std::make_pair(1280u, 800u));
  size_t at = 0;
  for (const std::string& part : c.shown) {
    const std::string expected = replaced(part, "@DIR@", dir.path().string());
    const size_t found = r.out.find(expected, at);
    EXPECT_NE(found, std::string::npos) << expected << "\n--- after offset " << at << " of\n" << r.out;
    if (found != std::string::npos) at = found + expected.size();
  }
  for (const std::string& part : c.notShown) EXPECT_EQ(r.out.find(part), std::string::npos) << part << "\n" << r.out;
  if (c.err.empty()) {
    EXPECT_EQ(r.err, "");
  } else {
    EXPECT_NE(r.err.find("yqhost: " + script.string() + ": " + c.err), std::string::npos) << r.err;
  }
  if (!c.file.empty()) {
    const std::string text = yqtest::slurp(dir / c.file);
    EXPECT_NE(text.find(c.fileHolds), std::string::npos) << c.file << ":\n" << text;
  }
}

// Find, a text typed into the palette and its Find button clicked: the list
// and the summary box; the summary box is answered by its default.
const std::string kPaletteFind = "Find\n~60403 会议室\n~60407\n";
const std::string kSummaryBox =
    "Command: ~60407\n[message box] Find and Replace (information)\n"
    "  The search of the drawing is complete.\n  9 matches found\n  buttons: [OK]\n"
    "  answer: OK (default)\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowScript,
    ::testing::Values(
        WindowScriptCase{"palette_found_and_summary_box",
                         kPaletteFind + "~?60444\n",
                         0,
                         {"Command: Find\nCommand: ~60403 会议室\n", kSummaryBox,
                          "Command: ~?60444\n~60444: 9 matches found (1/9)\n",
                          "the script @DIR@/job.scr is done\nCommand: \n"},
                         {},
                         ""},
        // The export's file dialog is answered by the script's path, its
        // closing box by its default.
        WindowScriptCase{"answers_in_the_script",
                         kPaletteFind + "~60441\n!@DIR@/hits.csv\n",
                         0,
                         {kSummaryBox, "Command: ~60441\n[file dialog] save:",
                          "  answer: @DIR@/hits.csv\n[message box]", "  answer: OK (default)\n",
                          "the script @DIR@/job.scr is done\n"},
                         {},
                         "",
                         "hits.csv",
                         "9,布局1,Text,会议室P"},
        // A line the editor cannot use stops the script there; the window
        // stays for the user (the picture is taken at the prompt after it).
        WindowScriptCase{"a_bad_line_stops_the_script",
                         "Find\n~60403 会议室\nNOSUCH\n~60407\n",
                         1,
                         {"Command: NOSUCH\nUnknown command \"NOSUCH\".\n",
                          "the script stopped: @DIR@/job.scr: line 3: Unknown command \"NOSUCH\".\nCommand: \n"},
                         {"~60407", "is done"},
                         "line 3: Unknown command \"NOSUCH\"."},
        // A command that fails says why and the script goes on, as in the
        // console; the run still fails.
        WindowScriptCase{"a_failed_command_fails_the_run",
                         "KZMODE\n" + kPaletteFind,
                         1,
                         {"Command: KZMODE\nKZMODE: the viewer's mode service is not available", kSummaryBox,
                          "the script @DIR@/job.scr is done\n"},
                         {"stopped"},
                         "line 1: KZMODE: the viewer's mode service is not available"},
        // CLOSE of a changed drawing asks, the script answering; the
        // picture's own close of the window asks nothing.
        WindowScriptCase{"close_asks_and_the_script_answers",
                         "-FIND\n会议室A\n\n\nA\n洽谈室A\nCLOSE\n!Yes\n",
                         0,
                         {"Command: CLOSE\n[message box] yqhost (question)\n  Save changes to palette.dxf?\n"
                          "  buttons: Yes [No] Cancel\n  answer: Yes\n",
                          "Saved @DIR@/palette.dxf.\nClosed palette.dxf.\n"},
                         {},
                         "",
                         "palette.dxf",
                         "洽谈室A"},
        WindowScriptCase{"the_pictures_close_asks_nothing",
                         "-FIND\n会议室A\n\n\nA\n洽谈室A\n",
                         0,
                         {"the script @DIR@/job.scr is done\n"},
                         {"Save changes", "Saved"},
                         ""}),
    [](const ::testing::TestParamInfo<WindowScriptCase>& info) { return std::string(info.param.name); });

// The example script of the README starts the window with the palette's
// hits on the example drawing.
TEST(WindowScriptExample, FindsTheBedroomsOfTheExampleDrawing) {
  const yqtest::ScratchDir dir("yq_window_example");
  const fs::path drawing = dir / "floorplan.dxf";
  fs::copy_file(yqtest::sourcePath("examples/floorplan.dxf"), drawing);
  const fs::path picture = dir / "window.png";
  const HostRun r = runWindow(dir, drawing, yqtest::sourcePath("examples/palette.scr"), picture);
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("  2 matches found\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("palette.scr is done\n"), std::string::npos) << r.out;
  EXPECT_EQ(yqtest::pngSize(picture), std::make_pair(1280u, 800u));
}

}  // namespace
