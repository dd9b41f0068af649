#pragma once
// YqEdWildcard: the CAD wildcard patterns of selection filters (entity type,
// layer, block, linetype and layout names), matched case-insensitively.
//
// Pattern syntax (a list of patterns separated by ','; a name matches the
// list when it matches any one of them):
//   *        any sequence of characters, the empty one included
//   ?        any one character
//   #        any one decimal digit
//   @        any one letter
//   .        any one character that is neither a letter nor a digit
//   [abc]    any one of the characters inside; a-z inside is a range
//   [~abc]   any one character not inside
//   ~        as the first character of a pattern: anything the rest of
//            that pattern does not match ("~*PIPE" = not ending in PIPE)
//   `        takes the next character literally ("`," is a comma, "`*" a star)
// Anything else matches itself. ']' right after '[' or '[~' and '-' first or
// last inside brackets are literal. A '~' that does not start a pattern is
// literal.
//
// Case: both sides are compared under simple Unicode case folding, one code
// point to one, so "line" matches "LINE" and "[a-c]" matches "B".
//
// Malformed patterns (an unclosed '[', a '`' at the end, a range whose ends
// are out of order) are refused by compile with a message.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "YqString.h"

class YqEdWildcard {
 public:
  // The compiled pattern list, or nullopt with *error (when given) set.
  static std::optional<YqEdWildcard> compile(YqStringView patterns, YqString* error = nullptr);

  bool matches(YqStringView name) const;

 private:
  struct Token {
    enum Kind : uint8_t { kChar, kAnyOne, kAnySeq, kDigit, kLetter, kOther, kSet };
    Kind kind = kChar;
    bool negated = false;                               // kSet: [~...]
    char32_t ch = 0;                                    // kChar, folded
    std::vector<std::pair<char32_t, char32_t>> ranges;  // kSet, folded, inclusive
  };
  struct Pattern {
    bool negated = false;  // leading '~'
    std::vector<Token> tokens;
  };

  static bool matchPattern(const Pattern& p, const std::u32string& text);
  static bool matchToken(const Token& t, char32_t c);

  std::vector<Pattern> m_patterns;  // never empty
};
