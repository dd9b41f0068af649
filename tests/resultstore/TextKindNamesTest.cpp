// Kind names, kind classes, the list text and the hidden filter.
#include <gtest/gtest.h>

#include <optional>

#include "StoreTestSupport.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextKindNames.h"

namespace {

// One table row: the owner and kind codes given, and the expected nameText (nullopt when none
// exists), displayed name and class.
struct NameCase {
  int32_t owner;
  int32_t kind;
  std::optional<YqFindText> text;
  const char16_t* name;
  TextKindNames::KindClass kindClass;
};

class KindNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KindNameTest, NameAndClass) {
  // Names are compared against Chinese literals, so the resource language is fixed first.
  useChineseTexts();
  const NameCase& c = GetParam();
  EXPECT_EQ(TextKindNames::nameText(c.owner, c.kind), c.text);
  const YqString name = TextKindNames::name(c.owner, c.kind);
  EXPECT_EQ(name, c.name);
  // The class is checked twice: once from the name string and once from a hit carrying the same
  // codes.
  EXPECT_EQ(TextKindNames::kindClass(name), c.kindClass);
  TextHit hit;  // the same class told by the name's text
  hit.m_entOwnerType = c.owner;
  hit.m_entType = c.kind;
  EXPECT_EQ(TextKindNames::kindClass(hit), c.kindClass);
}

