// The host's text table: counted texts in each language's forms,
// placeholders, the one language setting behind host and resource texts,
// and prompts whose option lists are their keyword lists.
#include "YqHostText.h"
#include "YqLanguageGuard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YqResource.h"
#include "YqResourceLibrary.h"

namespace {

using yqtest::LanguageGuard;

// One counted text in one language, its count and the whole text wanted.
struct CountCase {
  const char* name;
  int language;
  YqHostText id;
  long long n;
  std::u16string expected;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class HostCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(HostCounts, TakeTheFormOfTheirNumber) {
  const CountCase& c = GetParam();
  LanguageGuard guard;
  yqSetHostLanguage(c.language);
  // plan.dxf fills the text's placeholder, whether the count comes before or after it.
  EXPECT_EQ(yqHostCount(c.id, c.n, {u"plan.dxf"}), c.expected);
}

using T = YqHostText;
// English takes the singular only for 1, so 0, 2 and -1 all take plurals; Chinese has one form,
// and its texts can place the argument before the count.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostCounts,
    ::testing::Values(
        CountCase{"en_zero", kYqResEnglish, T::kUndone, 0, u"Undone: 0 steps."},
        CountCase{"en_one", kYqResEnglish, T::kUndone, 1, u"Undone: 1 step."},
        CountCase{"en_two", kYqResEnglish, T::kUndone, 2, u"Undone: 2 steps."},
        CountCase{"en_one_after_an_argument", kYqResEnglish, T::kRepairsWhileReading, 1,
                  u"plan.dxf: 1 repair while reading:"},
        CountCase{"en_many_after_an_argument", kYqResEnglish, T::kRepairsWhileReading, 12,
                  u"plan.dxf: 12 repairs while reading:"},
        CountCase{"en_one_before_an_argument", kYqResEnglish, T::kSavedWithout, 1,
                  u"Saved plan.dxf without 1 thing the file cannot hold:"},
        CountCase{"en_minus_one", kYqResEnglish, T::kSavesLeftOut, -1,
                  u"-1 saves left out what the file cannot hold (see above)"},
        CountCase{"zh_one", kYqResChinese, T::kUndone, 1, u"已放弃 1 步。"},
        CountCase{"zh_two", kYqResChinese, T::kUndone, 2, u"已放弃 2 步。"},
        CountCase{"zh_argument_first", kYqResChinese, T::kRepairsWhileReading, 1,
                  u"plan.dxf: 读取时修复了 1 处:"},
        CountCase{"zh_count_after_the_argument", kYqResChinese, T::kSavedWithout, 3,
                  u"已保存 plan.dxf，但文件无法容纳以下 3 项:"}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

TEST(HostText, PluralFormsAreTheOnesModulesAskFor) {
  LanguageGuard guard;
  yqSetHostLanguage(kYqResEnglish);
  // In English form 0 is for exactly 1, and form 1 covers 0 and 2.
  EXPECT_EQ(yqutPluralForm(1), 0);
  EXPECT_EQ(yqutPluralForm(0), 1);
  EXPECT_EQ(yqutPluralForm(2), 1);
  yqSetHostLanguage(kYqResChinese);
  // Chinese answers form 1 for every count tried.
  for (long long n : {0, 1, 2}) EXPECT_EQ(yqutPluralForm(n), 1) << n;
}

TEST(HostText, ArgumentsFillTheirPlaceholdersOnceInTheLanguagesOrder) {
  LanguageGuard guard;
  yqSetHostLanguage(kYqResEnglish);
  // The first argument fills the first placeholder and the second the second.
  EXPECT_EQ(yqHostFormat(T::kVariableValuePrompt, {u"ORTHOMODE", u"0"}),
            u"Enter new value for ORTHOMODE <0>: ");
  // An argument is not read for placeholders again.
  EXPECT_EQ(yqHostFormat(T::kUnknownCommand, {u"%1%2%%"}), u"Unknown command \"%1%2%%\".");
  EXPECT_EQ(yqHostUtf8(T::kCannotOpen, {"a.dxf"}), "Cannot open a.dxf: ");  // missing: empty
  yqSetHostLanguage(kYqResChinese);
  // The Chinese text sets both counts in the order its sentence needs.
  EXPECT_EQ(yqHostFormat(T::kSummaryEntities, {u"3", u"4"}), u"对象: 布局中 3 个，块定义中 4 个");
  EXPECT_EQ(yqHostUtf8(T::kUnknownCommand, {"画线"}), "未知命令“画线”。");
}

// Setting either language, host or resource, moves the other, so both tables always speak the same
// language.
TEST(HostText, HostAndResourceTextsFollowOneLanguageSetting) {
  LanguageGuard guard;
  yqutSetResourceLanguage(kYqResEnglish);
  EXPECT_EQ(yqHostLanguage(), kYqResEnglish);
  EXPECT_EQ(yqHostText(T::kCommandPrompt), u"Command: ");
  yqSetHostLanguage(kYqResChinese);
  EXPECT_EQ(yqutResourceLanguage(), kYqResChinese);
  EXPECT_EQ(yqHostText(T::kCommandPrompt), u"命令: ");
  // An unknown value leaves the earlier setting, Chinese, in place.
  yqSetHostLanguage(5);  // not a language: ignored
  EXPECT_EQ(yqutResourceLanguage(), kYqResChinese);
}

// The options a prompt shows between "[" and "]", split at "/".
std::vector<std::u16string> promptOptions(std::u16string_view prompt) {
  // Only the first '[' and first ']' count; without either, the result is empty.
  const size_t open = prompt.find(u'['), close = prompt.find(u']');
  std::vector<std::u16string> out;
  if (open == std::u16string_view::npos || close == std::u16string_view::npos) return out;
  // For "Choose [Alpha/Beta] <Alpha>: " this view is "Alpha/Beta", which gives {"Alpha","Beta"};
  // the part after the last slash is added by the line after the loop.
  std::u16string_view list = prompt.substr(open + 1, close - open - 1);
  for (size_t slash; (slash = list.find(u'/')) != std::u16string_view::npos;
       list.remove_prefix(slash + 1))
    out.emplace_back(list.substr(0, slash));
  out.emplace_back(list);
  return out;
}

// Splits at each single space, so "Alpha Beta" gives {"Alpha","Beta"}; an empty list gives one
// empty string.
std::vector<std::u16string> keywords(std::u16string_view list) {
  std::vector<std::u16string> out;
  for (size_t blank; (blank = list.find(u' ')) != std::u16string_view::npos;
       list.remove_prefix(blank + 1))
    out.emplace_back(list.substr(0, blank));
  out.emplace_back(list);
  return out;
}

struct PromptCase {
  const char* name;
  YqHostText prompt;
  YqHostText keywords;
};
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

class HostPrompts : public ::testing::TestWithParam<PromptCase> {};

TEST_P(HostPrompts, ShowTheirKeywordListInBothLanguages) {
  LanguageGuard guard;
  // Both languages must agree, since the prompt and its keyword list are looked up in the language
  // just set.
  for (int language : {kYqResChinese, kYqResEnglish}) {
    yqSetHostLanguage(language);
    EXPECT_EQ(promptOptions(yqHostText(GetParam().prompt)),
              keywords(yqHostText(GetParam().keywords)))
        << "language " << language;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostPrompts,
    ::testing::Values(PromptCase{"undo", T::kUndoPrompt, T::kUndoKeywords},
                      PromptCase{"layout", T::kLayoutPrompt, T::kLayoutKeywords},
                      PromptCase{"yrx", T::kYrxPrompt, T::kYrxKeywords},
                      PromptCase{"polygon", T::kPolygonEndpoint, T::kUndoKeyword},
                      PromptCase{"polyline_jig", T::kPlineNextPointPrompt, T::kPlineKeywords}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return std::string(info.param.name); });

}  // namespace
