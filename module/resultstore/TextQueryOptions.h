#pragma once
// TextQueryOptions: how a text query of the result store compares (exact
// whole text or contains; case-sensitive or not) and which layout it is
// limited to (empty: every layout). Callers pass the two switches packed in
// the store query flags: bit value 1 case-sensitive, 2 exact.
#include <cstdint>

#include "YqString.h"

struct TextQueryOptions {
  enum Bit : uint32_t { kCaseSensitive = 1, kExact = 2 };

  bool exact = false;
  bool caseSensitive = false;
  YqString layoutName;

  static TextQueryOptions fromBits(uint32_t bits, YqStringView layoutName = {}) {
    TextQueryOptions o;
    o.caseSensitive = bits & kCaseSensitive;
    o.exact = bits & kExact;
    o.layoutName.assign(layoutName);
    return o;
  }
  uint32_t bits() const { return (caseSensitive ? kCaseSensitive : 0u) | (exact ? kExact : 0u); }
};
