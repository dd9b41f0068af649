#pragma once
// TextQueryOptions: how a text query of the result store compares (exact
// whole text or contains; case-sensitive or not; whole words, wildcards or
// a regular expression) and which layout it is limited to (empty: every
// layout). Callers pass the switches packed in the store query flags: bit
// value 1 case-sensitive, 2 exact, 4 whole word, 8 wildcards, 16 regex (the
// values of FindResultMatch's flags).
#include <cstdint>

#include "YqString.h"

struct TextQueryOptions {
  enum Bit : uint32_t { kCaseSensitive = 1, kExact = 2, kWholeWord = 4, kWildcards = 8, kRegex = 16 };

  bool exact = false;
  bool caseSensitive = false;
  bool wholeWord = false;
  bool wildcards = false;
  bool regex = false;
  YqString layoutName;

  static TextQueryOptions fromBits(uint32_t bits, YqStringView layoutName = {}) {
    TextQueryOptions o;
    o.caseSensitive = bits & kCaseSensitive;
    o.exact = bits & kExact;
    o.wholeWord = bits & kWholeWord;
    o.wildcards = bits & kWildcards;
    o.regex = bits & kRegex;
    o.layoutName.assign(layoutName);
    return o;
  }
  uint32_t bits() const {
    return (caseSensitive ? kCaseSensitive : 0u) | (exact ? kExact : 0u) | (wholeWord ? kWholeWord : 0u) |
           (wildcards ? kWildcards : 0u) | (regex ? kRegex : 0u);
  }
};
