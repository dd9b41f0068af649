/*
 * Checks YqTextMatcher's plain, folded, whole-word, wildcard and regex search against fixed
 * expectations and random input. Each table row is a pair of UTF-8 literals, converted with
 * yq::fromUtf8 and searched with findAll and count. The results are compared as (begin, end) pairs
 * in UTF-16 units of the unfolded text. Separate tests cover surrogate pairs, replaceAll with its
 * count, regex group filling through replaceAll and replacementAt, matchesWhole and regexError. A
 * seeded property test then runs option words 0 to 31 over random strings and requires ordered,
 * disjoint, non-empty spans on code point boundaries that replaceAll and replaceSpans both honour.
 */
#include "YqTextMatcher.h"

#include <gtest/gtest.h>
#include <unicode/utf16.h>

#include <string>
#include <vector>

namespace {

// kCase and kAccent make the search stricter when set, while kWidth and kWildcards loosen it. The
// table therefore uses options 0 to fold case and ignore accents, and kCase | kAccent as the
// exact-match baseline.
constexpr uint32_t kCase = YqTextMatcher::kMatchCase;
constexpr uint32_t kWord = YqTextMatcher::kWholeWord;
constexpr uint32_t kWidth = YqTextMatcher::kWidth;
constexpr uint32_t kAccent = YqTextMatcher::kAccent;
constexpr uint32_t kWild = YqTextMatcher::kWildcards;
constexpr uint32_t kRegex = YqTextMatcher::kRegex;

struct MatchCase {
  const char* name;
  const char* text;   // UTF-8
  const char* find;   // UTF-8
  uint32_t options;
  // Expected occurrences as (begin, end) in UTF-16 units of the original text.
  std::vector<std::pair<uint32_t, uint32_t>> spans;
};

// Lets gtest show a failing row by its name instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const MatchCase& c) { return os << c.name; }

class MatcherTable : public ::testing::TestWithParam<MatchCase> {};

TEST_P(MatcherTable, FindsExpectedSpans) {
  const MatchCase& c = GetParam();
  const YqString text = yq::fromUtf8(c.text);
  // count is checked on the same row, so it must equal the number of spans findAll returns,
  // including zero for an empty find or text.
  const std::vector<YqTextSpan> got = YqTextMatcher::findAll(text, yq::fromUtf8(c.find), c.options);
  std::vector<std::pair<uint32_t, uint32_t>> spans;
  // Converts to plain pairs so EXPECT_EQ compares the whole list at once and prints both sides on
  // failure.
  for (const YqTextSpan& s : got) spans.emplace_back(s.begin, s.end);
  EXPECT_EQ(spans, c.spans) << c.name;
  EXPECT_EQ(YqTextMatcher::count(text, yq::fromUtf8(c.find), c.options), static_cast<int>(c.spans.size()));
}

// Spans resume after the previous match, so "aa" in "aaaa" gives {0,2} and {2,4}, not three
// overlapping hits. Folding may change length while spans stay in the original: in "x straße y"
// the match for STRASSE is {2,8}, six units, because ß is one unit standing for ss. The one-unit ẞ
// likewise matches "ss" as {0,1}. With options 0 "İstanbul" matches "istanbul", but adding kAccent
// rejects it. A decomposed cafe plus combining mark is found as {0,5} when accents are ignored, so
// the mark stays inside the span.
const MatchCase kCases[] = {
    // empty and plain
    {"empty_find", "abc", "", 0, {}},
    {"empty_text", "", "a", 0, {}},
    {"plain_nonoverlapping", "aaaa", "aa", kCase | kAccent, {{0, 2}, {2, 4}}},
    {"plain_chinese", "中文查找中文", "中文", kCase | kAccent, {{0, 2}, {4, 6}}},
    // 1: case folding
    {"case_on_exact_only", "Abc abc", "abc", kCase | kAccent, {{4, 7}}},
    {"case_off_ascii", "Abc ABC", "abc", kAccent, {{0, 3}, {4, 7}}},
    {"case_off_greek", "ΣΊΣΥΦΟΣ σίσυφος", "σίσυφοσ", kAccent, {{0, 7}, {8, 15}}},
    {"sharp_s_finds_ss", "STRASSE", "straße", kAccent, {{0, 7}}},
    {"ss_finds_sharp_s_with_original_length", "x straße y", "STRASSE", kAccent, {{2, 8}}},
    {"s_not_inside_sharp_s", "ß", "s", kAccent, {}},
    {"sharp_s_case_on_no_fold", "STRASSE", "straße", kCase | kAccent, {}},
    {"capital_sharp_s", "ẞ", "ss", kAccent, {{0, 1}}},
    {"ligature_fi_folds", "ﬁsh", "FISH", kAccent, {{0, 3}}},
    {"dotless_i_not_I", "ıI", "i", kAccent, {{1, 2}}},
    {"dotless_i_finds_only_itself", "iIı", "ı", kAccent, {{2, 3}}},
    {"dotted_capital_I_accent_off", "İstanbul", "istanbul", 0, {{0, 8}}},
    {"dotted_capital_I_accent_on", "İstanbul", "istanbul", kAccent, {}},
    // the two diameter signs are one, under any option
    {"diameter_sign_finds_shown_diameter", "∅100 ⌀50", "⌀", kCase | kAccent, {{0, 1}, {5, 6}}},
    {"shown_diameter_finds_diameter_sign", "⌀50", "∅5", 0, {{0, 2}}},
    // 2: whole word
    {"word_punctuation", "cat,cat;concat cat", "cat", kCase | kWord | kAccent, {{0, 3}, {4, 7}, {15, 18}}},
    {"word_period_between_letters_joins", "cat.dog cat", "cat", kCase | kWord | kAccent, {{8, 11}}},
    {"word_digits_join", "cat1 1cat cat 12", "cat", kCase | kWord | kAccent, {{10, 13}}},
    {"word_number_decimal", "12.5 12 x12", "12", kCase | kWord | kAccent, {{5, 7}}},
    {"word_cjk_single_char", "中华人民共和国", "人", kCase | kWord | kAccent, {{2, 3}}},
    {"word_cjk_next_to_latin", "ABC中文", "中", kCase | kWord | kAccent, {{3, 4}}},
    {"word_off_inside", "concat", "cat", kCase | kAccent, {{3, 6}}},
    {"word_retry_after_rejection", "cats cat", "cat", kCase | kWord | kAccent, {{5, 8}}},
    // 4: full-width / half-width
    {"width_off", "ＡＢＣ１２３", "ABC123", kCase | kAccent, {}},
    {"width_latin_digits", "ＡＢＣ１２３", "ABC123", kCase | kWidth | kAccent, {{0, 6}}},
    {"width_reverse", "ABC", "ＡＢＣ", kCase | kWidth | kAccent, {{0, 3}}},
    {"width_punctuation", "你好，世界！", "你好,世界!", kCase | kWidth | kAccent, {{0, 6}}},
    {"width_case_off", "ａｂｃ", "ABC", kWidth | kAccent, {{0, 3}}},
    {"width_keeps_other_compat", "ﬁ x²", "fi", kCase | kWidth | kAccent, {}},
    {"width_ideographic_space", "a　b", "a b", kCase | kWidth | kAccent, {{0, 3}}},
    // 8: accent
    {"accent_on_must_match", "café cafe", "cafe", kCase | kAccent, {{5, 9}}},
    {"accent_off_cafe_finds_accented", "café cafe", "cafe", kCase, {{0, 4}, {5, 9}}},
    {"accent_off_accented_finds_plain", "cafe", "café", kCase, {{0, 4}}},
    {"accent_on_canonical_equiv", "cafe\xCC\x81", "café", kCase | kAccent, {{0, 5}}},
    {"accent_on_base_not_in_decomposed", "cafe\xCC\x81", "cafe", kCase | kAccent, {}},
    {"accent_off_decomposed_covers_marks", "cafe\xCC\x81!", "cafe", kCase, {{0, 5}}},
    {"accent_off_lone_mark_find", "e\xCC\x81", "\xCC\x81", kCase, {}},
    {"accent_off_case_off", "CAFÉ", "cafe", 0, {{0, 4}}},
    // 16: wildcards
    {"wild_digit", "A1 B22 C", "@#", kCase | kWild | kAccent, {{0, 2}, {3, 5}}},
    {"wild_letter_cjk", "图1 x", "@#", kCase | kWild | kAccent, {{0, 2}}},
    {"wild_dot_neither", "a-b a1b", "a.b", kCase | kWild | kAccent, {{0, 3}}},
    {"wild_question_cjk", "中国人中华人", "中?人", kCase | kWild | kAccent, {{0, 3}, {3, 6}}},
    {"wild_star_longest", "中ab中cd", "中*", kCase | kWild | kAccent, {{0, 6}}},
    {"wild_star_middle", "a1xb a2b", "a*b", kCase | kWild | kAccent, {{0, 8}}},
    {"wild_star_between_cjk", "第1层 第23层", "第*层", kCase | kWild | kAccent, {{0, 8}}},
    {"wild_set", "cat cot cut", "c[ao]t", kCase | kWild | kAccent, {{0, 3}, {4, 7}}},
    {"wild_not_set", "cat cot cut", "c[~ao]t", kCase | kWild | kAccent, {{8, 11}}},
    {"wild_range", "a1 b7 c9", "[a-b][0-7]", kCase | kWild | kAccent, {{0, 2}, {3, 5}}},
    {"wild_range_case_off", "Q5", "[a-z]#", kWild | kAccent, {{0, 2}}},
    {"wild_escape", "a#b a1b", "a`#b", kCase | kWild | kAccent, {{0, 3}}},
    {"wild_escape_star", "a*b axb", "a`*b", kCase | kWild | kAccent, {{0, 3}}},
    {"wild_unclosed_bracket_literal", "[a", "[a", kCase | kWild | kAccent, {{0, 2}}},
    {"wild_negate_no_match_whole_text", "hello", "~h*z", kCase | kWild | kAccent, {{0, 5}}},
    {"wild_negate_matches_none", "hello", "~h*o", kCase | kWild | kAccent, {}},
    {"wild_negate_is_anchored", "ahelloa", "~hello", kCase | kWild | kAccent, {{0, 7}}},
    {"wild_ignores_whole_word", "concat", "cat", kCase | kWord | kWild | kAccent, {{3, 6}}},
    {"wild_with_case_fold", "STRASSE", "stra?e", kWild | kAccent, {}},
    {"wild_sharp_s_literal", "STRASSE", "straß?", kWild | kAccent, {{0, 7}}},
    {"wild_width_and_accent", "ＣＡＦÉ", "caf?", kWild | kWidth, {{0, 4}}},
    {"wild_star_only_nonempty", "ab", "*", kCase | kWild | kAccent, {{0, 2}}},
    // combinations
    {"case_width_accent_off", "Ｃａｆé", "CAFE", kWidth, {{0, 4}}},
    {"word_case_off_accent_off", "Café, CAFE!", "cafe", kWord, {{0, 4}, {6, 10}}},
    {"word_width", "ＡＢＣ ＡＢＣＤ", "abc", kWord | kWidth | kAccent, {{0, 3}}},
    // 32: regular expressions over the text as it stands
    {"regex_class_and_count", "A-101 B-2 C-33", "[A-Z]-\\d{2,}", kRegex | kCase, {{0, 5}, {10, 14}}},
    {"regex_case_off", "Room ROOM room", "room", kRegex, {{0, 4}, {5, 9}, {10, 14}}},
    {"regex_case_on", "Room ROOM room", "room", kRegex | kCase, {{10, 14}}},
    {"regex_chinese", "一层平面图 二层平面图", "[一二]层", kRegex | kCase, {{0, 2}, {6, 8}}},
    {"regex_empty_matches_skipped", "abc", "x*", kRegex | kCase, {}},
    {"regex_star_nonempty_only", "aab", "a*", kRegex | kCase, {{0, 2}}},
    {"regex_anchors_whole_text", "ab ab", "^ab", kRegex | kCase, {{0, 2}}},
    {"regex_case_off_folds_fully", "STRASSE", "straße", kRegex, {{0, 7}}},
    {"regex_ignores_width_and_accent", "ＣＡＦÉ cafe", "cafe", kRegex | kWidth, {{5, 9}}},
    {"regex_wins_over_wildcards", "a*b", "a.b", kRegex | kWild | kCase, {{0, 3}}},
    {"regex_invalid_finds_nothing", "(a", "(a", kRegex | kCase, {}},
    {"regex_percent_underscore_literal", "50%_off", "%_", kRegex | kCase, {{2, 4}}},
};

// Each row's name becomes its test name, and gtest accepts only unique names of ASCII letters,
// digits and underscores, so every new row must follow that.
INSTANTIATE_TEST_SUITE_P(Options, MatcherTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MatchCase>& i) { return std::string(i.param.name); });

