/*
 * Tests the find-and-replace text editor: it is invoked on a single-line text, multiline text,
 * attribute or dimension, then counts, finds and replaces occurrences, and is closed to write the
 * result back into the object. Occurrences are numbered in the text as shown, and replacement
 * state is reported through struRepInfo records that later calls read. The tests check that
 * formatting codes outside a match survive, that dimension measurements and fields are handled
 * apart from literal text, and which open states invoke and closeEditor accept. The last tests
 * cover the FindCmdSetVauleImpl pending value and copies of the extended editor.
 */
#include "CYqFindCmdTextEditor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "CYqFindCmdTextEditorEx.h"
#include "FindCmdSetVauleImpl.h"
#include "YqDbAttribute.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbField.h"
#include "YqDbMText.h"
#include "YqDbRotatedDimension.h"
#include "YqDbText.h"
#include "YqMTextParser.h"
#include "YqTextMatcher.h"
#include "YqTestDrawing.h"
#include "YqTestPaths.h"

namespace {

// kCaseAccent matches case exactly; kAccentOnly leaves out kMatchCase, so with it "hello" finds
// both "Hello" and "HELLO" in the toggles case below.
constexpr uint32_t kCaseAccent = YqTextMatcher::kMatchCase | YqTextMatcher::kAccent;
constexpr uint32_t kAccentOnly = YqTextMatcher::kAccent;

using CodeSeq = std::vector<std::tuple<int, char16_t, YqString>>;

// Every token that is not text, in order (what a replacement must keep).
CodeSeq codeSequence(YqStringView contents) {
  // Kind, code and value of each non-text token are kept, so two contents compare equal when they
  // carry the same codes in the same order, whatever text lies between them.
  CodeSeq seq;
  const YqMTextParser parser(contents);
  for (const YqMTextParser::Token& t : parser.tokens()) {
    if (t.kind == YqMTextParser::TokenKind::kText || t.kind == YqMTextParser::TokenKind::kChar) continue;
    seq.emplace_back(static_cast<int>(t.kind), t.code, t.value);
  }
  return seq;
}

// Replace-all through the editor on a scratch multiline text; returns the
// new contents.
YqString replaceAllInMText(YqStringView contents, YqStringView find, YqStringView replace, uint32_t options,
                           int* replaced) {
  // The scratch text is not in a database, and invoke's false flag is the one most tests use.
  YqDbMText mtext;
  EXPECT_EQ(mtext.setContents(contents), Yqx::eOk);
  CYqFindCmdTextEditor editor;
  EXPECT_EQ(editor.invoke(&mtext, false), Yqx::eOk);
  std::vector<struRepInfo> reps;
  *replaced = editor.replaceAllMatchItems(options, find, replace, reps);
  // One record per replacement holds only when every occurrence found is replaced; the stack test
  // below gives 3 records for 2 replacements.
  EXPECT_EQ(static_cast<int>(reps.size()), *replaced);
  EXPECT_EQ(editor.closeEditor(&mtext, false), Yqx::eOk);
  return mtext.contents();
}

struct MTextCase {
  const char* name;
  const char* contents;
  const char* find;
  const char* replace;
  uint32_t options;
  int replaced;
  const char* expected;  // new contents
};

std::ostream& operator<<(std::ostream& os, const MTextCase& c) { return os << c.name; }

class MTextReplaceTable : public ::testing::TestWithParam<MTextCase> {};

// Besides the exact output, the codes must be unchanged and the plain text must equal what
// YqTextMatcher::replaceAll gives on the plain input, so replacing through the codes agrees with
// replacing in plain text.
TEST_P(MTextReplaceTable, KeepsCodesOutsideMatches) {
  const MTextCase& c = GetParam();
  const YqString contents = yq::fromUtf8(c.contents);
  int n = -1;
  const YqString out = replaceAllInMText(contents, yq::fromUtf8(c.find), yq::fromUtf8(c.replace), c.options, &n);
  EXPECT_EQ(n, c.replaced);
  EXPECT_EQ(yq::toUtf8(out), c.expected);
  EXPECT_EQ(codeSequence(out), codeSequence(contents));
  EXPECT_EQ(YqMTextParser::toPlainText(out),
            YqTextMatcher::replaceAll(YqMTextParser::toPlainText(contents), yq::fromUtf8(c.find),
                                      yq::fromUtf8(c.replace), c.options));
}

// In the run-crossing case "bcde" takes "b" before the group, "cd" inside it and "e" after it;
// "XY" goes where the match starts, leaving the group empty. "%%d" shows as a degree sign, so
// "50°" matches twice. The replacement's backslash and braces are escaped when written. With
// kWholeWord, "con{\C1;cat}" is not a match: the codes between "con" and "cat" do not split the
// word.
const MTextCase kMTextCases[] = {
    {"groups_and_toggles", "{\\C1;Hello} world \\LHELLO\\l", "hello", "Bye", kAccentOnly, 2,
     "{\\C1;Bye} world \\LBye\\l"},
    {"match_across_runs_takes_first_format", "ab{\\H2x;cd}ef", "bcde", "XY", kCaseAccent, 1, "aXY{\\H2x;}f"},
    {"chinese_with_font_and_paragraph", "{\\fSimSun|b0;中文}\\P中文标注", "中文", "汉字", kCaseAccent, 2,
     "{\\fSimSun|b0;汉字}\\P汉字标注"},
    {"replacement_is_escaped", "{\\C2;price}", "price", "a\\b{c}", kCaseAccent, 1, "{\\C2;a\\\\b\\{c\\}}"},
    {"special_chars_inside", "50%%d {\\H0.5x;50%%d}", "50°", "60°", kCaseAccent, 2, "60° {\\H0.5x;60°}"},
    {"whole_word_between_codes", "cat{\\L cat} con{\\C1;cat}", "cat", "dog",
     YqTextMatcher::kMatchCase | YqTextMatcher::kWholeWord | YqTextMatcher::kAccent, 2,
     "dog{\\L dog} con{\\C1;cat}"},
    {"no_match_unchanged", "{\\C1;abc}", "x", "y", kCaseAccent, 0, "{\\C1;abc}"},
};

// Each instance is named after its case, which PrintTo-style output also uses through operator<<.
INSTANTIATE_TEST_SUITE_P(Contents, MTextReplaceTable, ::testing::ValuesIn(kMTextCases),
                         [](const ::testing::TestParamInfo<MTextCase>& i) { return std::string(i.param.name); });

// The MTEXT strings of a DXF file read as plain group-code lines: per MTEXT
// entity, its 3 chunks then its 1 value.
std::vector<YqString> mtextContentsOf(const std::string& path) {
  // Lines are read in pairs, group code then value; a "0" code starts an entity and turns
  // collection on only for MTEXT. Chunks under code 3 are joined and the code 1 value ends the
  // string. Codes are trimmed on both sides, values lose only a trailing carriage return, since
  // their spaces are text. A trailing unpaired line is dropped.
  std::ifstream in(path);
  std::vector<YqString> out;
  std::string code, value;
  bool inMText = false;
  std::string acc;
  // Removes trailing carriage returns and spaces, then leading spaces; an all-space code becomes
  // empty.
  auto trim = [](std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ')) s.pop_back();
    size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
  };
  while (std::getline(in, code) && std::getline(in, value)) {
    code = trim(code);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (code == "0") {
      inMText = value == "MTEXT";
      acc.clear();
    } else if (inMText && code == "3") {
      acc += value;
    } else if (inMText && code == "1") {
      out.push_back(yq::fromUtf8(acc + value));
      acc.clear();
    }
  }
  return out;
}

// Each word is replaced by "Qä" without kMatchCase. Besides codes and plain text, a fresh editor
// on the result must count no occurrence left, and the total over all texts must pass 10 so the
// words were really present.
TEST(CYqFindCmdTextEditor, RealMTextKeepsEveryCodeOutsideTheWord) {
  const std::vector<YqString> all = mtextContentsOf(yqtest::realDxfPath("ezdxf_mtext_complex_inline_codes.dxf").string());
  ASSERT_FALSE(all.empty());
  int total = 0;
  for (const YqString& contents : all) {
    for (const char16_t* word : {u"Lorem", u"dolor", u"test", u"paragraph"}) {
      int n = 0;
      const YqString out = replaceAllInMText(contents, word, u"Q\u00e4", YqTextMatcher::kAccent, &n);
      total += n;
      EXPECT_EQ(codeSequence(out), codeSequence(contents)) << yq::toUtf8(word);
      EXPECT_EQ(YqMTextParser::toPlainText(out),
                YqTextMatcher::replaceAll(YqMTextParser::toPlainText(contents), word, u"Q\u00e4",
                                          YqTextMatcher::kAccent));
      CYqFindCmdTextEditor counter;
      YqDbMText check;
      check.setContents(out);
      ASSERT_EQ(counter.invoke(&check, false), Yqx::eOk);
      EXPECT_EQ(counter.getCharCounts(YqTextMatcher::kAccent, word), 0);
      counter.closeEditor(&check, false);
    }
  }
  EXPECT_GT(total, 10);
}

TEST(CYqFindCmdTextEditor, StackReachedByAMatchIsReplacedWhole) {
  YqDbMText mtext;
  mtext.setContents(u"a \\S1/2; b 1");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&mtext, false), Yqx::eOk);
  // The stack code is shown as its two numbers with a slash between them.
  EXPECT_EQ(editor.getTextInTxtEditor(), u"a 1/2 b 1");
  std::vector<struRepInfo> reps;
  // Occurrences "1" (numerator), "2" (denominator), "1": replacing the
  // denominator swallows the whole stack, numerator included, so the first
  // occurrence is left unreplaced rather than replaced twice.
  EXPECT_EQ(editor.replaceAllMatchItems(YqTextMatcher::kWildcards | kCaseAccent, u"[12]", u"X", reps), 2);
  // Records are kept for every occurrence, the unreplaced numerator included.
  ASSERT_EQ(reps.size(), 3u);
  EXPECT_EQ(reps[0].m_bReplaced, 0);
  EXPECT_EQ(reps[1].m_bReplaced, 1);
  EXPECT_EQ(reps[2].m_bReplaced, 1);
  EXPECT_EQ(editor.getMTextContentsInTxtEditor(), u"a X b X");
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"X"), 0);  // replaced ranges are not searched
  ASSERT_EQ(editor.closeEditor(&mtext, false), Yqx::eOk);
  // Closing writes the editor's contents, stack gone, into the text.
  EXPECT_EQ(mtext.contents(), u"a X b X");
}

