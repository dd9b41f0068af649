/*
 * Checks how SearchOptions turns its switches into the matcher's option word and into query flags.
 * It also checks that the text-kind switches decide whether a search may run at all, and that the
 * registry table names every field exactly once. The parameterized cases start from the dialog
 * defaults, changed by a small setter.
 */
#include <gtest/gtest.h>

#include <string>

#include "YqTextMatcher.h"
#include "SearchOptions.h"

namespace {

struct WordCase {
  const char* name;
  SearchOptions options;
  uint32_t word;
  uint32_t queryFlags;
};

// A captureless lambda converts to this function pointer, so each case can build its options
// inline.
SearchOptions with(void (*set)(SearchOptions&)) {
  SearchOptions o = SearchOptions::dialogDefaults();
  set(o);
  return o;
}

class OptionWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(OptionWord, BecomesTheMatchWordAndTheQueryFlags) {
  EXPECT_EQ(GetParam().options.matchOptionWord(), GetParam().word);
  EXPECT_EQ(GetParam().options.queryFlags(), GetParam().queryFlags);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionWord,
    ::testing::Values(
        WordCase{"dialog_defaults", SearchOptions::dialogDefaults(), 8, 0},
        WordCase{"palette_nothing_checked", SearchOptions::forPalette(false, false), 8, 0},
        WordCase{"palette_both_checked", SearchOptions::forPalette(true, true), 8 | 1 | 2, 1 | 2},
        WordCase{"palette_match_case", SearchOptions::forPalette(false, true), 8 | 1, 1},
        WordCase{"every_matching_switch",
                 with([](SearchOptions& o) {
                   o.matchCase = o.wholeWord = o.wildcards = o.accent = o.fullHalfForm = 1;
                 }),
                 31, 3},
        WordCase{"accent_off_width_on",
                 with([](SearchOptions& o) { o.accent = 0; o.fullHalfForm = 1; }), 4, 0},
        // Non-zero means on, whatever the value.
        WordCase{"any_non_zero_is_on", with([](SearchOptions& o) { o.wildcards = -7; }), 8 | 16, 0},
        // Text-kind and scope switches never reach the option word.
        WordCase{"kinds_do_not_count",
                 with([](SearchOptions& o) {
                   o.blockAttr = o.dimText = o.searchXref = o.searchBlock = o.ignoreHidden = 0;
                 }),
                 8, 0}),
    [](const ::testing::TestParamInfo<WordCase>& info) { return std::string(info.param.name); });

TEST(SearchOptions, BitsAreTheMatcherOptions) {
  // Accent is cleared so that the word holds only the single bit under test, compared against the
  // matcher's named constant.
  SearchOptions o;
  o.accent = 0;
  o.matchCase = 1;
  EXPECT_EQ(o.matchOptionWord(), uint32_t(YqTextMatcher::kMatchCase));
  o.matchCase = 0;
  o.fullHalfForm = 1;
  EXPECT_EQ(o.matchOptionWord(), uint32_t(YqTextMatcher::kWidth));
}

TEST(SearchOptions, RefusesToSearchOnlyWhenEveryTextKindIsOff) {
  SearchOptions o;
  EXPECT_TRUE(o.anyTextKind());
  // With these five off, the search still runs: anyTextKind turns false only once linkURL is off
  // too.
  o.blockAttr = o.dimText = o.text = o.tableText = o.linkDesc = 0;
  EXPECT_TRUE(o.anyTextKind());  // hyperlink addresses alone
  o.linkURL = 0;
  EXPECT_FALSE(o.anyTextKind());
}

TEST(SearchOptions, RegistryTableNamesEverySwitchOnceWithItsDefault) {
  const SearchOptions defaults = SearchOptions::dialogDefaults();
  // Marks each switch through the table: every one exactly once.
  SearchOptions marks;
  // All switches start at 0 through the table, and each visit then writes 1, so a field named
  // twice would read 1 on its second visit.
  for (const auto& v : SearchOptions::registryValues()) marks.*(v.field) = 0;
  for (const auto& v : SearchOptions::registryValues()) {
    EXPECT_EQ(defaults.*(v.field), v.dialogDefault);
    EXPECT_EQ(marks.*(v.field), 0) << "named twice";
    marks.*(v.field) = 1;
  }
  // Fourteen distinct switches of a record that has fourteen.
  static_assert(sizeof(SearchOptions) == 14 * sizeof(int32_t));
  EXPECT_EQ(SearchOptions::registryValues().size(), 14u);
  // The order the dialog writes them starts with the matching switches.
  EXPECT_EQ(std::u16string(SearchOptions::registryValues().front().name), u"WholeWord");
  EXPECT_EQ(std::u16string(SearchOptions::registryValues().back().name), u"LinkURL");
}

}  // namespace
