/*
 * Tests for the headless text metrics and for turning the find editor's current match into
 * highlight rectangles. The headless model gives each UTF-16 code unit an advance in text heights:
 * 0.6 for narrow characters, 1.0 for wide ones, and 0 for combining marks, trailing surrogates and
 * line breaks, all scaled by the width factor. The selection helpers build a text or multiline
 * text, open it in the find editor, select one match, and measure it with that model before
 * closing the editor. The expected rectangles are worked out by hand from the same model.
 */
#include "YqTextHighlight.h"

#include <gtest/gtest.h>

#include <vector>

#include "CYqFindCmdTextEditor.h"
#include "YqDbMText.h"
#include "YqDbText.h"
#include "YqTextMatcher.h"
#include "YqTextMetrics.h"

namespace {

constexpr uint32_t kCaseAccent = YqTextMatcher::kMatchCase | YqTextMatcher::kAccent;

struct AdvanceCase {
  const char16_t* text;
  double widthFactor;
  std::vector<double> expected;  // per code unit, in text heights
};

class HeadlessAdvances : public ::testing::TestWithParam<AdvanceCase> {};

TEST_P(HeadlessAdvances, FollowTheModel) {
  const AdvanceCase& c = GetParam();
  const double height = 2.0;
  std::vector<double> got;
  YqTextMetrics::headless().advances(c.text, YqDbObjectId(), height, c.widthFactor, got);
  ASSERT_EQ(got.size(), c.expected.size());
  for (size_t i = 0; i < got.size(); ++i)
    EXPECT_DOUBLE_EQ(got[i], c.expected[i] * height) << "unit " << i;
}

// The width factor scales only the advance: "A" at factor 0.5 gives 0.6 * 0.5 = 0.3, and at factor
// 2.0 each letter of "a\r\nb" gives 1.2, while CR and LF give nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlessAdvances,
    ::testing::Values(AdvanceCase{u"Ab1 ", 1.0, {0.6, 0.6, 0.6, 0.6}},
                      AdvanceCase{u"门窗", 1.0, {1.0, 1.0}},
                      AdvanceCase{u"A门", 0.5, {0.3, 0.5}},
                      AdvanceCase{u"Ａ１ｶ", 1.0, {1.0, 1.0, 0.6}},  // full width; half-width Katakana
                      AdvanceCase{u"e\u0301", 1.0, {0.6, 0.0}},       // a combining accent
                      AdvanceCase{u"\U00020000x", 1.0, {1.0, 0.0, 0.6}},  // a supplementary Han
                      AdvanceCase{u"a\r\nb", 2.0, {1.2, 0.0, 0.0, 1.2}}));

// The service set through setCurrent is what every later call to current() returns, and fixed is a
// local object, so the nullptr reset at the end is needed to restore the headless model.
TEST(YqTextMetricsTest, CurrentIsHeadlessUntilAServiceIsInstalled) {
  class Fixed final : public YqTextMetrics {
   public:
    void advances(YqStringView text, YqDbObjectId, double, double, std::vector<double>& out) const override {
      out.assign(text.size(), 1.0);
    }
    double lineHeight(YqDbObjectId, double) const override { return 7.0; }
  };
  EXPECT_EQ(&YqTextMetrics::current(), &YqTextMetrics::headless());
  // The headless line height is the text height itself: 3.5 in gives 3.5 out.
  EXPECT_DOUBLE_EQ(YqTextMetrics::headless().lineHeight(YqDbObjectId(), 3.5), 3.5);
  const Fixed fixed;
  YqTextMetrics::setCurrent(&fixed);
  EXPECT_EQ(&YqTextMetrics::current(), &fixed);
  YqTextMetrics::setCurrent(nullptr);
  EXPECT_EQ(&YqTextMetrics::current(), &YqTextMetrics::headless());
}

// index counts matches from 1, as the tests show: 2 selects the second "门". The rectangles are
// taken while the editor is still open, because selectionRects reads the editor's current
// selection.
std::vector<YqTextRect> selectInText(YqStringView textString, double height, double widthFactor,
                                     YqStringView find, int index) {
  YqDbText text;
  EXPECT_EQ(text.setTextString(textString), Yqx::eOk);
  EXPECT_EQ(text.setHeight(height), Yqx::eOk);
  EXPECT_EQ(text.setWidthFactor(widthFactor), Yqx::eOk);
  CYqFindCmdTextEditor editor;
  EXPECT_EQ(editor.invoke(&text, true), Yqx::eOk);
  std::vector<struRepInfo> reps;
  EXPECT_TRUE(editor.findMatchItem(kCaseAccent, find, u"", index, reps, true, false));
  const std::vector<YqTextRect> rects =
      YqTextHighlight::selectionRects(editor, YqTextLayout::of(text), YqTextMetrics::headless());
  editor.closeEditor(&text, true);
  return rects;
}

