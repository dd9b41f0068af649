#pragma once
// The persistent handle of a drawing object: unique within its drawing,
// written to and read from files as upper-case hexadecimal text.
#include <cstdint>
#include <string>
#include <string_view>

class YqDbHandle {
 public:
  constexpr YqDbHandle() = default;
  constexpr explicit YqDbHandle(uint64_t v) : m_value(v) {}
  constexpr uint64_t value() const { return m_value; }
  constexpr bool isNull() const { return m_value == 0; }
  // Parses hexadecimal text (1..16 digits, either case); false on anything else.
  static bool fromString(std::string_view hex, YqDbHandle& out);
  std::string toString() const;  // upper case, no leading zeros, "0" for null
  friend constexpr bool operator==(YqDbHandle a, YqDbHandle b) { return a.m_value == b.m_value; }
  friend constexpr bool operator<(YqDbHandle a, YqDbHandle b) { return a.m_value < b.m_value; }

 private:
  uint64_t m_value = 0;
};