// Invoked with true, the shown text turns the paragraph code into a carriage return and line feed
// and hides the colour group, while the contents keep every code; closing without a change leaves
// them as they were.
TEST(CYqFindCmdTextEditor, MTextPlainAndContents) {
  YqDbMText mtext;
  mtext.setContents(u"{\\C1;A}\\PB");
  CYqFindCmdTextEditorEx editor;
  ASSERT_EQ(editor.invoke(&mtext, true), Yqx::eOk);
  EXPECT_EQ(editor.getTextInTxtEditor(), u"A\r\nB");
  EXPECT_EQ(editor.getMTextContentsInTxtEditor(), u"{\\C1;A}\\PB");
  EXPECT_TRUE(editor.isShowing());
  EXPECT_EQ(editor.closeEditor(&mtext, true), Yqx::eOk);
  EXPECT_EQ(mtext.contents(), u"{\\C1;A}\\PB");
}

// "%%c" and "%%C" both show as U+2205. The find text spans the second symbol and the "6" after it,
// so only "%%C6" is replaced and the first code, followed by "5", stays. In the second text the
// %%u toggles are not shown; "bc" straddles the middle toggle, which ends up after the
// replacement, before "d".
TEST(CYqFindCmdTextEditor, SingleLineTextResolvesCodesAndKeepsToggles) {
  YqDbText text;
  text.setTextString(u"%%c50 and %%C60");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&text, false), Yqx::eOk);
  EXPECT_EQ(editor.getTextInTxtEditor(), u"\u220550 and \u220560");
  std::vector<struRepInfo> reps;
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"\u22056", u"R3", reps), 1);
  EXPECT_EQ(editor.getMTextContentsInTxtEditor(), u"%%c50 and R30");
  ASSERT_EQ(editor.closeEditor(&text, false), Yqx::eOk);
  EXPECT_EQ(text.textString(), u"%%c50 and R30");

  YqDbText under;
  under.setTextString(u"%%uab%%ucd");
  ASSERT_EQ(editor.invoke(&under, false), Yqx::eOk);
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"bc", u"XY", reps), 1);
  ASSERT_EQ(editor.closeEditor(&under, false), Yqx::eOk);
  EXPECT_EQ(under.textString(), u"%%uaXY%%ud");
}

