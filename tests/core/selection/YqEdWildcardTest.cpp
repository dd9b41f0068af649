// Wildcard pattern lists of selection filters: every special character,
// comma lists, negation, escapes, case folding and malformed patterns.
#include <gtest/gtest.h>

#include <string>

#include "YqEdWildcard.h"

namespace {

// One pattern/name pair and whether the compiled pattern must accept the name; both pointers refer
// to string literals in the Values list below.
struct MatchCase {
  const char16_t* pattern;
  const char16_t* name;
  bool expected;
};

// Converts UTF-16 to UTF-8 so gtest failure messages print readable text.
std::string show(const char16_t* s) { return yq::toUtf8(s); }

// Found by gtest through argument-dependent lookup in this namespace, so a failing case is named
// by its pattern and name instead of raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os) {
  *os << '"' << show(c.pattern) << "\" vs \"" << show(c.name) << '"';
}

class WildcardMatch : public ::testing::TestWithParam<MatchCase> {};

// Every pattern in this suite must compile; ASSERT stops the case before w is dereferenced, and
// the compile error is printed with the failure.
TEST_P(WildcardMatch, MatchesAsCadNamesDo) {
  const MatchCase& c = GetParam();
  YqString error;
  auto w = YqEdWildcard::compile(c.pattern, &error);
  ASSERT_TRUE(w) << show(c.pattern) << ": " << yq::toUtf8(error);
  EXPECT_EQ(w->matches(c.name), c.expected) << show(c.pattern) << " / " << show(c.name);
}

// A star may match nothing, so "A**B" accepts "AB", but "*A*B*" still needs A before B and refuses
// "xxByyAzz". Case folding applies inside sets, so "[~a-c]x" refuses "Bx". A "]" right after "["
// is a member, not the end. "A,,B" accepts the empty name through its empty middle item. Only a
// leading "~" negates: "~~A" negates the pattern "~A", so it refuses "~A" and accepts "A".
// "ARC,~*T" refuses "TEXT" because neither item accepts it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardMatch,
    ::testing::Values(
        // Plain names, case-insensitive.
        MatchCase{u"LINE", u"LINE", true}, MatchCase{u"line", u"LINE", true},
        MatchCase{u"LINE", u"LWPOLYLINE", false}, MatchCase{u"LINE", u"LINES", false},
        MatchCase{u"", u"", true}, MatchCase{u"", u"A", false},
        // Non-ASCII letters fold too; CJK names match themselves.
        MatchCase{u"H\u00c4USER", u"h\u00e4user", true},
        MatchCase{u"\u5899\u4f53", u"\u5899\u4f53", true},
        MatchCase{u"\u5899?", u"\u5899\u4f53", true},
        // * and ?
        MatchCase{u"*", u"", true}, MatchCase{u"*", u"ANYTHING", true},
        MatchCase{u"*LINE", u"LWPOLYLINE", true}, MatchCase{u"*LINE", u"LINE", true},
        MatchCase{u"*LINE", u"LINES", false}, MatchCase{u"W*S", u"WALLS", true},
        MatchCase{u"W*S", u"WALL", false}, MatchCase{u"*A*B*", u"xxAyyBzz", true},
        MatchCase{u"*A*B*", u"xxByyAzz", false}, MatchCase{u"A**B", u"AB", true},
        MatchCase{u"?", u"", false}, MatchCase{u"W?LL", u"WALL", true},
        MatchCase{u"W?LL", u"WLL", false},
        // # digit, @ letter, . other.
        MatchCase{u"L#", u"L7", true}, MatchCase{u"L#", u"LA", false},
        MatchCase{u"@1", u"x1", true}, MatchCase{u"@1", u"51", false},
        MatchCase{u"@", u"\u5899", true},
        MatchCase{u"A.B", u"A-B", true}, MatchCase{u"A.B", u"A B", true},
        MatchCase{u"A.B", u"AxB", false}, MatchCase{u"A.B", u"A5B", false},
        // Sets and ranges.
        MatchCase{u"[TD]*", u"Text", true}, MatchCase{u"[TD]*", u"doors", true},
        MatchCase{u"[TD]*", u"Walls", false}, MatchCase{u"L[0-9]", u"L5", true},
        MatchCase{u"L[0-9]", u"LA", false}, MatchCase{u"[a-c]x", u"Bx", true},
        MatchCase{u"[~a-c]x", u"Bx", false}, MatchCase{u"[~a-c]x", u"dx", true},
        MatchCase{u"[]]", u"]", true}, MatchCase{u"[-a]", u"-", true},
        MatchCase{u"[a-]", u"-", true}, MatchCase{u"[*]", u"*", true},
        MatchCase{u"[*]", u"x", false},
        // Comma lists: any one of them.
        MatchCase{u"CIRCLE,ARC", u"ARC", true}, MatchCase{u"CIRCLE,ARC", u"ELLIPSE", false},
        MatchCase{u"A,,B", u"", true},
        // ~ at the start of a pattern negates that pattern only.
        MatchCase{u"~LINE", u"ARC", true}, MatchCase{u"~LINE", u"LINE", false},
        MatchCase{u"~*LINE*", u"LWPOLYLINE", false}, MatchCase{u"~*LINE*", u"TEXT", true},
        MatchCase{u"ARC,~*T", u"TEXT", false}, MatchCase{u"ARC,~*T", u"LINE", true},
        MatchCase{u"A~B", u"A~B", true}, MatchCase{u"~~A", u"~A", false},
        MatchCase{u"~~A", u"A", true},
        // Backquote: literal.
        MatchCase{u"A`*", u"A*", true}, MatchCase{u"A`*", u"AB", false},
        MatchCase{u"A`,B", u"A,B", true}, MatchCase{u"A`,B", u"A", false},
        MatchCase{u"`#1", u"#1", true}, MatchCase{u"`#1", u"51", false},
        MatchCase{u"[`]]", u"]", true}));

// A pattern that compile must refuse, with the exact reason it must report.
struct BadCase {
  const char16_t* pattern;
  const char16_t* error;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << '"' << show(c.pattern) << '"'; }

class WildcardMalformed : public ::testing::TestWithParam<BadCase> {};

// The reason is compared as UTF-8 so that a mismatch prints readable text.
TEST_P(WildcardMalformed, IsRefusedWithItsReason) {
  const BadCase& c = GetParam();
  YqString error;
  EXPECT_FALSE(YqEdWildcard::compile(c.pattern, &error));
  EXPECT_EQ(yq::toUtf8(error), yq::toUtf8(c.error));
}

// A reason quotes only the offending piece: for "A[bc" the text from the bracket on, "[bc"; for
// "X,[9-0]" the range inside the second item. "[]" stays unclosed because a "]" right after "[" is
// a member, so the set never ends.
INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardMalformed,
    ::testing::Values(BadCase{u"A[bc", u"unclosed \"[\" in \"[bc\""},
                      BadCase{u"[~", u"unclosed \"[\" in \"[~\""},
                      BadCase{u"[]", u"unclosed \"[\" in \"[]\""},
                      BadCase{u"AB`", u"\"`\" at the end of the pattern"},
                      BadCase{u"[z-a]", u"range \"z-a\" is out of order"},
                      BadCase{u"X,[9-0]", u"range \"9-0\" is out of order"}));

// Compile still refuses a malformed pattern when the caller gives no place for the reason.
TEST(Wildcard, CompileWithoutErrorSlotStillRefuses) {
  EXPECT_FALSE(YqEdWildcard::compile(u"[", nullptr));
}

}  // namespace
