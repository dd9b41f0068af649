// yqhost --console on drawings and scripts made to hurt: what they hold is
// shown, never obeyed by the terminal, and kept unchanged in the files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "HostileDxf.h"
#include "YqDbBlockReference.h"
#include "YqHostRunner.h"

namespace {

using yqtest::HostRun;
using yqtest::ScratchDir;
using yqtest::shellQuote;
using yqtest::slurp;

// A layer name that sets the terminal's title and a text that turns it red.
const std::string kControlDrawing =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n70\n1\n"
    "0\nLAYER\n2\nbad\x1B]0;pwned\x07\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n"
    "0\nTEXT\n8\nbad\x1B]0;pwned\x07\n10\n0\n20\n0\n30\n0\n40\n1\n1\nA\x1B[31mred\n"
    "0\nENDSEC\n0\nEOF\n";

size_t escapes(const std::string& s) { return std::count(s.begin(), s.end(), '\x1B'); }

TEST(HostileConsole, ControlBytesOfADrawingAreShownEscapedAndSavedUnchanged) {
  ScratchDir dir("yq_hostile_controls");
  const std::string drawing = (dir / "controls.dxf").string(), saved = (dir / "saved.dxf").string();
  std::ofstream(drawing, std::ios::binary) << kControlDrawing;

  const HostRun summary = yqtest::runHost("--console " + shellQuote(drawing) + " --no-module");
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_EQ(escapes(summary.out), 0u);
  EXPECT_NE(summary.out.find("bad^[]0;pwned^G"), std::string::npos) << summary.out;

  const HostRun found = yqtest::runHostScript(
      shellQuote(drawing) + " --lang en --save " + shellQuote(saved), "-FIND\nred\n\n\n");
  EXPECT_EQ(found.status, 0) << found.err;
  EXPECT_EQ(escapes(found.out), 0u);
  EXPECT_NE(found.out.find("A^[[31mred"), std::string::npos) << found.out;
  EXPECT_EQ(escapes(slurp(saved)), escapes(kControlDrawing));
}

// After SAVEAS the drawing is the new file: QSAVE writes it (and its .bak),
// never the file that was opened, and the drawing list names the new one.
TEST(HostileConsole, QsaveAfterSaveasWritesTheNewFile) {
  ScratchDir dir("yq_hostile_saveas");
  const std::string original = (dir / "d.dxf").string(), copy = (dir / "copy.dxf").string();
  std::ofstream(original, std::ios::binary) << kControlDrawing;
  const HostRun r = yqtest::runHostScript(shellQuote(original) + " --lang en --no-module",
                                          "SAVEAS\n" + copy + "\nQSAVE\nDRAWINGS\n");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(slurp(original), kControlDrawing);
  EXPECT_FALSE(std::filesystem::exists(original + ".bak"));
  EXPECT_TRUE(std::filesystem::exists(copy + ".bak"));  // the SAVEAS file, kept by QSAVE
  const size_t list = r.out.find("Command: DRAWINGS");
  ASSERT_NE(list, std::string::npos) << r.out;
  EXPECT_NE(r.out.find("copy.dxf", list), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("d.dxf", list), std::string::npos) << r.out;
}

// A command that fails lets the script go on, but the job ends with status
// 1, the first failure and its reason on standard error, and no --save.
struct FailedCommandCase {
  const char* name;
  std::string script;  // {DIR} is the scratch folder
  const char* tmpdir;  // TMPDIR of the run, or null
  const char* where;   // the failed command's line
  const char* reason;  // in the error line
};

class HostileFailedCommands : public ::testing::TestWithParam<FailedCommandCase> {};

TEST_P(HostileFailedCommands, EndWithStatusOneAndTheReason) {
  const FailedCommandCase& c = GetParam();
  ScratchDir dir(std::string("yq_hostile_failed_") + c.name);
  const std::string drawing = (dir / "d.dxf").string(), readOnly = (dir / "ro.dxf").string();
  std::ofstream(drawing, std::ios::binary) << kControlDrawing;
  std::ofstream(readOnly, std::ios::binary) << kControlDrawing;
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read);
  std::string script = c.script;
  for (size_t at; (at = script.find("{DIR}")) != std::string::npos;) script.replace(at, 5, dir.path().string());

