// The plug-in's texts by name against its resource library: every named
// text is in both tables and built into the module as its Chinese text (the
// few marked YQ_RES_TEXT_EN_BUILTIN as their English one), count texts are
// pairs of forms, and prompts show their keyword lists. What can be checked
// without the library (same ids in both tables, placeholders, ascending ids,
// the count pairs) fails the build instead: YqFindResTable.cpp.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "YqFindRes.h"
#include "YqLanguageGuard.h"
#include "YqResourceLibrary.h"
#include "YqString.h"
#include "YqTestPaths.h"

namespace {

// A name of the table, its id, and whether its built-in text is English.
struct Named {
  const char* name;
  YqFindText id;
  bool englishBuiltIn;
};
constexpr Named kNamed[] = {
#define YQ_RES_TEXT(id, name, chinese) {#name, YqFindText::name, false}
#define YQ_RES_TEXT_EN_BUILTIN(id, name, chinese) {#name, YqFindText::name, true}
#define YQ_RES_UNLISTED(id, name)
#include "texts_zh.inc"
#undef YQ_RES_TEXT
#undef YQ_RES_TEXT_EN_BUILTIN
#undef YQ_RES_UNLISTED
};

struct Count {
  const char* name;
  YqFindText singular, plural;
};
constexpr Count kCounts[] = {
#define YQ_FIND_COUNT_ENTRY(name, singular, plural) {#name, YqFindText::singular, YqFindText::plural},
    YQ_FIND_COUNTS(YQ_FIND_COUNT_ENTRY)
#undef YQ_FIND_COUNT_ENTRY
};

class ResourceTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dl = dlopen(yqtest::buildPath(YQ_RESLIB_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_dl, nullptr) << dlerror();
    auto fn = reinterpret_cast<YqResStringTableFn>(dlsym(m_dl, YQ_RES_STRING_TABLE_SYMBOL));
    ASSERT_NE(fn, nullptr);
    for (int language : {kYqResChinese, kYqResEnglish}) {
      size_t count = 0;
      const YqResStringEntry* table = fn(language, &count);
      for (size_t i = 0; i < count; ++i)
        m_texts[language][table[i].id] = yq::toUtf8(YqStringView(table[i].text, table[i].length));
    }
  }
  void TearDown() override {
    if (m_dl != nullptr) dlclose(m_dl);
  }
  std::optional<std::string> text(int language, YqFindText id) const {
    auto it = m_texts[language].find(static_cast<unsigned>(id));
    if (it == m_texts[language].end()) return std::nullopt;
    return it->second;
  }

  void* m_dl = nullptr;
  std::map<unsigned, std::string> m_texts[2];
};

TEST_F(ResourceTexts, EveryNamedTextIsInBothTablesAndBuiltIntoTheModule) {
  ASSERT_GT(std::size(kNamed), 200u);
  for (const Named& n : kNamed) {
    const std::optional<std::string> zh = text(kYqResChinese, n.id);
    const std::optional<std::string> en = text(kYqResEnglish, n.id);
    ASSERT_TRUE(zh && en) << n.name;
    EXPECT_NE(*zh, "") << n.name;
    EXPECT_NE(*en, "") << n.name;
    // Without the library the module shows its built-in text.
    EXPECT_EQ(yq::toUtf8(findResBuiltIn(n.id)), n.englishBuiltIn ? *en : *zh) << n.name;
  }
  // The windows keep their own texts for the one name no table holds.
  EXPECT_FALSE(text(kYqResChinese, YqFindText::ObjectLocationTitle));
  EXPECT_FALSE(text(kYqResEnglish, YqFindText::ObjectLocationTitle));
  EXPECT_EQ(findResBuiltIn(YqFindText::ObjectLocationTitle), u"");
}

TEST_F(ResourceTexts, TheModuleReadsTheLibraryInTheLanguageOfTheRun) {
  yqtest::LanguageGuard language;
  yqutSetResourceLanguage(kYqResEnglish);
  EXPECT_EQ(findResText(YqFindText::AreaFirstCorner), u"\nSpecify first corner: ");
  EXPECT_EQ(findResCount(YqFindCount::MatchesFound, 1), u"1 match found");
  EXPECT_EQ(findResObjectLocationTitle(), u"Object Location");
  EXPECT_EQ(findResDialogLocationTitle(), u"位置");
  yqutSetResourceLanguage(kYqResChinese);
  EXPECT_EQ(findResText(YqFindText::AreaFirstCorner), u"\n指定第一个角点: ");
  EXPECT_EQ(findResFormat(YqFindText::MatchCounter, {u"9", u"1", u"9"}), u"找到9个匹配项（1/9）");
  EXPECT_EQ(findResCount(YqFindCount::MatchesFound, 1), u"找到 1 个匹配项");
  EXPECT_EQ(findResObjectLocationTitle(), u"对象位置");
  EXPECT_EQ(findResDialogLocationTitle(), u"位置");
}

TEST_F(ResourceTexts, CountTextsAreASingularAndAPluralForm) {
  ASSERT_GE(std::size(kCounts), 2u);  // -FIND's and -FINDENT's counts
  for (const Count& c : kCounts) {
    EXPECT_EQ(text(kYqResChinese, c.singular), text(kYqResChinese, c.plural)) << c.name;
    const std::string one = text(kYqResEnglish, c.singular).value_or("");
    const std::string many = text(kYqResEnglish, c.plural).value_or("");
    EXPECT_NE(one, many) << c.name;
    EXPECT_NE(one.find("%d"), std::string::npos) << c.name;
    EXPECT_NE(many.find("%d"), std::string::npos) << c.name;
  }
}

// The options between "[" and "]", split at "/"; and a keyword list split at
// blanks.
std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> out(1);
  for (char c : s) {
    if (c == at) out.emplace_back();
    else out.back().push_back(c);
  }
  return out;
}
std::vector<std::string> promptOptions(const std::string& prompt) {
  const size_t open = prompt.find('['), close = prompt.find(']');
  if (open == std::string::npos || close == std::string::npos) return {};
  return split(prompt.substr(open + 1, close - open - 1), '/');
}

TEST_F(ResourceTexts, PromptsShowTheirKeywordListsInBothLanguages) {
  // prompt, keyword list: -FIND's text, scope and switches, -FINDENT's
  // samples, scope and options.
  const std::pair<YqFindText, YqFindText> prompts[] = {
      {YqFindText::FindTextPrompt, YqFindText::FindTextKeywords},
      {YqFindText::FindScopePrompt, YqFindText::FindScopeKeywords},
      {YqFindText::FindSwitchPrompt, YqFindText::FindSwitchKeywords},
      {YqFindText::SamplePrompt, YqFindText::SampleKeywords},
      {YqFindText::FigureScopePrompt, YqFindText::FigureScopeKeywords},
      {YqFindText::FigureOptionPrompt, YqFindText::FigureOptionKeywords}};
  for (int language : {kYqResChinese, kYqResEnglish})
    for (const auto& [prompt, list] : prompts)
      EXPECT_EQ(promptOptions(text(language, prompt).value_or("")),
                split(text(language, list).value_or(""), ' '))
          << static_cast<unsigned>(prompt) << ", language " << language;
}

}  // namespace
