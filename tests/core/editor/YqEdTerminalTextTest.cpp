// Control bytes from drawings are shown, not obeyed, on the terminal.
#include <gtest/gtest.h>

#include <string>

#include "YqEdTerminalText.h"

namespace {

TEST(TerminalText, ControlsAreShownInCaretOrHexNotation) {
  const struct {
    std::string in, shown;
  } cases[] = {
      {"plain text 12.5", "plain text 12.5"},
      {"line\nnext\tcolumn", "line\nnext\tcolumn"},  // the transcript's own layout stays
      {"A\x1B[31mred", "A^[[31mred"},
      {"title\x1B]0;pwned\x07", "title^[]0;pwned^G"},
      {std::string("nul\0byte", 8), "nul^@byte"},
      {"carriage\rreturn", "carriage^Mreturn"},
      {"del\x7F", "del^?"},
      {"csi\xC2\x9B" "31m", "csi\\x9B31m"},         // U+009B, the one-byte CSI
      {"nel\xC2\x85", "nel\\x85"},
      {"\xC2\xA0nbsp", "\xC2\xA0nbsp"},              // U+00A0 is no control
      {"门窗表 \xE2\x80\x8B", "门窗表 \xE2\x80\x8B"},  // CJK and other UTF-8 untouched
      {"cut\xC2", "cut\xC2"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(yqedEscapeControls(c.in), c.shown) << c.shown;
}

}  // namespace