// The middle digit of "1０1" is full width; kWidth lets it match "101", and without kMatchCase
// "room" matches "ROOM".
TEST(CYqFindCmdTextEditor, AttributeIsEditedAsSingleLineText) {
  YqDbAttribute attr;
  attr.setTextString(u"ROOM 1０1");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&attr, false), Yqx::eOk);
  std::vector<struRepInfo> reps;
  EXPECT_EQ(editor.replaceAllMatchItems(YqTextMatcher::kWidth | YqTextMatcher::kAccent, u"room 101", u"HALL 2",
                                        reps),
            1);
  ASSERT_EQ(editor.closeEditor(&attr, false), Yqx::eOk);
  EXPECT_EQ(attr.textString(), u"HALL 2");
}

// The search runs over the text as shown, where "<>" is the measurement, so neither "<" nor "<>
// mm" is found; both "mm" are replaced and "<>" stays live.
TEST(CYqFindCmdTextEditor, DimensionKeepsTheMeasurementLiveWhenTheMatchIsElsewhere) {
  YqDbRotatedDimension dim;
  ASSERT_EQ(dim.setDimensionText(u"<> mm \\Pmm"), Yqx::eOk);
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&dim, false), Yqx::eOk);
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"<"), 0);
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"<> mm"), 0);
  std::vector<struRepInfo> reps;
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"mm", u"cm", reps), 2);
  ASSERT_EQ(editor.closeEditor(&dim, false), Yqx::eOk);
  EXPECT_EQ(dim.dimensionText(), u"<> cm \\Pcm");
}