// Each four-byte UTF-8 sequence becomes a surrogate pair, so the text is a at unit 0, a pair at 1
// and 2, b at 3 and a pair at 4 and 5. The ? wildcard must take the whole pair, which gives the
// single span {1,4}.
TEST(YqTextMatcher, SurrogatePairsStayWhole) {
  const YqString text = yq::fromUtf8("a\xF0\x9F\x98\x80" "b\xF0\x9F\x98\x80");
  const auto spans = YqTextMatcher::findAll(text, yq::fromUtf8("?b"), YqTextMatcher::kWildcards);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(spans[0], (YqTextSpan{1, 4}));
}

// kAccent alone folds case but keeps accents, and ß folds to ss, so both "Straße" (6 units) and
// "STRASSE" (7 units) match "strasse". Each is replaced over its own original length, which leaves
// " und " between the two Weg, and n reports 2.
TEST(YqTextMatcher, ReplaceAllUsesOriginalPositions) {
  int n = -1;
  const YqString out = YqTextMatcher::replaceAll(yq::fromUtf8("Straße und STRASSE"), yq::fromUtf8("strasse"),
                                                 u"Weg", YqTextMatcher::kAccent, &n);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(out, u"Weg und Weg");
}

// n is written even when nothing changes: 0 for a find that never occurs and 0 for an empty find,
// which matches nowhere.
TEST(YqTextMatcher, ReplaceAllWithoutMatchKeepsText) {
  int n = -1;
  EXPECT_EQ(YqTextMatcher::replaceAll(u"abc", u"x", u"y", 0, &n), u"abc");
  EXPECT_EQ(n, 0);
  EXPECT_EQ(YqTextMatcher::replaceAll(u"abc", u"", u"y", 0, &n), u"abc");
  EXPECT_EQ(n, 0);
}

