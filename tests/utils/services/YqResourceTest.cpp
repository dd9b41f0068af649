/*
 * Tests the resource-string loader: yqutLoadResourceLibrary opens a shared library that exports a
 * string table, LoadStringW copies the text for an id in the current language into a caller
 * buffer, and yqutSetResourceLanguage picks Chinese or English. Fixtures load either the real
 * library or a small test library in SetUp and free it in TearDown, each holding a LanguageGuard
 * for the whole test. Other cases cover truncation, absent ids, bad handles and files, repeated
 * loads, English falling back to Chinese, the exported table read directly through dlopen, and
 * choosing a language from locale variables.
 */
#include "YqResource.h"
#include "YqLanguageGuard.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "YqResourceLibrary.h"
#include "YqString.h"
#include "YqTestPaths.h"

namespace {

// A library this suite builds or loads, by its path in the build folder.
std::string lib(const char* rel) { return yqtest::buildPath(rel).string(); }

constexpr int kBufferChars = 1000;  // what the plug-in passes

using yqtest::LanguageGuard;

// Prefills with '#' so the check at index n proves LoadStringW wrote its own terminator; a
// nonpositive bufferMax still gets a one-element vector so data() is valid while the bad size is
// passed through. A result of 0 or less returns an empty string, so absent ids and empty texts
// look the same here.
YqString load(YqResHandle h, unsigned id, int bufferMax = kBufferChars) {
  std::vector<char16_t> buffer(static_cast<size_t>(bufferMax > 0 ? bufferMax : 1), u'#');
  const int n = LoadStringW(h, id, buffer.data(), bufferMax);
  if (n <= 0) return YqString();
  EXPECT_EQ(buffer[static_cast<size_t>(n)], u'\0');
  return YqString(buffer.data(), static_cast<size_t>(n));
}

class RealResourceLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    // If this assertion fails the handle stays null, and TearDown frees null, which the loader
    // ignores.
    m_handle = yqutLoadResourceLibrary(lib(YQ_RESLIB_PATH));
    ASSERT_NE(m_handle, nullptr) << lib(YQ_RESLIB_PATH);
  }
  void TearDown() override { yqutFreeResourceLibrary(m_handle); }

  LanguageGuard m_language;
  YqResHandle m_handle = nullptr;
};

struct KnownText {
  unsigned id;
  const char16_t* chinese;
  const char16_t* english;
  friend void PrintTo(const KnownText& t, std::ostream* os) { *os << "id " << t.id; }
};

class RealResourceText : public RealResourceLibrary,
                         public ::testing::WithParamInterface<KnownText> {};

TEST_P(RealResourceText, InBothLanguages) {
  yqutSetResourceLanguage(kYqResChinese);
  EXPECT_EQ(load(m_handle, GetParam().id), GetParam().chinese);
  yqutSetResourceLanguage(kYqResEnglish);
  EXPECT_EQ(load(m_handle, GetParam().id), GetParam().english);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RealResourceText,
    ::testing::Values(
        KnownText{60332, u"文字查找", u"Text Find"},
        KnownText{61070, u"图形统计", u"Figure Statistics"},
        KnownText{26530, u"模型", u"Model"},
        KnownText{48085, u"系统已完成对图形的搜索\n", u"The search of the drawing is complete.\n"},
        KnownText{60335, u"找到%d个匹配项（%d/%d）", u"%d matches found (%d/%d)"},
        KnownText{26517, u"在下列外部参照中找到文字:  %s 。",
                  u"Text was found in the following external reference: %s."},
        KnownText{61087, u"图形统计名称不能包含如下特殊名称:\\<>/\":;?*|,=`",
                  u"The statistics name must not contain any of these characters:\\<>/\":;?*|,=`"},
        KnownText{61108, u"\n指定起点: ", u"\nSpecify start point: "},
        KnownText{61090, u"\n指定第一个角点: ", u"\nSpecify first corner: "},
        KnownText{490394, u"\n\n%d 个外部参照中的对象已被忽略",
                  u"\n\n%d objects in external references were ignored"}));

