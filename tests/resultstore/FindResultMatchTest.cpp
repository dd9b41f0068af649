// FindResultMatch: the store's comparison is the match service's, with and
// without its shortcut for plain texts, in C++ and in SQL.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "FindResultMatch.h"
#include "YqTextMatcher.h"

namespace {

// Built once on first call and shared by every test; the texts mix case folds, precomposed and
// decomposed accents, ligatures, full-width forms, CJK punctuation, a character outside the basic
// plane, the LIKE wildcard characters and empty or blank texts.
const std::vector<YqString>& texts() {
  static const std::vector<YqString> t = {
      u"Hello World", u"hello world hello", u"HELLO", u"Straße", u"STRASSE", u"strasse", u"ǅungla",
      u"\u212Aelvin",                   // Kelvin sign, folds to k
      u"kelvin", u"ıi İI",              // dotless i, dotted capital I
      u"café", u"cafe\u0301", u"CAFÉ",  // precomposed, decomposed, upper
      u"ﬁle file", u"ＡＢＣ abc",        // ligature, full-width
      u"中文字，标点（全角）", u"中文字", u"标注 ABC 标注", u"ΣΑΣ σας", u"e\u0301e", u"aaaa",
      u"x\U0001F600y", u"", u"   ", u"50% off", u"a_b", u"\r\n", u"\u2205100 \u2300100"};
  return t;
}

// Every find is tried against every text under both flag values, so a pair such as ss against
// Straße or ß against STRASSE is checked in both case modes.
const std::vector<YqString>& finds() {
  static const std::vector<YqString> f = {
      u"hello", u"HELLO", u"ss", u"SS", u"ß", u"straße", u"k", u"K", u"i", u"I", u"ı", u"é",
      u"e", u"E\u0301", u"fi", u"ﬁ", u"ａ", u"A", u"中文", u"，", u"（全角）", u"abc", u"σ",
      u"Σ", u"aa", u"\U0001F600", u" ", u"%", u"_", u"\r\n", u"标注", u"dž", u"Ǆ", u"\u2300", u"\u2205"};
  return f;
}

// The shortcut for plain texts gives exactly the service's answers: counts
// and where the occurrences lie.
TEST(FindResultMatchTest, CountsAgreeWithTheMatchService) {
  // The exact cases below show what flag 1 changes: ABC no longer equals abc and Straße no longer
  // equals STRASSE, yet decomposed and precomposed é still compare equal.
  for (uint32_t flags : {0u, 1u}) {
    for (const YqString& f : finds()) {
      const FindResultMatch match(f, flags);
      for (const YqString& t : texts()) {
        // The match service's own count is the reference, with matcherOptions turning the flags
        // into its options, so any shortcut inside FindResultMatch has to agree with it on every
        // pair.
        const int service = YqTextMatcher::count(t, f, FindResultMatch::matcherOptions(flags));
        EXPECT_EQ(match.count(t), service) << yq::toUtf8(t) << " / " << yq::toUtf8(f) << " flags " << flags;
        // Spans are compared as whole vectors, so each occurrence's offset, length and order must
        // agree, not only how many there are.
        EXPECT_EQ(match.spans(t), YqTextMatcher::findAll(t, f, FindResultMatch::matcherOptions(flags)))
            << yq::toUtf8(t) << " / " << yq::toUtf8(f) << " flags " << flags;
        // The UTF-8 entry point answers only yes or no, and that must equal whether the service
        // counted at least one occurrence.
        EXPECT_EQ(match.matchesUtf8(yq::toUtf8(t)), service > 0) << yq::toUtf8(t) << " / " << yq::toUtf8(f);
      }
    }
  }
}

// One parameter row: the whole of text is compared with find under flags, and equal is the
// expected answer.
struct ExactCase {
  const char16_t* text;
  const char16_t* find;
  uint32_t flags;
  bool equal;
};

class ExactMatchTest : public ::testing::TestWithParam<ExactCase> {};

TEST_P(ExactMatchTest, WholeTextEqualsAfterFolding) {
  const ExactCase& c = GetParam();
  // kExact is added to the case's own flags, so the case flag still decides folding while the
  // whole text, not a substring, has to match.
  const FindResultMatch match(c.find, c.flags | FindResultMatch::kExact);
  EXPECT_EQ(match.matches(c.text), c.equal);
  EXPECT_EQ(match.matchesUtf8(yq::toUtf8(c.text)), c.equal);
  // A whole-text match counts as exactly one occurrence.
  EXPECT_EQ(match.count(c.text), c.equal ? 1 : 0);
  const YqStringView text(c.text);
  // The one expected span starts at 0 and covers the text's full size as the view counts it.
  const std::vector<YqTextSpan> whole = {{0, static_cast<uint32_t>(text.size())}};
  EXPECT_EQ(match.spans(c.text), c.equal ? whole : std::vector<YqTextSpan>{});
}

// An empty find matches nothing, not even an empty text, and the Kelvin sign equals k only while
// flag 1 is clear.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExactMatchTest,
    ::testing::Values(ExactCase{u"abc", u"abc", 0, true}, ExactCase{u"ABC", u"abc", 0, true},
                      ExactCase{u"ABC", u"abc", 1, false}, ExactCase{u"abcd", u"abc", 0, false},
                      ExactCase{u"xabc", u"abc", 0, false}, ExactCase{u"Straße", u"STRASSE", 0, true},
                      ExactCase{u"Straße", u"STRASSE", 1, false}, ExactCase{u"cafe\u0301", u"café", 1, true},
                      ExactCase{u"中文", u"中文", 1, true}, ExactCase{u"中文字", u"中文", 0, false},
                      ExactCase{u"a", u"", 0, false}, ExactCase{u"", u"", 0, false},
                      ExactCase{u"\u212A", u"k", 0, true}, ExactCase{u"\u212A", u"k", 1, false}));

// In SQL the function answers 1 for a match, 0 otherwise (and for NULL).
TEST(FindResultMatchTest, SqlFunctionMatchesRows) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // The function has to be registered on this connection before any statement naming yqfind_match
  // is prepared, or preparing fails.
  ASSERT_TRUE(FindResultMatch::registerFunction(db));
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE t(x TEXT); INSERT INTO t VALUES ('Straße'), ('STRASSE'), "
                             "('50% off'), ('500'), (NULL), ('a_b'), ('axb');",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Each call prepares, binds, steps once for the single COUNT row and then finalizes, so no
  // statement is still open when the connection closes.
  auto count = [&](const std::string& find, int flags) {
    sqlite3_stmt* st = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM t WHERE yqfind_match(x, ?1, ?2);", -1, &st, nullptr),
              SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the bytes.
    sqlite3_bind_text(st, 1, find.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, flags);
    sqlite3_step(st);
    const int n = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return n;
  };
  // Flag 0 folds ß to ss, so Straße and STRASSE both match; with flag 1 only STRASSE does.
  EXPECT_EQ(count("strasse", 0), 2);
  EXPECT_EQ(count("STRASSE", 1), 1);
  // Percent and underscore are literal here: 0% finds 50% off but not 500, and _ finds a_b but not
  // axb.
  EXPECT_EQ(count("0%", 0), 1);
  EXPECT_EQ(count("_", 0), 1);
  EXPECT_EQ(count("a_b", 2), 1);
  // An empty find matches no row, the NULL row included.
  EXPECT_EQ(count("", 0), 0);
  sqlite3_close(db);
}

}  // namespace
