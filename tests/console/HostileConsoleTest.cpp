// yqhost --console on drawings and scripts made to hurt: what they hold is
// shown, never obeyed by the terminal, and kept unchanged in the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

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

}  // namespace