// Groups fill the replacement per occurrence; \$ is a dollar; the text
// around each match is kept.
TEST(YqTextMatcher, RegexReplaceFillsGroups) {
  // $n inserts a numbered group, ${name} a named one, a backslash before $ gives a literal dollar,
  // and n counts replaced occurrences. In the first row DWG-2019-001 becomes P001/2019, since $2
  // is 001 and $1 is 2019. The last row never matches, so its $1 is never expanded and the text
  // comes back unchanged with n 0.
  struct Case {
    const char16_t* text;
    const char16_t* find;
    const char16_t* replace;
    const char16_t* want;
    int n;
  } cases[] = {
      {u"DWG-2019-001 DWG-2019-002", u"DWG-(\\d+)-(\\d+)", u"P$2/$1", u"P001/2019 P002/2019", 2},
      {u"一层 二层", u"(.)层", u"第$1层", u"第一层 第二层", 2},
      {u"cost 5", u"(\\d)", u"\\$$1", u"cost $5", 1},
      {u"a-b", u"(?<l>a)-(?<r>b)", u"${r}-${l}", u"b-a", 1},
      {u"xyz", u"q", u"$1", u"xyz", 0},
  };
  for (const Case& c : cases) {
    int n = -1;
    EXPECT_EQ(YqTextMatcher::replaceAll(c.text, c.find, c.replace, YqTextMatcher::kRegex | YqTextMatcher::kMatchCase, &n),
              c.want)
        << yq::toUtf8(c.find);
    EXPECT_EQ(n, c.n);
  }
}