std::vector<YqTextRect> selectInMText(YqStringView contents, double height, double spacingFactor,
                                      YqStringView find, int index) {
  YqDbMText mtext;
  EXPECT_EQ(mtext.setContents(contents), Yqx::eOk);
  EXPECT_EQ(mtext.setTextHeight(height), Yqx::eOk);
  EXPECT_EQ(mtext.setLineSpacingFactor(spacingFactor), Yqx::eOk);
  CYqFindCmdTextEditor editor;
  EXPECT_EQ(editor.invoke(&mtext, true), Yqx::eOk);
  std::vector<struRepInfo> reps;
  EXPECT_TRUE(editor.findMatchItem(kCaseAccent, find, u"", index, reps, true, false));
  const std::vector<YqTextRect> rects =
      YqTextHighlight::selectionRects(editor, YqTextLayout::of(mtext), YqTextMetrics::headless());
  editor.closeEditor(&mtext, true);
  return rects;
}

// The tolerance absorbs rounding in hand-written products such as 4 * 0.6 + 1.
void expectRects(const std::vector<YqTextRect>& got, const std::vector<YqTextRect>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-9) << "rect " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-9) << "rect " << i;
    EXPECT_NEAR(got[i].width, want[i].width, 1e-9) << "rect " << i;
    EXPECT_NEAR(got[i].height, want[i].height, 1e-9) << "rect " << i;
  }
}

// Each rectangle is x, y, width, height in drawing units from the text origin. On a single line y
// is 0 and the box height is the text height. At width factor 0.5 with height 2, "cd" starts at (2
// * 0.6 + 1) * 2 * 0.5 = 2.2 and is 1.2 wide.
TEST(YqTextHighlightTest, SingleLineTextMeasuresTheCharactersBeforeAndInTheMatch) {
  // "ab门cd门": the second 门 starts after 4 * 0.6 + 1 heights.
  expectRects(selectInText(u"ab门cd门", 2.0, 1.0, u"门", 2), {{(4 * 0.6 + 1) * 2.0, 0.0, 2.0, 2.0}});
  // A width factor narrows every advance, not the box height.
  expectRects(selectInText(u"ab门cd", 2.0, 0.5, u"cd", 1), {{(2 * 0.6 + 1) * 1.0, 0.0, 1.2, 2.0}});
}

TEST(YqTextHighlightTest, SpecialCodesAreMeasuredAsTheCharactersTheyShow) {
  // "%%d" shows one degree sign: "45°C" has "C" at 3 * 0.6 heights.
  expectRects(selectInText(u"45%%dC", 1.0, 1.0, u"C", 1), {{1.8, 0.0, 0.6, 1.0}});
}

// Each line sits 5/3 of the height times the spacing factor below the one above. With height 3 the
// second line is at -5. At factor 2.0 the third line is at -2 * 5/3 * 3 * 2 = -20, where "cat" is
// 3 * 0.6 * 3 = 5.4 wide.
TEST(YqTextHighlightTest, MTextFormatCodesTakeNoWidthAndParagraphsStartNewLines) {
  // Line 1 "second word" starts at -5/3 * height.
  expectRects(selectInMText(u"{\\C1;first}\\Psecond {\\Lword}", 3.0, 1.0, u"word", 1),
              {{7 * 0.6 * 3.0, -5.0, 4 * 0.6 * 3.0, 3.0}});
  // The line spacing factor scales the baseline distance.
  expectRects(selectInMText(u"a\\Pb\\Pcat", 3.0, 2.0, u"cat", 1), {{0.0, -20.0, 3 * 1.8, 3.0}});
}

TEST(YqTextHighlightTest, AMatchOverALineBreakGivesOneRectanglePerLine) {
  expectRects(selectInMText(u"first\\Psecond", 1.0, 1.0, u"st\r\nse", 1),
              {{1.8, 0.0, 1.2, 1.0}, {0.0, -5.0 / 3.0, 1.2, 1.0}});
}

// With no selection, or with a zero height, the result is empty. The last call uses a valid layout
// and yields one rectangle, which shows that the empty result came from the height and not from
// the selection.
TEST(YqTextHighlightTest, NothingSelectedOrABadLayoutGivesNoRectangles) {
  YqDbText text;
  ASSERT_EQ(text.setTextString(u"door"), Yqx::eOk);
  CYqFindCmdTextEditor editor;
  ASSERT_EQ(editor.invoke(&text, true), Yqx::eOk);
  EXPECT_TRUE(YqTextHighlight::selectionRects(editor, YqTextLayout::of(text), YqTextMetrics::headless()).empty());
  std::vector<struRepInfo> reps;
  ASSERT_TRUE(editor.findMatchItem(kCaseAccent, u"or", u"", 1, reps, true, false));
  YqTextLayout bad = YqTextLayout::of(text);
  bad.height = 0.0;
  EXPECT_TRUE(YqTextHighlight::selectionRects(editor, bad, YqTextMetrics::headless()).empty());
  EXPECT_EQ(YqTextHighlight::selectionRects(editor, YqTextLayout::of(text), YqTextMetrics::headless()).size(), 1u);
  editor.closeEditor(&text, true);
}

}  // namespace