// The text holds three runs of 56 blanks that must come back unchanged, so the whole string is
// compared.
TEST_F(RealResourceLibrary, TooltipKeepsItsBlankRuns) {
  yqutSetResourceLanguage(kYqResChinese);
  const YqString blanks(56, u' ');
  const YqString expected = u"查找在“查找”中输入的文字。如果没有在“查找”中输入文" + blanks +
                            u"字，则此选项不可用。找到的文字将被缩放到或显示在“列出结" + blanks +
                            u"果”表格中。一旦找到第一个匹配的文本，“查找”选项变" + blanks +
                            u"为“下一个”。用“下一个”可以查找下一个匹配的文本。";
  EXPECT_EQ(load(m_handle, 26540), expected);
}

TEST_F(RealResourceLibrary, AbsentIdGivesZero) {
  // Covers 0 and the largest unsigned value; each absent id returns 0 and still writes a
  // terminator at buffer[0].
  for (unsigned id : {0u, 1u, 26542u, 60400u, 99999u, 4294967295u}) {
    char16_t buffer[8] = u"#######";
    EXPECT_EQ(LoadStringW(m_handle, id, buffer, 8), 0) << id;
    EXPECT_EQ(buffer[0], u'\0') << id;
  }
}

struct CutCase {
  int bufferMax;
  int expected;
  const char16_t* text;
};

class RealResourceCut : public RealResourceLibrary,
                        public ::testing::WithParamInterface<CutCase> {};

// Text 60332 has 4 characters; a bufferMax of N gives min(4, N-1) characters plus a terminator,
// e.g. N = 4 gives 3 characters and '\0' at index 3, and nothing from index N onward may change.
TEST_P(RealResourceCut, TruncatesToBufferMaxLessOne) {
  yqutSetResourceLanguage(kYqResChinese);
  std::vector<char16_t> buffer(8, u'#');
  EXPECT_EQ(LoadStringW(m_handle, 60332, buffer.data(), GetParam().bufferMax), GetParam().expected);
  EXPECT_EQ(YqString(buffer.data()), GetParam().text);
  for (size_t i = static_cast<size_t>(GetParam().bufferMax); i < buffer.size(); ++i)
    EXPECT_EQ(buffer[i], u'#') << "wrote past bufferMax at " << i;
}

INSTANTIATE_TEST_SUITE_P(Cases, RealResourceCut,
                         ::testing::Values(CutCase{1, 0, u""}, CutCase{2, 1, u"文"},
                                           CutCase{4, 3, u"文字查"}, CutCase{5, 4, u"文字查找"},
                                           CutCase{8, 4, u"文字查找"}));

TEST_F(RealResourceLibrary, UnusableBufferGivesZero) {
  char16_t buffer[4] = u"###";
  // A null buffer, size 0 and a negative size all return 0 and write nothing.
  EXPECT_EQ(LoadStringW(m_handle, 60332, nullptr, 100), 0);
  EXPECT_EQ(LoadStringW(m_handle, 60332, buffer, 0), 0);
  EXPECT_EQ(LoadStringW(m_handle, 60332, buffer, -5), 0);
  EXPECT_EQ(buffer[0], u'#');  // nothing written without room
}

TEST_F(RealResourceLibrary, LoadingTwiceNeedsTwoFrees) {
  // Loading the same path again returns the same handle; after freeing it once the fixture's own
  // load still keeps the library usable, and TearDown drops the last reference.
  YqResHandle second = yqutLoadResourceLibrary(lib(YQ_RESLIB_PATH));
  ASSERT_EQ(second, m_handle);
  yqutFreeResourceLibrary(second);
  EXPECT_FALSE(load(m_handle, 60332).empty());
}