// A match that needs the text around it (look-behind, anchors) is expanded
// as it matched in the whole text.
TEST(YqTextMatcher, RegexReplacementAtSeesItsContext) {
  // The look-behind consumes nothing, so the single span is just the digit at {4,5}. replacementAt
  // evaluates the pattern against the whole text at that span, so (?<=B) sees the B before it and
  // $1 becomes 2.
  const std::u16string text = u"A1 B2";
  const auto spans = YqTextMatcher::findAll(text, u"(?<=B)(\\d)", YqTextMatcher::kRegex);
  ASSERT_EQ(spans.size(), 1u);
  EXPECT_EQ(YqTextMatcher::replacementAt(text, spans[0], u"(?<=B)(\\d)", u"<$1>", YqTextMatcher::kRegex), u"<2>");
  EXPECT_EQ(YqTextMatcher::replacementAt(text, spans[0], u"x", u"<$1>", 0), u"<$1>");  // verbatim without regex
}

// matchesWhole needs the pattern to cover the entire text. "a|ab" succeeds on "ab" because the
// alternative reaching the end counts, while "ab" fails on "abc". Case folds unless kMatchCase is
// set, and it also folds with options 0.
TEST(YqTextMatcher, RegexWholeTextMatch) {
  EXPECT_TRUE(YqTextMatcher::matchesWhole(u"ab", u"a|ab", YqTextMatcher::kRegex));
  EXPECT_FALSE(YqTextMatcher::matchesWhole(u"abc", u"ab", YqTextMatcher::kRegex));
  EXPECT_TRUE(YqTextMatcher::matchesWhole(u"ABC", u"abc", YqTextMatcher::kRegex));
  EXPECT_FALSE(YqTextMatcher::matchesWhole(u"ABC", u"abc", YqTextMatcher::kRegex | YqTextMatcher::kMatchCase));
  EXPECT_TRUE(YqTextMatcher::matchesWhole(u"Abc", u"abc", 0));
}