// A match in the measurement is what the user sees: replacing it gives the
// dimension a text override showing the changed text (the measurement as
// shown, escaped for MTEXT), and the other codes stay.
TEST(CYqFindCmdTextEditor, ReplacingInTheMeasurementGivesATextOverride) {
  struct Case {
    const char16_t* userText;
    const char16_t* find;
    const char16_t* replace;
    const char16_t* written;
  };
  // The measurement shows "3600" (DIMDEC 0).
  for (const Case& c : std::initializer_list<Case>{
           {u"", u"3600", u"3,600", u"3,600"},
           {u"", u"6", u"{", u"3\\{00"},
           {u"\\A1;L=<> mm", u"600 mm", u"6 m", u"\\A1;L=36 m"},
           {u"0<> x0", u"0", u"9", u"93699 x9"},
       }) {
    YqDbRotatedDimension dim({0, 0, 0}, {3600, 0, 0}, {0, 500, 0});
    ASSERT_EQ(dim.setDecimalPlaces(0), Yqx::eOk);
    ASSERT_EQ(dim.setDimensionText(c.userText), Yqx::eOk);
    CYqFindCmdTextEditor editor;
    ASSERT_EQ(editor.invoke(&dim, false), Yqx::eOk);
    std::vector<struRepInfo> reps;
    EXPECT_GT(editor.replaceAllMatchItems(kCaseAccent, c.find, c.replace, reps), 0);
    ASSERT_EQ(editor.closeEditor(&dim, false), Yqx::eOk);
    EXPECT_EQ(dim.dimensionText(), YqString(c.written)) << yq::toUtf8(c.userText);
  }
}

// The occurrences are numbered in the text as shown, "<>" shown as the
// measurement ("3600" with DIMDEC 0). Selecting one in the measurement
// changes nothing; replacing it fixes the measurement.
TEST(CYqFindCmdTextEditor, DimensionNumbersOccurrencesAsShown) {
  YqDbRotatedDimension dim({0, 0, 0}, {3600, 0, 0}, {0, 500, 0});
  ASSERT_EQ(dim.setDecimalPlaces(0), Yqx::eOk);
  ASSERT_EQ(dim.setDimensionText(u"0<> x0"), Yqx::eOk);
  ASSERT_EQ(dim.displayedText(), u"03600 x0");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&dim, true), Yqx::eOk);
  // Shown "03600 x0" holds zeros at 0, 3, 4 and 7: one literal, two in the measurement, one after
  // the x.
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"0"), 4);
  std::vector<struRepInfo> reps;
  YqTextSpan sel;
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"0", u"", 4, reps, true, false));
  // Occurrence 4 is outside the measurement, so its place is reported in the user text: the last
  // character of "0<> x0", index 5.
  ASSERT_TRUE(editor.selectedRange(sel));
  EXPECT_EQ(sel.begin, 5u);  // in the user text "0<> x0"
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"0", u"", 3, reps, true, false));
  ASSERT_TRUE(editor.selectedRange(sel));
  EXPECT_EQ(sel.begin, 4u);  // in the text as shown "03600 x0"
  EXPECT_EQ(editor.getMTextContentsInTxtEditor(), u"0<> x0");  // selecting fixes nothing
  ASSERT_TRUE(editor.replaceCurrentMatchItem(u"5"));
  // replaceCurrentMatchItem takes no records, so the test marks record 2 itself; later calls skip
  // records marked as replaced.
  reps.resize(4);
  reps[2] = {1, u"5"};
  // Replacing inside the measurement fixes it, turning the whole shown text into literal contents.
  EXPECT_EQ(editor.getMTextContentsInTxtEditor(), u"03605 x0");
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"0", u"", 4, reps, true, false));
  ASSERT_TRUE(editor.selectedRange(sel));
  EXPECT_EQ(sel.begin, 7u);
  // Records 0, 1 and 3 remain; 2 is skipped as already replaced, giving "93695 x9".
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"0", u"9", reps), 3);
  EXPECT_EQ(reps[0].m_bReplaced, 1);
  EXPECT_EQ(reps[1].m_bReplaced, 1);
  EXPECT_EQ(reps[3].m_bReplaced, 1);
  ASSERT_EQ(editor.closeEditor(&dim, true), Yqx::eOk);
  EXPECT_EQ(dim.dimensionText(), u"93695 x9");
}

