// Kind names, kind classes, the list text and the hidden filter.
#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "TextHit.h"
#include "TextKind.h"
#include "TextKindNames.h"

namespace {

struct NameCase {
  int32_t owner;
  int32_t kind;
  unsigned id;
  const char16_t* name;
  TextKindNames::KindClass kindClass;
};

class KindNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(KindNameTest, NameAndClass) {
  useChineseTexts();
  const NameCase& c = GetParam();
  EXPECT_EQ(TextKindNames::nameText(c.owner, c.kind).id, c.id);
  const YqString name = TextKindNames::name(c.owner, c.kind);
  EXPECT_EQ(name, c.name);
  EXPECT_EQ(TextKindNames::kindClass(name), c.kindClass);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, KindNameTest,
    ::testing::Values(NameCase{13, 7, 26521, u"超链接", TextKindNames::kClassHyperlink},
                      NameCase{13, 8, 26522, u"超链接说明", TextKindNames::kClassHyperlinkDesc},
                      NameCase{13, 6, 26523, u"多行文字", TextKindNames::kClassOther},
                      NameCase{13, 5, 26524, u"文字", TextKindNames::kClassOther},
                      NameCase{13, 9, 26524, u"文字", TextKindNames::kClassOther},
                      NameCase{13, 3, 26525, u"标注", TextKindNames::kClassOther},
                      NameCase{2, 5, 26526, u"块", TextKindNames::kClassOther},
                      NameCase{11, 6, 26526, u"块", TextKindNames::kClassOther},
                      NameCase{2, 10, 26520, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{11, 10, 26520, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{1, 6, 26529, u"表格", TextKindNames::kClassOther},
                      NameCase{1, 10, 26520, u"块属性", TextKindNames::kClassBlockAttribute},
                      NameCase{0, 10, 26527, u"外部参照", TextKindNames::kClassOther},
                      NameCase{4, 10, 26528, u"多重引线", TextKindNames::kClassOther},
                      NameCase{13, 4, 26528, u"多重引线", TextKindNames::kClassOther},
                      NameCase{13, 12, 48087, u"建筑实体", TextKindNames::kClassOther},
                      // The owner wins over the text kind: a hyperlink in a block is a block's.
                      NameCase{2, 7, 26526, u"块", TextKindNames::kClassOther},
                      NameCase{13, 10, 0, u"unknown", TextKindNames::kClassOther},
                      NameCase{13, 13, 0, u"unknown", TextKindNames::kClassOther}));

TEST(TextKindNamesTest, ListTextDropsColourWrapperAndJoinsLines) {
  const struct {
    const char16_t* raw;
    const char16_t* shown;
  } cases[] = {{u"{\\C256;red}", u"red"},       {u"{\\C256;}", u""},
               {u"{\\C256;a}b}", u"a}b"},       {u"{\\C1;x}", u"{\\C1;x}"},
               {u"a\r\nb\r\nc", u"a b c"},      {u"a\nb\rc", u"a\nb\rc"},
               {u"{\\C256;x\r\ny}", u"x y"},    {u"plain", u"plain"}};
  for (const auto& c : cases) EXPECT_EQ(TextKindNames::listText(c.raw), c.shown) << yq::toUtf8(c.raw);
}

TEST(TextKindNamesTest, HiddenHitsAreNeverOffered) {
  std::vector<TextHit> hits(5);
  const int32_t marks[] = {0, 1, 2, 4, 0};
  for (size_t i = 0; i < hits.size(); ++i) {
    hits[i].m_FilteredInvisible = marks[i];
    hits[i].m_nIndex = static_cast<int64_t>(i);
  }
  TextKindNames::dropHidden(hits);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].m_nIndex, 0);
  EXPECT_EQ(hits[1].m_nIndex, 4);
}

}  // namespace