// regexError returns an empty string when both the pattern and the replacement are usable, and a
// message otherwise. Patterns are checked for syntax, with the empty pattern refused. Replacements
// are checked against the pattern's groups and for dollars that name no group.
TEST(YqTextMatcher, RegexErrorsNameTheFault) {
  EXPECT_EQ(YqTextMatcher::regexError(u"DWG-(\\d+)", u"P$1"), u"");
  EXPECT_EQ(YqTextMatcher::regexError(u"(?<n>a)", u"${n}\\$"), u"");
  for (const char16_t* bad : {u"(ab", u"[a-", u"*a", u"a{2,1}", u""}) EXPECT_NE(YqTextMatcher::regexError(bad), u"") << yq::toUtf8(bad);
  EXPECT_NE(YqTextMatcher::regexError(u"(a)", u"$2"), u"");       // no group 2
  EXPECT_NE(YqTextMatcher::regexError(u"(a)", u"${x}"), u"");     // no group x
  EXPECT_NE(YqTextMatcher::regexError(u"(a)", u"cost $"), u"");   // a dollar alone
}

// ~x* matches a text that does not match x* as a whole. "abc" qualifies, so the whole text is one
// occurrence, replaced by Z with n 1.
TEST(YqTextMatcher, ReplaceNegatedWildcardReplacesWholeText) {
  int n = 0;
  EXPECT_EQ(YqTextMatcher::replaceAll(u"abc", u"~x*", u"Z", YqTextMatcher::kWildcards, &n), u"Z");
  EXPECT_EQ(n, 1);
}

}  // namespace

namespace {

// Every option word on texts and patterns drawn from an alphabet of the
// awkward cases: the spans are non-empty, in order, disjoint, on code point
// boundaries of the text, and replaceAll agrees with them.
TEST(YqTextMatcher, SpansAreOrderedDisjointAndWhole) {
  // Each character targets a folding rule: case pairs, ß, a lone combining accent, a precomposed
  // é, CJK, full-width forms, digits, wildcard and regex metacharacters, dotless and dotted I, and
  // one character outside the BMP stored as a surrogate pair.
  const std::u16string alphabet = u"aAß\u0301é中文ＡＡ1１ .,*?#@[]~`-ıİ\U0001F600";
  uint32_t seed = 12345;
  // A fixed-seed linear congruential generator, so every run draws the same strings and a failing
  // round repeats. Bits 16 to 30 give values 0 to 32767.
  auto next = [&seed] { seed = seed * 1103515245u + 12345u; return (seed >> 16) & 0x7FFF; };
  auto randomString = [&](size_t maxLen) {
    YqString s;
    // Lengths run from 0 to maxLen inclusive, so empty texts and empty finds are both drawn.
    const size_t len = next() % (maxLen + 1);
    for (size_t i = 0; i < len; ++i) {
      size_t k = next() % alphabet.size();
      // Landing on the trail half of the pair steps back to its lead, and a lead always pulls in
      // the following trail, so no string holds a lone surrogate.
      if (U16_IS_TRAIL(alphabet[k])) --k;
      s += alphabet[k];
      if (U16_IS_LEAD(alphabet[k])) s += alphabet[k + 1];
    }
    return s;
  };
  for (int round = 0; round < 3000; ++round) {
    const YqString text = randomString(16);
    const YqString find = randomString(4);
    // round % 32 cycles through every combination of the five bits below 32, never setting the
    // regex bit. Over 3000 rounds each word is used 93 or 94 times.
    const uint32_t options = static_cast<uint32_t>(round % 32);
    const std::vector<YqTextSpan> spans = YqTextMatcher::findAll(text, find, options);
    // pos holds the previous span's end. begin >= pos proves the spans are sorted and disjoint,
    // and begin < end proves none is empty.
    uint32_t pos = 0;
    for (const YqTextSpan& s : spans) {
      ASSERT_LT(s.begin, s.end);
      ASSERT_GE(s.begin, pos);
      ASSERT_LE(s.end, text.size());
      // Neither edge may fall inside a surrogate pair; an end equal to the text size has no unit
      // to check.
      ASSERT_FALSE(U16_IS_TRAIL(text[s.begin]));
      if (s.end < text.size()) {
        ASSERT_FALSE(U16_IS_TRAIL(text[s.end]));
      }
      pos = s.end;
    }
    int n = -1;
    // replaceAll must report one replacement per span and produce the same text as replaceSpans
    // over those spans, so the two paths agree on positions.
    const YqString replaced = YqTextMatcher::replaceAll(text, find, u"|", options, &n);
    ASSERT_EQ(n, static_cast<int>(spans.size()));
    ASSERT_EQ(replaced, YqTextMatcher::replaceSpans(text, spans, u"|"));
  }
}

}  // namespace