TEST(CYqFindCmdTextEditor, OccurrenceNumbersSurviveStepwiseReplacement) {
  YqDbText text;
  text.setTextString(u"a1 a2 a3 a4");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&text, true), Yqx::eOk);
  // Four records for the four occurrences of "a", filled in by the calls below.
  std::vector<struRepInfo> reps(4);
  YqTextSpan sel;
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"a", u"aa", 2, reps, true, false));
  ASSERT_TRUE(editor.selectedRange(sel));
  EXPECT_EQ(sel, (YqTextSpan{3, 4}));
  ASSERT_TRUE(editor.replaceCurrentMatchItem(u"aa"));  // the replacement holds the find text
  reps[1] = {1, u"aa"};
  EXPECT_FALSE(editor.selectedRange(sel));
  EXPECT_FALSE(editor.replaceCurrentMatchItem(u"aa"));  // nothing selected any more
  EXPECT_FALSE(editor.findMatchItem(kCaseAccent, u"a", u"aa", 2, reps, true, false));  // already replaced
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"a", u"aa", 3, reps, true, false));
  ASSERT_TRUE(editor.selectedRange(sel));
  // Numbers stay those of the first search, while the selection is in the current text: the third
  // "a" moved from 6 to 7 as "aa" grew the text by one.
  EXPECT_EQ(sel, (YqTextSpan{7, 8}));
  // Replace at once through the second flag; reps is marked.
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"a", u"b", 4, reps, true, true));
  EXPECT_EQ(reps[3].m_bReplaced, 1);
  EXPECT_EQ(reps[3].m_strRepText, u"b");
  EXPECT_EQ(editor.getTextInTxtEditor(), u"a1 aa2 a3 b4");
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"a"), 2);  // 1 and 3; the new texts are not searched
  EXPECT_FALSE(editor.findMatchItem(kCaseAccent, u"a", u"b", 5, reps, true, false));
  // Replace the rest: entries 1 and 3.
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"a", u"c", reps), 2);
  EXPECT_EQ(reps[0].m_bReplaced, 1);
  EXPECT_EQ(reps[2].m_strRepText, u"c");
  EXPECT_EQ(editor.getTextInTxtEditor(), u"c1 aa2 c3 b4");
  ASSERT_EQ(editor.closeEditor(&text, true), Yqx::eOk);
  EXPECT_EQ(text.textString(), u"c1 aa2 c3 b4");
}

// After "X" is deleted, "b" and "c" touch yet "bc" is not found, since the replaced range is not
// searched; "ab" before it still is.
TEST(CYqFindCmdTextEditor, ReplaceWithEmptyDoesNotJoinNeighbours) {
  YqDbText text;
  text.setTextString(u"abXcd");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&text, false), Yqx::eOk);
  std::vector<struRepInfo> reps;
  EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"X", u"", reps), 1);
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"bc"), 0);
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"ab"), 1);
  editor.closeEditor(&text, false);
  EXPECT_EQ(text.textString(), u"abcd");
}

TEST(CYqFindCmdTextEditor, HyperlinkReplacementOnScratchText) {
  YqDbText scratch;
  scratch.setTextString(u"http://a.example/a.html");
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&scratch, false), Yqx::eOk);
  std::vector<struRepInfo> reps;
  // The second "a" in the string is replaced and reported in record 1; record 0 stays unreplaced.
  ASSERT_TRUE(editor.replaceSelPosMatchItemForHyperlink(kCaseAccent, u"a", u"b", 2, reps));
  ASSERT_EQ(reps.size(), 2u);
  EXPECT_EQ(reps[0].m_bReplaced, 0);
  EXPECT_EQ(reps[1].m_bReplaced, 1);
  EXPECT_EQ(editor.getTextInTxtEditor(), u"http://a.exbmple/a.html");
  // There is no ninth occurrence, so nothing is replaced and false is returned.
  EXPECT_FALSE(editor.replaceSelPosMatchItemForHyperlink(kCaseAccent, u"a", u"b", 9, reps));
  editor.closeEditor(&scratch, false);
}

