// The plug-in's texts against its resource library: every id the sources
// use with a fallback is in both tables with that fallback as its Chinese
// text, count texts are pairs of forms, and prompts show their keyword
// lists.
#include <cctype>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "YqResourceLibrary.h"
#include "YqString.h"
#include "YqTestPaths.h"

namespace fs = std::filesystem;

namespace {

// A text id the sources use, the fallback they give with it, and where.
struct Use {
  unsigned id;
  std::string fallback;  // UTF-8, escapes resolved
  std::string where;
};

// The C++ literal starting at text[at] (u"..." pieces separated by blanks
// only form one text), escapes resolved; at moves past it.
std::string literal(const std::string& text, size_t& at) {
  std::string out;
  for (;;) {
    if (text.compare(at, 2, "u\"") != 0) return out;
    for (at += 2; at < text.size() && text[at] != '"'; ++at) {
      if (text[at] != '\\') {
        out += text[at];
        continue;
      }
      const char c = text[++at];
      out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    size_t next = ++at;
    while (next < text.size() && isspace(static_cast<unsigned char>(text[next]))) ++next;
    if (text.compare(next, 2, "u\"") != 0) return out;
    at = next;
  }
}

// Every "ID, u"fallback"" and "SINGULAR_ID, PLURAL_ID, u"fallback"" in the
// module's sources; pairs also land in *countPairs.
std::vector<Use> usesInModule(std::vector<std::pair<unsigned, unsigned>>* countPairs) {
  const std::regex use(R"((\d{5,6})\s*,\s*(?:(\d{5,6})\s*,\s*)?u")");
  std::vector<Use> out;
  for (const auto& entry : fs::recursive_directory_iterator(yqtest::sourcePath("module"))) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), use); it != std::sregex_iterator();
         ++it) {
      size_t at = static_cast<size_t>(it->position() + it->length()) - 2;
      const std::string fallback = literal(text, at);
      const std::string where = entry.path().filename().string();
      out.push_back({static_cast<unsigned>(std::stoul((*it)[1])), fallback, where});
      if ((*it)[2].matched) {
        out.push_back({static_cast<unsigned>(std::stoul((*it)[2])), fallback, where});
        countPairs->emplace_back(out[out.size() - 2].id, out.back().id);
      }
    }
  }
  return out;
}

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
  std::optional<std::string> text(int language, unsigned id) const {
    auto it = m_texts[language].find(id);
    if (it == m_texts[language].end()) return std::nullopt;
    return it->second;
  }

  void* m_dl = nullptr;
  std::map<unsigned, std::string> m_texts[2];
};

// A built-in text in English: letters, and nothing beyond ASCII.
bool englishFallback(const std::string& text) {
  bool letters = false;
  for (unsigned char c : text) {
    if (c >= 0x80) return false;
    letters = letters || std::isalpha(c);
  }
  return letters;
}

// Left out of both tables on purpose: the windows give it different
// fallbacks (see texts_zh.inc), in the language of the run.
constexpr unsigned kUntabledId = 26542;

TEST_F(ResourceTexts, EveryIdTheSourcesUseIsInBothTablesWithItsFallbackAsTheChineseText) {
  std::vector<std::pair<unsigned, unsigned>> pairs;
  const std::vector<Use> uses = usesInModule(&pairs);
  ASSERT_GT(uses.size(), 60u);  // the scan finds the module's texts
  for (const Use& u : uses) {
    if (u.id == kUntabledId) {
      EXPECT_FALSE(text(kYqResChinese, u.id) || text(kYqResEnglish, u.id)) << u.where;
      continue;
    }
    if (englishFallback(u.fallback)) {
      // A Chinese session shows its translation.
      const std::optional<std::string> zh = text(kYqResChinese, u.id);
      EXPECT_TRUE(zh && !englishFallback(*zh)) << u.id << " in " << u.where;
    } else {
      EXPECT_EQ(text(kYqResChinese, u.id), u.fallback) << u.id << " in " << u.where;
    }
    EXPECT_TRUE(text(kYqResEnglish, u.id)) << u.id << " in " << u.where;
  }
}

TEST_F(ResourceTexts, CountTextsAreASingularAndAPluralForm) {
  std::vector<std::pair<unsigned, unsigned>> pairs;
  usesInModule(&pairs);
  ASSERT_GE(pairs.size(), 2u);  // -FIND's and -FINDENT's counts
  for (const auto& [singular, plural] : pairs) {
    EXPECT_EQ(text(kYqResChinese, singular), text(kYqResChinese, plural)) << singular;
    const std::string one = text(kYqResEnglish, singular).value_or("");
    const std::string many = text(kYqResEnglish, plural).value_or("");
    EXPECT_NE(one, many) << singular;
    EXPECT_NE(one.find("%d"), std::string::npos) << singular;
    EXPECT_NE(many.find("%d"), std::string::npos) << plural;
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
  // prompt id, keyword list id: -FIND's text, scope and switches,
  // -FINDENT's samples, scope and options.
  const std::pair<unsigned, unsigned> prompts[] = {{70000, 70064}, {70002, 70003}, {70004, 70005},
                                                   {70020, 70067}, {70022, 70023}, {70024, 70025}};
  for (int language : {kYqResChinese, kYqResEnglish})
    for (const auto& [prompt, list] : prompts)
      EXPECT_EQ(promptOptions(text(language, prompt).value_or("")),
                split(text(language, list).value_or(""), ' '))
          << prompt << ", language " << language;
}

}  // namespace