  const HostRun r = yqtest::runHostScript(
      shellQuote(drawing) + " --lang en --save " + shellQuote((dir / "out.dxf").string()), script + "DRAWINGS\n",
      c.tmpdir ? std::string("TMPDIR=") + c.tmpdir : std::string());

  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.err.find(c.where), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Command: DRAWINGS"), std::string::npos) << r.out;  // the script went on
  EXPECT_FALSE(std::filesystem::exists(dir / "out.dxf"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFailedCommands,
    ::testing::Values(
        FailedCommandCase{"saveas_missing_folder", "SAVEAS\n{DIR}/missing/x.dxf\n", nullptr, "line 1: ",
                          "cannot create a temporary file in"},
        FailedCommandCase{"qsave_read_only", "OPEN\n{DIR}/ro.dxf\nQSAVE\n", nullptr, "line 3: ", "read-only"},
        FailedCommandCase{"find_without_store", "-FIND\nred\n\n\n", "/dev/null/yq-tmp", "line 1: ",
                          "cannot make a private folder in /dev/null/yq-tmp"},
        FailedCommandCase{"viewer_service_absent", "KZMODE\n", nullptr, "line 1: ",
                          "the viewer's mode service is not available"}),
    [](const ::testing::TestParamInfo<FailedCommandCase>& info) { return std::string(info.param.name); });

// Inputs that never end or block forever are refused at once with one
// clear line: a FIFO or a folder as the drawing, the script or an OPEN
// answer, a device as the script, a script line longer than the limit.
TEST(HostileConsole, InputsThatWouldBlockOrNeverEndAreRefused) {
  ScratchDir dir("yq_hostile_inputs");
  const std::string drawing = (dir / "d.dxf").string(), fifo = (dir / "pipe").string();
  std::ofstream(drawing, std::ios::binary) << kControlDrawing;
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string longLine = (dir / "long.scr").string();
  std::ofstream(longLine, std::ios::binary) << "YRX\n?\n" << std::string((1 << 20) + 1, 'x') << "\n";
  const std::string openFifo = (dir / "open.scr").string();
  std::ofstream(openFifo, std::ios::binary) << "OPEN\n" << fifo << "\n";

  const struct {
    std::string args;
    const char* message;
  } cases[] = {
      {shellQuote(fifo), "is not a regular file"},
      {shellQuote(dir.path().string()), "is a folder, not a drawing"},
      {shellQuote(drawing) + " --script " + shellQuote(fifo), "is not a regular file"},
      {shellQuote(drawing) + " --script /dev/zero", "is not a regular file"},
      {shellQuote(drawing) + " --script " + shellQuote(dir.path().string()), "is a folder"},
      {shellQuote(drawing) + " --script " + shellQuote(longLine), "line 3 is longer than 1048576 bytes"},
      {shellQuote(drawing) + " --script " + shellQuote(openFifo), "line 2: "},
  };
  for (const auto& c : cases) {
    // "timeout 20" runs before yqhost on the runner's env line: a host that
    // blocks again fails the case instead of hanging the suite.
    const HostRun r = yqtest::runHost("--console --lang en --no-module " + c.args, "timeout 20");
    EXPECT_EQ(r.status, 1) << c.args << "\n" << r.out;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    EXPECT_EQ(r.err.find("byte 0"), std::string::npos) << r.err;
  }
}

// A chain of blocks deeper than the host follows: -FIND lists what it
// reached and says, in the run's language, that the rest was not searched.
TEST(HostileConsole, FindSaysWhatTheWalkOfADeepDrawingLeftOut) {
  ScratchDir dir("yq_hostile_deep");
  const std::string drawing = (dir / "deep.dxf").string();
  std::ofstream(drawing, std::ios::binary) << yqtest::nestedBlocksDxf(YqDbBlockReference::kMaxNesting + 100);
  const std::string last = "level " + std::to_string(YqDbBlockReference::kMaxNesting - 1) + "\n";
  const std::string beyond = "level " + std::to_string(YqDbBlockReference::kMaxNesting) + "\n";
  const HostRun en = yqtest::runHostScript(shellQuote(drawing) + " --lang en", "-FIND\nlevel\n\n\n");
  EXPECT_EQ(en.status, 0) << en.err;
  EXPECT_NE(en.out.find("Note: 1 block reference is nested too deeply to be searched.\n"), std::string::npos)
      << en.out;
  EXPECT_NE(en.out.find(last), std::string::npos);
  EXPECT_EQ(en.out.find(beyond), std::string::npos);
  const HostRun zh = yqtest::runHostScript(shellQuote(drawing), "-FIND\nlevel\n\n\n");
  EXPECT_NE(zh.out.find("注意: 1 个块参照嵌套过深，未被查找。\n"), std::string::npos) << zh.out;
}

// A drawing without layout objects (R12): the figure search names its
// model space as the text search does.
TEST(HostileConsole, FigureHitsOfADrawingWithoutLayoutsNameTheModel) {
  ScratchDir dir("yq_hostile_r12_figures");
  const std::string drawing = (dir / "r12.dxf").string();
  std::ofstream(drawing, std::ios::binary) << yqtest::selfContainingBlockDxf(2, 2);
  const std::string script = "-FINDENT\n0.5,0.5\n\n\n\n\n";
  const HostRun en = yqtest::runHostScript(shellQuote(drawing) + " --lang en", script);
  EXPECT_EQ(en.status, 0) << en.err;
  EXPECT_NE(en.out.find("  1  Model  X = "), std::string::npos) << en.out;
  const HostRun zh = yqtest::runHostScript(shellQuote(drawing), script);
  EXPECT_NE(zh.out.find("  1  模型  X = "), std::string::npos) << zh.out;
}

// One long text holding the search text everywhere: one listed row per
// occurrence, each showing the part of the text around its own occurrence,
// so the transcript grows with the occurrences, not with occurrences times
// the text (30,000 of them once took 1.8 GB and printed 900 MB).
TEST(HostileConsole, FindListsAnExcerptPerOccurrenceOfALongText) {
  ScratchDir dir("yq_hostile_long_text");
  const std::string drawing = (dir / "long.dxf").string();
  constexpr size_t kHalf = 15000;
  std::ofstream(drawing, std::ios::binary) << yqtest::oneTextDxf(std::string(kHalf, 'a') + "Z" +
                                                                 std::string(kHalf, 'a'));
  const HostRun r = yqtest::runHostScript(shellQuote(drawing) + " --lang en", "-FIND\na\n\n\n", yqtest::withinLimits(120, 512));
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("30000 matches found"), std::string::npos) << r.out.substr(0, 2000);
  EXPECT_LT(r.out.size(), 30000u * 260u);

  // Row n shows occurrence n: the "Z" sits right before occurrence 15001.
  const auto row = [&](size_t n) {
    const std::string head = "\n  " + std::to_string(n) + "  ";
    const size_t at = r.out.find(head);
    if (at == std::string::npos) return std::string();
    return r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
  };
  const struct {
    size_t number;
    bool cutBefore, showsZ, cutAfter;
  } rows[] = {{1, false, false, true}, {kHalf, true, true, true}, {kHalf + 1, true, true, true},
              {2 * kHalf, true, false, false}};
  for (const auto& c : rows) {
    const std::string line = row(c.number);
    ASSERT_FALSE(line.empty()) << c.number;
    const size_t text = line.find("Text  ") + 6;  // after the kind name
    const std::string shown = line.substr(text);
    EXPECT_EQ(shown.rfind("…", 0) == 0, c.cutBefore) << c.number;
    EXPECT_EQ(shown.find('Z') != std::string::npos, c.showsZ) << c.number;
    EXPECT_EQ(shown.size() >= 3 && shown.compare(shown.size() - 3, 3, "…") == 0, c.cutAfter) << c.number;
    const size_t letters = std::count(shown.begin(), shown.end(), 'a') + std::count(shown.begin(), shown.end(), 'Z');
    EXPECT_EQ(letters, 200u) << c.number;
  }
}

}  // namespace