TEST(YqResource, HandlesThatAreNotLoadedLibrariesGiveZero) {
  char16_t buffer[16];
  int local = 0;
  EXPECT_EQ(LoadStringW(nullptr, 60332, buffer, 16), 0);
  // A stack address is not a loaded library, so it must be rejected rather than read.
  EXPECT_EQ(LoadStringW(&local, 60332, buffer, 16), 0);

  YqResHandle h = yqutLoadResourceLibrary(lib(YQ_RESLIB_PATH));
  ASSERT_NE(h, nullptr);
  yqutFreeResourceLibrary(h);
  EXPECT_EQ(LoadStringW(h, 60332, buffer, 16), 0);  // freed
  // Freeing a handle that is already freed, a foreign pointer or null must have no effect.
  yqutFreeResourceLibrary(h);                       // a second free is ignored
  yqutFreeResourceLibrary(&local);
  yqutFreeResourceLibrary(nullptr);
}

TEST(YqResource, FilesThatAreNotResourceLibrariesAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString textFile = dir.filePath(QStringLiteral("yqfindres.so"));
  {
    QFile f(textFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a shared object\n");
  }
  // One path for each way a file can fail to be a resource library: empty, missing, plain text
  // named like a library, a directory, no table function, and an unsorted table.
  const std::string paths[] = {
      std::string(),
      dir.filePath(QStringLiteral("missing.so")).toStdString(),
      textFile.toStdString(),
      dir.path().toStdString(),
      lib(YQ_NONRES_LIB_PATH),    // a shared object without the table function
      lib(YQ_RES_UNSORTED_PATH),  // a table whose ids are out of order
  };
  for (const std::string& path : paths) EXPECT_EQ(yqutLoadResourceLibrary(path), nullptr) << path;
}

class TestResourceLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    m_handle = yqutLoadResourceLibrary(lib(YQ_RES_TESTLIB_PATH));
    ASSERT_NE(m_handle, nullptr);
  }
  void TearDown() override { yqutFreeResourceLibrary(m_handle); }

  LanguageGuard m_language;
  YqResHandle m_handle = nullptr;
};

// The test library's English table has only id 1, so id 2 comes from Chinese and id 3, in neither
// table, gives empty text.
TEST_F(TestResourceLibrary, EnglishFallsBackToChinese) {
  yqutSetResourceLanguage(kYqResEnglish);
  EXPECT_EQ(load(m_handle, 1), u"one");
  EXPECT_EQ(load(m_handle, 2), u"二");
  EXPECT_EQ(load(m_handle, 3), u"");
}

// The 1200-character text into a 1000-character buffer yields 999 characters plus '\0'; since
// character i is 'a' + i % 26, index 998 is 'a' + 10. With a 1300-character buffer all 1200 fit.
TEST_F(TestResourceLibrary, LongTextIsCutToTheBuffer) {
  std::vector<char16_t> buffer(kBufferChars, u'#');
  ASSERT_EQ(LoadStringW(m_handle, 7, buffer.data(), kBufferChars), kBufferChars - 1);
  EXPECT_EQ(buffer[kBufferChars - 1], u'\0');
  EXPECT_EQ(buffer[0], u'a');
  EXPECT_EQ(buffer[998], static_cast<char16_t>(u'a' + 998 % 26));
  std::vector<char16_t> large(1300, u'#');
  EXPECT_EQ(LoadStringW(m_handle, 7, large.data(), 1300), 1200);
}

// Id 9 exists with length zero, yet the result matches an absent id: 0 returned and a terminator
// written.
TEST_F(TestResourceLibrary, EmptyTextGivesZero) {
  char16_t buffer[4] = u"###";
  EXPECT_EQ(LoadStringW(m_handle, 9, buffer, 4), 0);
  EXPECT_EQ(buffer[0], u'\0');
}