// A field code makes the text count and find as usual, but neither replaceAllMatchItems nor
// replaceCurrentMatchItem changes it, and closing leaves the contents identical.
TEST(CYqFindCmdTextEditor, FieldCodeIsNeverReplaced) {
  YqDbMText mtext;
  const YqString contents = u"name: %<\\AcVar Filename>%";
  mtext.setContents(contents);
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&mtext, false), Yqx::eOk);
  EXPECT_TRUE(editor.holdsField());
  EXPECT_EQ(editor.getCharCounts(kAccentOnly, u"name"), 1);
  std::vector<struRepInfo> reps;
  EXPECT_EQ(editor.replaceAllMatchItems(kAccentOnly, u"name", u"x", reps), 0);
  EXPECT_TRUE(editor.findMatchItem(kAccentOnly, u"name", u"x", 1, reps, true, false));
  EXPECT_FALSE(editor.replaceCurrentMatchItem(u"x"));
  EXPECT_EQ(editor.closeEditor(&mtext, false), Yqx::eOk);
  EXPECT_EQ(mtext.contents(), contents);
}

// A text whose field code is "Area %<\_FldIdx 0>% m2" and whose child
// shows "12": the literal text is replaced in the text and in the code; the
// child's value never is. Without the child in the field the code cannot be
// told from the text, and nothing is replaced.
TEST(CYqFindCmdTextEditor, TextWithFieldChangesAroundTheField) {
  struct Case {
    bool withChild;
    const char16_t* find;
    const char16_t* replace;
    const char16_t* text;  // afterwards
    const char16_t* code;
  };
  // "12" is the child's value and "a 1" straddles the literal "Area " and that value, so neither
  // changes anything; without a child the code cannot be matched to the text and nothing is
  // replaced.
  const Case cases[] = {
      {true, u"Area", u"Floor area", u"Floor area 12 m2", u"Floor area %<\\_FldIdx 0>% m2"},
      {true, u"m2", u"\u33A1", u"Area 12 \u33A1", u"Area %<\\_FldIdx 0>% \u33A1"},
      {true, u"12", u"13", u"Area 12 m2", u"Area %<\\_FldIdx 0>% m2"},
      {true, u"a 1", u"a-2", u"Area 12 m2", u"Area %<\\_FldIdx 0>% m2"},
      {false, u"Area", u"Floor", u"Area 12 m2", u"Area %<\\_FldIdx 0>% m2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(yq::toUtf8(c.find));
    YqDbDatabase db;
    const YqDbObjectId id = yqtest::append(db.modelSpaceId(), new YqDbText(YqGePoint3d(), u"Area 12 m2"));
    ASSERT_FALSE(id.isNull());
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForWrite);
    ASSERT_TRUE(text);
    ASSERT_EQ(text->createExtensionDictionary(), Yqx::eOk);
    YqDbObjectId fieldId;
    {
      // The field sits in the text's extension dictionary, in a fields dictionary under "TEXT";
      // the child is added beside it and linked by setChildIds. Each object is closed before the
      // editor is invoked on the text.
      YqDbObjectPointer<YqDbDictionary> ext(text->extensionDictionary(), YqDb::kForWrite);
      auto* fields = new YqDbDictionary;
      YqDbObjectId fieldsId, childId;
      ASSERT_EQ(ext->setAt(u"ACAD_FIELD", fields, fieldsId), Yqx::eOk);
      auto* field = new YqDbField;
      field->setFieldCode(u"Area %<\\_FldIdx 0>% m2");
      ASSERT_EQ(fields->setAt(u"TEXT", field, fieldId), Yqx::eOk);
      if (c.withChild) {
        auto* child = new YqDbField;
        child->setFieldCode(u"\\AcVar Area");
        ASSERT_EQ(fields->setAt(u"CHILD", child, childId), Yqx::eOk);
        child->close();
        field->setChildIds({childId});
      }
      field->close();
      fields->close();
    }
    CYqFindCmdTextEditor editor;
    ASSERT_EQ(editor.invoke(text.get(), false), Yqx::eOk);
    EXPECT_TRUE(editor.holdsField());
    std::vector<struRepInfo> reps;
    // The count is not checked: several cases expect no change at all.
    editor.replaceAllMatchItems(kCaseAccent, c.find, c.replace, reps);
    EXPECT_EQ(editor.closeEditor(text.get(), false), Yqx::eOk);
    EXPECT_EQ(text->textString(), c.text);
    YqDbObjectPointer<YqDbField> field(fieldId, YqDb::kForRead);
    EXPECT_EQ(field->getFieldCode(), c.code);
  }
}