// Several code pairs share one expected name, for example (13,5) and (13,9), or owners 2, 11 and 1
// with kind 10. Pairs that match nothing fall back to "unknown" with kClassOther.
INSTANTIATE_TEST_SUITE_P(
    Codes, KindNameTest,
    ::testing::Values(NameCase{13, 7, YqFindText::KindHyperlink, u"超链接", TextKindNames::kClassHyperlink},
                      NameCase{13, 8, YqFindText::KindHyperlinkDescription, u"超链接说明", TextKindNames::kClassHyperlinkDesc},
                      NameCase{13, 6, YqFindText::KindMText, u"多行文字", TextKindNames::kClassOther},
                      NameCase{13, 5, YqFindText::KindText, u"文字", TextKindNames::kClassOther},
                      NameCase{13, 9, YqFindText::KindText, u"文字", TextKindNames::kClassOther},
                      NameCase{13, 3, YqFindText::KindDimension, u"标注", TextKindNames::kClassOther},
                      NameCase{2, 5, YqFindText::KindBlock, u"块", TextKindNames::kClassOther},
                      NameCase{11, 6, YqFindText::KindBlock, u"块", TextKindNames::kClassOther},
                      NameCase{2, 10, YqFindText::KindBlockAttribute, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{11, 10, YqFindText::KindBlockAttribute, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{1, 6, YqFindText::KindTable, u"表格", TextKindNames::kClassOther},
                      NameCase{1, 10, YqFindText::KindBlockAttribute, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{0, 10, YqFindText::KindXref, u"外部参照", TextKindNames::kClassOther},
                      NameCase{4, 10, YqFindText::KindMLeader, u"多重引线", TextKindNames::kClassOther},
                      NameCase{13, 4, YqFindText::KindMLeader, u"多重引线", TextKindNames::kClassOther},
                      NameCase{13, 12, YqFindText::KindArchitecture, u"建筑实体", TextKindNames::kClassOther},
                      // The owner wins over the text kind: a hyperlink in a block is a block's.
                      NameCase{2, 7, YqFindText::KindBlock, u"块", TextKindNames::kClassOther},
                      NameCase{13, 10, std::nullopt, u"unknown", TextKindNames::kClassOther},
                      NameCase{13, 13, std::nullopt, u"unknown", TextKindNames::kClassOther}));

TEST(TextKindNamesTest, ListTextDropsColourWrapperAndJoinsLines) {
  const struct {
    const char16_t* raw;
    const char16_t* shown;
  } cases[] = {{u"{\\C256;red}", u"red"},       {u"{\\C256;}", u""},
               {u"{\\C256;a}b}", u"a}b"},       {u"{\\C1;x}", u"{\\C1;x}"},
               {u"a\r\nb\r\nc", u"a b c"},      {u"a\nb\rc", u"a\nb\rc"},
               {u"{\\C256;x\r\ny}", u"x y"},    {u"plain", u"plain"}};
  // Only the {\C256;…} wrapper is removed, while {\C1;x} stays as written. Only the outer brace
  // goes, so "a}b" keeps its inner one. Each "\r\n" becomes a space, but a lone "\n" or "\r"
  // stays.
  for (const auto& c : cases) EXPECT_EQ(TextKindNames::listText(c.raw), c.shown) << yq::toUtf8(c.raw);
}

// A long text is listed as the kExcerptChars around one occurrence, "…"
// where it was cut, never cutting a surrogate pair or a line break in two.
TEST(TextKindNamesTest, ListExcerptShowsTheTextAroundTheOccurrence) {
  // The window is 200 characters. In "in the middle", F sits at index 150, so 99 b's, F and 100
  // c's are shown with "…" on both sides. In "wrapped long text", the span 157 counts the
  // 7-character "{\C256;" prefix of the raw text.
  const YqString b150(150, u'b'), c300(300, u'c');
  const YqString face = u"\U0001F600";
  const struct {
    const char* name;
    YqString text;
    YqTextSpan at;
    YqString shown;
  } cases[] = {
      {"fits", u"x\r\ny", {0, 1}, u"x y"},
      {"fits, wrapped", u"{\\C256;" + YqString(200, u'x') + u"}", {7, 8}, YqString(200, u'x')},
      {"at the start", u"F" + c300, {0, 1}, u"F" + YqString(199, u'c') + u"…"},
      {"at the end", c300 + u"F", {300, 301}, u"…" + YqString(199, u'c') + u"F"},
      {"in the middle", b150 + u"F" + c300, {150, 151}, u"…" + YqString(99, u'b') + u"F" + YqString(100, u'c') + u"…"},
      {"longer than the excerpt", YqString(10, u'b') + YqString(400, u'F'), {10, 410}, u"…" + YqString(200, u'F') + u"…"},
      {"pair at the start cut", face + YqString(98, u'c') + u"F" + c300, {100, 101},
       u"…" + YqString(98, u'c') + u"F" + YqString(100, u'c') + u"…"},
      {"pair at the end kept", b150 + u"F" + YqString(99, u'c') + face + c300, {150, 151},
       u"…" + YqString(99, u'b') + u"F" + YqString(99, u'c') + face + u"…"},
      {"break at the end kept", b150 + u"F" + YqString(99, u'c') + u"\r\n" + c300, {150, 151},
       u"…" + YqString(99, u'b') + u"F" + YqString(99, u'c') + u" …"},
      {"wrapped long text", u"{\\C256;" + b150 + u"F" + c300 + u"}", {157, 158},
       u"…" + YqString(99, u'b') + u"F" + YqString(100, u'c') + u"…"},
      {"no occurrence known", c300, {0, 0}, YqString(200, u'c') + u"…"},
  };
  for (const auto& c : cases) {
    // "Pair at the start cut" shows 199 units because the window would have begun inside the
    // emoji. "Pair at the end kept" shows 201 because the emoji is kept whole. A span of {0,0}
    // excerpts from the start.
    EXPECT_EQ(TextKindNames::listExcerpt(c.text, c.at), c.shown) << c.name;
  }
}

TEST(TextKindNamesTest, HiddenHitsAreNeverOffered) {
  std::vector<TextHit> hits(5);
  const int32_t marks[] = {0, 1, 2, 4, 0};
  for (size_t i = 0; i < hits.size(); ++i) {
    hits[i].m_FilteredInvisible = marks[i];
    hits[i].m_nIndex = static_cast<int64_t>(i);
  }
  // Every hit with a nonzero mark (1, 2 and 4 here) is removed, and the survivors keep their
  // order.
  TextKindNames::dropHidden(hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].m_nIndex, 0);
  EXPECT_EQ(hits[1].m_nIndex, 4);
}

}  // namespace