// The tables of the real library, read as the host reads them.
class RealResourceTables : public ::testing::Test {
 protected:
  void SetUp() override {
    m_dl = dlopen(lib(YQ_RESLIB_PATH).c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_dl, nullptr) << dlerror();
    m_fn = reinterpret_cast<YqResStringTableFn>(dlsym(m_dl, YQ_RES_STRING_TABLE_SYMBOL));
    ASSERT_NE(m_fn, nullptr);
  }
  void TearDown() override {
    if (m_dl != nullptr) dlclose(m_dl);
  }
  // Collects the ids of one language's table, flagging any entry of zero length; a null table
  // gives an empty set.
  std::set<unsigned> ids(int language) {
    size_t count = 0;
    const YqResStringEntry* table = m_fn(language, &count);
    std::set<unsigned> out;
    for (size_t i = 0; table != nullptr && i < count; ++i) {
      EXPECT_GT(table[i].length, 0u) << table[i].id;
      out.insert(table[i].id);
    }
    return out;
  }

  void* m_dl = nullptr;
  YqResStringTableFn m_fn = nullptr;
};

TEST_F(RealResourceTables, EveryEnglishIdHasAChineseText) {
  const std::set<unsigned> chinese = ids(kYqResChinese);
  ASSERT_FALSE(chinese.empty());
  for (unsigned id : ids(kYqResEnglish)) EXPECT_TRUE(chinese.count(id)) << id;
}

TEST_F(RealResourceTables, EveryChineseTextIsTranslated) {
  const std::set<unsigned> english = ids(kYqResEnglish);
  for (unsigned id : ids(kYqResChinese)) EXPECT_TRUE(english.count(id)) << id;
}

TEST_F(RealResourceTables, UnknownLanguageHasNoTable) {
  size_t count = 99;
  // An unknown language yields a null table and sets count to 0, overwriting the 99 sentinel.
  EXPECT_EQ(m_fn(2, &count), nullptr);
  EXPECT_EQ(count, 0u);
  EXPECT_EQ(m_fn(-1, &count), nullptr);
}

TEST(YqResourceLanguage, SetAcceptsOnlyKnownLanguages) {
  LanguageGuard guard;
  yqutSetResourceLanguage(kYqResEnglish);
  EXPECT_EQ(yqutResourceLanguage(), kYqResEnglish);
  // Values other than the two known languages are ignored, so English stays selected.
  yqutSetResourceLanguage(7);
  yqutSetResourceLanguage(-1);
  EXPECT_EQ(yqutResourceLanguage(), kYqResEnglish);
  yqutSetResourceLanguage(kYqResChinese);
  EXPECT_EQ(yqutResourceLanguage(), kYqResChinese);
}

struct LocaleCase {
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  int expected;
  friend void PrintTo(const LocaleCase& c, std::ostream* os) {
    *os << (c.lcAll ? c.lcAll : "(unset)") << ", " << (c.lcMessages ? c.lcMessages : "(unset)")
        << ", " << (c.lang ? c.lang : "(unset)");
  }
};

class ResourceLocale : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(ResourceLocale, ChoosesTheLanguage) {
  const LocaleCase& c = GetParam();
  EXPECT_EQ(yqutResourceLanguageForLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

// In these cases the first nonempty value among LC_ALL, LC_MESSAGES and LANG decides: a value
// beginning with "en" gives English, while "C", "zh", "de" or nothing at all gives Chinese, e.g.
// LC_ALL "C" overrides LANG "en_US".
INSTANTIATE_TEST_SUITE_P(
    Cases, ResourceLocale,
    ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, kYqResChinese},
                      LocaleCase{"", "", "", kYqResChinese},
                      LocaleCase{nullptr, nullptr, "en_US.UTF-8", kYqResEnglish},
                      LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", kYqResChinese},
                      LocaleCase{nullptr, "en_GB", "zh_CN.UTF-8", kYqResEnglish},
                      LocaleCase{"", "en", "zh_CN", kYqResEnglish},
                      LocaleCase{"zh_TW", "en_US", "en_US", kYqResChinese},
                      LocaleCase{"C", nullptr, "en_US", kYqResChinese},
                      LocaleCase{"en_AU", "zh_CN", "zh_CN", kYqResEnglish},
                      LocaleCase{nullptr, nullptr, "de_DE", kYqResChinese}));

}  // namespace