// invoke needs the object open at least for read; closeEditor writes back and needs it open for
// write, failing with eNotOpenForWrite, unloading the editor and leaving the text unchanged.
TEST(CYqFindCmdTextEditor, OpenProtocolErrors) {
  YqDbDatabase db;
  const YqDbObjectId id = yqtest::append(db.modelSpaceId(), new YqDbText(YqGePoint3d(), u"abc"));
  CYqFindCmdTextEditor editor;
  {
    // Reading is enough to show and count; writing back needs write.
    YqDbObjectPointer<YqDbText> reader(id, YqDb::kForRead);
    ASSERT_TRUE(reader);
    ASSERT_EQ(editor.invoke(reader.get(), false), Yqx::eOk);
    EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"b"), 1);
    std::vector<struRepInfo> reps;
    EXPECT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"b", u"x", reps), 1);
    EXPECT_EQ(editor.closeEditor(reader.get(), false), Yqx::eNotOpenForWrite);
    EXPECT_FALSE(editor.isLoaded());
    EXPECT_EQ(reader->textString(), u"abc");
  }
  {
    // Not open at all (the object lives on in its database).
    YqDbText* closed = nullptr;
    ASSERT_EQ(yqdbOpenObject(closed, id, YqDb::kForRead), Yqx::eOk);
    closed->close();
    EXPECT_EQ(editor.invoke(closed, false), Yqx::eNotOpenForRead);
    EXPECT_FALSE(editor.isLoaded());
  }
  EXPECT_EQ(editor.invoke(static_cast<YqDbText*>(nullptr), false), Yqx::eNullObjectPointer);
  YqDbText a, b;
  a.setTextString(u"abc");
  ASSERT_EQ(editor.invoke(&a, false), Yqx::eOk);
  // A second invoke while a text is loaded is refused with eWasOpenForWrite.
  EXPECT_EQ(editor.invoke(&b, false), Yqx::eWasOpenForWrite);
  // Closing with any object other than the loaded one gives eInvalidInput and keeps the editor
  // loaded, which is why closing with a still succeeds.
  EXPECT_EQ(editor.closeEditor(&b, false), Yqx::eInvalidInput);
  YqDbMText m;
  EXPECT_EQ(editor.closeEditor(&m, false), Yqx::eInvalidInput);
  EXPECT_EQ(editor.closeEditor(&a, false), Yqx::eOk);
  EXPECT_FALSE(editor.isLoaded());
  // Once unloaded, counting gives 0 and finding fails.
  EXPECT_EQ(editor.getCharCounts(kCaseAccent, u"a"), 0);
  std::vector<struRepInfo> reps;
  EXPECT_FALSE(editor.findMatchItem(kCaseAccent, u"a", u"b", 1, reps, true, false));
}

TEST(CYqFindCmdTextEditor, WritesBackIntoOpenDatabaseText) {
  YqDbDatabase db;
  const YqDbObjectId id = yqtest::append(db.modelSpaceId(), new YqDbText(YqGePoint3d(), u"Straße"));
  {
    YqDbObjectPointer<YqDbText> text(id, YqDb::kForWrite);
    CYqFindCmdTextEditor editor;
    ASSERT_EQ(editor.invoke(text.get(), false), Yqx::eOk);
    std::vector<struRepInfo> reps;
    // Without kMatchCase, "STRASSE" matches "Straße": the sharp s compares equal to "SS", so one
    // replacement is made.
    EXPECT_EQ(editor.replaceAllMatchItems(kAccentOnly, u"STRASSE", u"Weg", reps), 1);
    EXPECT_EQ(editor.closeEditor(text.get(), false), Yqx::eOk);
  }
  // Reopened after the write pointer is released, so the value read comes from the database.
  YqDbObjectPointer<YqDbText> text(id, YqDb::kForRead);
  EXPECT_EQ(text->textString(), u"Weg");
}

