// Script lines that drive a window's control by id: each form, qualified ids,
// what stays ordinary input, and the ways a control line can be written
// wrongly (each with its reason).
#include <gtest/gtest.h>

#include "YqHostText.h"
#include "YqResourceLibrary.h"
#include "YqUiControlLine.h"

namespace {

using Kind = YqUiControlLine::Kind;

// One well-formed control line and every field the parser must fill from it. Fields a form does
// not use are expected empty (no class, no text, no values), so a value left behind in them fails
// the case.
struct Good {
  const char16_t* line;
  Kind kind;
  // The part before "/" in a qualified id such as "~CFindEntDlg/60437"; empty when the id stands
  // alone.
  const char16_t* windowClass;
  int id;
  // Text of a typing line: everything after the single space that follows the id, kept as written.
  // So "~60400  lead" types " lead" with its leading blank, and "~60400 " types nothing.
  const char16_t* text;
  // Numbers after "=", "=#", ":" or "::", in written order; "~60400=2,5,7" gives {2, 5, 7} and
  // "~60400:2,1" gives row 2, column 1.
  std::vector<int> values;
};

TEST(YqUiControlLine, EachFormIsReadAsWritten) {
  const Good cases[] = {
      {u"~60400", Kind::kClick, u"", 60400, u"", {}},
      {u"~60400 会议室  A ", Kind::kType, u"", 60400, u"会议室  A ", {}},
      {u"~60400 ", Kind::kType, u"", 60400, u"", {}},
      {u"~60400  lead", Kind::kType, u"", 60400, u" lead", {}},
      {u"~60400 a=1:2", Kind::kType, u"", 60400, u"a=1:2", {}},
      {u"~60400=1", Kind::kSet, u"", 60400, u"", {1}},
      {u"~60400=-3", Kind::kSet, u"", 60400, u"", {-3}},
      {u"~60400=2,5,7", Kind::kSet, u"", 60400, u"", {2, 5, 7}},
      {u"~60400=#3", Kind::kChooseEntry, u"", 60400, u"", {3}},
      {u"~60400:2,1", Kind::kClickCell, u"", 60400, u"", {2, 1}},
      {u"~60400:0,4", Kind::kClickCell, u"", 60400, u"", {0, 4}},
      {u"~60400::3,2", Kind::kDoubleClickCell, u"", 60400, u"", {3, 2}},
      {u"~?60400", Kind::kQuery, u"", 60400, u"", {}},
      {u"~CFindEntDlg/60437", Kind::kClick, u"CFindEntDlg", 60437, u"", {}},
      {u"~CFindEntDlg/60437 x", Kind::kType, u"CFindEntDlg", 60437, u"x", {}},
      {u"~?CFindEntDlg/60437", Kind::kQuery, u"CFindEntDlg", 60437, u"", {}},
  };
  for (const Good& c : cases) {
    SCOPED_TRACE(yq::toUtf8(c.line));
    YqUiControlLine control;
    YqString ordinary, why;
    // ASSERT rather than EXPECT: when a line is not read as a control line, the field checks below
    // mean nothing, so the parser's reason is printed instead.
    ASSERT_EQ(yqUiParseControlLine(c.line, control, ordinary, why), YqUiControlParse::kControl)
        << yq::toUtf8(why);
    EXPECT_EQ(control.kind, c.kind);
    EXPECT_EQ(control.windowClass, c.windowClass);
    EXPECT_EQ(control.id, c.id);
    EXPECT_EQ(control.text, c.text);
    EXPECT_EQ(control.values, c.values);
  }
}

// Lines that fit no control form come back unchanged as input, so "~abc", "~?" or "~Dlg/" pass
// through as they are. Only a leading "~~" is reduced to one "~", which lets a literal tilde line
// be written.
TEST(YqUiControlLine, OtherLinesAreOrdinaryInputAndADoubleTildeIsOne) {
  const std::pair<const char16_t*, const char16_t*> cases[] = {
      {u"LINE", u"LINE"},
      {u"", u""},
      {u"~", u"~"},
      {u"~abc", u"~abc"},
      {u"~ 12", u"~ 12"},
      {u"~?", u"~?"},
      {u"~?x", u"~?x"},
      {u"~Dlg/", u"~Dlg/"},
      {u"~Dlg/x", u"~Dlg/x"},
      {u"~~60400", u"~60400"},
      {u"~~", u"~"},
      {u"x~60400", u"x~60400"},
  };
  for (const auto& [line, expected] : cases) {
    SCOPED_TRACE(yq::toUtf8(line));
    YqUiControlLine control;
    YqString ordinary, why;
    EXPECT_EQ(yqUiParseControlLine(line, control, ordinary, why), YqUiControlParse::kOrdinary);
    EXPECT_EQ(ordinary, expected);
  }
}

// The expected reasons are English texts, so the host language is forced to English for the parse.
TEST(YqUiControlLine, AControlLineWrittenWronglySaysWhy) {
  // The loop below uses EXPECT only, so the restore of this saved language at the end is always
  // reached and later tests keep their language.
  const int saved = yqHostLanguage();
  yqSetHostLanguage(kYqResEnglish);
  const std::pair<const char16_t*, const char*> cases[] = {
      {u"~0", "control id \"0\" is out of range"},
      {u"~99999999999", "control id \"99999999999\" is out of range"},
      {u"~60400x", "\"x\" after the control id is not understood"},
      {u"~60400=", "\"\" is not a whole number"},
      {u"~60400=a", "\"a\" is not a whole number"},
      {u"~60400=1,,2", "\"\" is not a whole number"},
      {u"~60400=1,b", "\"b\" is not a whole number"},
      {u"~60400=#", "\"\" is not a whole number"},
      {u"~60400=#x", "\"x\" is not a whole number"},
      {u"~60400=１", "\"１\" is not a whole number"},
      {u"~60400:1", "a cell is written row,column, not \"1\""},
      {u"~60400:1,2,3", "a cell is written row,column, not \"1,2,3\""},
      {u"~60400::1,0", "a cell is written row,column, not \"1,0\""},
      {u"~60400:-1,2", "a cell is written row,column, not \"-1,2\""},
      {u"~?60400 x", "~? takes a control id only"},
      {u"~?60400=1", "~? takes a control id only"},
  };
  for (const auto& [line, reason] : cases) {
    SCOPED_TRACE(yq::toUtf8(line));
    YqUiControlLine control;
    YqString ordinary, why;
    EXPECT_EQ(yqUiParseControlLine(line, control, ordinary, why), YqUiControlParse::kMalformed);
    // rfind(reason, 0) returns 0 only when the message starts with the reason, so this is a prefix
    // match and any text after the reason is free.
    EXPECT_EQ(yq::toUtf8(why).rfind(reason, 0), 0u) << yq::toUtf8(why);
  }
  yqSetHostLanguage(saved);
}

}  // namespace
