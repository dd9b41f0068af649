#pragma once
// A half-open range [begin, end) of UTF-16 code units in a raw text string,
// as the text parsers report where a token or a displayed character came
// from.
#include <cstdint>

struct YqTextSpan {
  uint32_t begin = 0;
  uint32_t end = 0;

  constexpr uint32_t length() const { return end - begin; }
  constexpr bool contains(uint32_t i) const { return begin <= i && i < end; }
  friend constexpr bool operator==(const YqTextSpan&, const YqTextSpan&) = default;
};