struct CountCase {
  const char16_t* text;
  uint32_t options;
  const char16_t* find;
  int expected;
};

TEST(CYqFindCmdTextEditor, CountInPlainString) {
  // "%%d" and "%%D" both resolve to the degree sign; an empty text or an empty find text counts 0;
  // kWidth counts the full-width letters as "abc" too.
  const CountCase cases[] = {
      {u"abcabc", kCaseAccent, u"abc", 2},
      {u"%%d and %%D", kCaseAccent, u"\u00b0", 2},
      {u"", kCaseAccent, u"a", 0},
      {u"abc", kCaseAccent, u"", 0},
      {u"ＡＢＣ abc", YqTextMatcher::kWidth | YqTextMatcher::kAccent, u"abc", 2},
  };
  for (const CountCase& c : cases)
    EXPECT_EQ(CYqFindCmdTextEditor::countInString(c.text, c.options, c.find), c.expected) << yq::toUtf8(c.text);
}

TEST(FindCmdSetVauleImpl, ToDoAppliesPendingValueOnce) {
  FindCmdSetVauleImpl& value = CYqFindCmdTextEditor::getFindCmdSetVaule();
  EXPECT_EQ(&value, &CYqFindCmdTextEditor::getFindCmdSetVaule());
  value.setPending(false);
  YqDbMText mtext;
  mtext.setContents(u"{\\C1;old} old");
  EXPECT_FALSE(CYqFindCmdTextEditor::toDo(&mtext));
  value.setValues(u"old", u"new");
  EXPECT_TRUE(value.isPending());
  EXPECT_TRUE(CYqFindCmdTextEditor::toDo(&mtext));
  EXPECT_FALSE(value.isPending());
  EXPECT_EQ(mtext.contents(), u"{\\C1;new} new");
  EXPECT_FALSE(CYqFindCmdTextEditor::toDo(&mtext));
}

TEST(FindCmdSetVauleImpl, GuardKeepsChangedTextAndCopiesKeepAllFields) {
  FindCmdSetVauleImpl value;
  EXPECT_FALSE(value.isPending());
  value.setValues(u"a", u"b", u"a a");
  YqDbText text;
  text.setTextString(u"a a a");
  EXPECT_TRUE(value.toDo(&text));  // consumed, but the text is not the expected one
  EXPECT_EQ(text.textString(), u"a a a");
  value.setValues(u"a", u"b", u"a a a");
  FindCmdSetVauleImpl copy(value);
  FindCmdSetVauleImpl moved(std::move(value));
  for (FindCmdSetVauleImpl* v : {&copy, &moved}) {
    EXPECT_EQ(v->findText(), u"a");
    EXPECT_EQ(v->replaceText(), u"b");
    EXPECT_EQ(v->expectedText(), u"a a a");
    EXPECT_TRUE(v->isPending());
  }
  // setFindValue replaces every occurrence, giving "b b b".
  EXPECT_TRUE(moved.setFindValue(&text));
  EXPECT_EQ(text.textString(), u"b b b");
  YqDbRotatedDimension dim;
  dim.setDimensionText(u"x");
  FindCmdSetVauleImpl other;
  other.setValues(u"a", u"b");
  // It fails when the find text does not occur, here in a dimension showing "x", and on a null
  // object.
  EXPECT_FALSE(other.setFindValue(&dim));  // no occurrence
  EXPECT_FALSE(other.setFindValue(nullptr));
}

TEST(CYqFindCmdTextEditorEx, CopyCarriesTheLoadedText) {
  YqDbText text;
  text.setTextString(u"abc");
  CYqFindCmdTextEditorEx editor;
  ASSERT_EQ(editor.invoke(&text, true), Yqx::eOk);
  std::vector<struRepInfo> reps;
  ASSERT_EQ(editor.replaceAllMatchItems(kCaseAccent, u"b", u"x", reps), 1);
  // Copy and assignment carry the edited text and contents, and closing through the copy writes
  // them into the text loaded by the original.
  CYqFindCmdTextEditorEx copy(editor);
  EXPECT_EQ(copy.getTextInTxtEditor(), u"axc");
  CYqFindCmdTextEditorEx assigned;
  assigned = editor;
  EXPECT_EQ(assigned.getMTextContentsInTxtEditor(), u"axc");
  EXPECT_EQ(copy.closeEditor(&text, false), Yqx::eOk);
  EXPECT_EQ(text.textString(), u"axc");
}

}  // namespace
