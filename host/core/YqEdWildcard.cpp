/*
 * Compiles a comma-separated list of CAD wildcard patterns into token lists and matches names
 * against them, case-folding both sides. compile turns the UTF-16 text into code points, splits it
 * at unescaped commas and turns each character, escape or bracket set into a Token. matches folds
 * the name once and tries each Pattern in turn. matchPattern walks the tokens with a single star
 * backtrack point and calls matchToken for every token except a star.
 */
#include "YqEdWildcard.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <cstdint>

namespace {

// Simple case folding, one code point to one. Patterns and names are both folded through this, so
// kChar and set ranges compare in folded form.
char32_t fold(char32_t c) {
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

// The code points of s (unpaired surrogates stay as they are).
std::u32string codePoints(YqStringView s) {
  std::u32string out;
  out.reserve(s.size());
  const auto length = static_cast<int32_t>(s.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U16_NEXT(s.data(), i, length, c);
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

// Turns code points back into UTF-16 inside double quotes for error messages; code points above
// 0xFFFF are written as surrogate pairs.
YqString quoted(const std::u32string& cps) {
  YqString out = u"\"";
  for (char32_t c : cps) {
    if (c > 0xFFFF) {
      out.push_back(static_cast<char16_t>(U16_LEAD(c)));
      out.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  out.push_back(u'"');
  return out;
}

}  // namespace

std::optional<YqEdWildcard> YqEdWildcard::compile(YqStringView patterns, YqString* error) {
  const std::u32string src = codePoints(patterns);
  auto fail = [&](YqString message) -> std::optional<YqEdWildcard> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  YqEdWildcard result;
  Pattern current;
  const size_t n = src.size();
  // The loop runs to i == n so that the last pattern is always pushed. "" gives one empty pattern,
  // which matches only the empty name, and "a," gives "a" plus an empty pattern. This keeps
  // m_patterns non-empty.
  for (size_t i = 0; i <= n; ++i) {
    if (i == n || src[i] == U',') {
      result.m_patterns.push_back(std::move(current));
      current = Pattern();
      continue;
    }
    char32_t c = src[i];
    Token t;
    switch (c) {
      case U'*':
        // Runs of stars match what one star matches.
        if (!current.tokens.empty() && current.tokens.back().kind == Token::kAnySeq) continue;
        t.kind = Token::kAnySeq;
        break;
      case U'?': t.kind = Token::kAnyOne; break;
      case U'#': t.kind = Token::kDigit; break;
      case U'@': t.kind = Token::kLetter; break;
      case U'.': t.kind = Token::kOther; break;
      case U'~':
        // '~' negates only when it comes first in a pattern. In "~~x" the second '~' becomes a
        // literal token.
        if (current.tokens.empty() && !current.negated) {
          current.negated = true;
          continue;
        }
        t.ch = c;
        break;
      case U'`':
        if (i + 1 == n) return fail(u"\"`\" at the end of the pattern");
        // The escaped character is folded and stays a kChar, so "`*" matches a star only.
        t.ch = fold(src[++i]);
        break;
      case U'[': {
        const size_t open = i;
        t.kind = Token::kSet;
        ++i;
        if (i < n && src[i] == U'~') {
          t.negated = true;
          ++i;
        }
        // first is the position after the optional '~', so a ']' there is taken as a member and
        // does not close the set.
        const size_t first = i;
        bool closed = false;
        while (i < n) {
          char32_t lo = src[i];
          if (lo == U']' && i != first) {
            closed = true;
            break;
          }
          if (lo == U'`') {
            if (++i == n) break;
            lo = src[i];
          }
          char32_t hi = lo;
          // A '-' forms a range only when something other than ']' follows it. "[a-]" therefore
          // holds 'a' and '-', and in "[-a]" the first '-' is literal.
          if (i + 2 < n && src[i + 1] == U'-' && src[i + 2] != U']') {
            i += 2;
            hi = src[i];
            if (hi == U'`') {
              if (++i == n) break;
              hi = src[i];
            }
            // The ends are compared after folding: "[a-C]" is accepted as a to c, while "[Z-a]" is
            // refused because 'z' comes after 'a'.
            if (fold(lo) > fold(hi))
              return fail(u"range " + quoted(std::u32string{lo, U'-', hi}) + u" is out of order");
          }
          t.ranges.emplace_back(fold(lo), fold(hi));
          ++i;
        }
        if (!closed) return fail(u"unclosed \"[\" in " + quoted(src.substr(open)));
        break;
      }
      default: t.ch = fold(c); break;
    }
    current.tokens.push_back(std::move(t));
  }
  return result;
}

// Each pattern's result is flipped when the pattern is negated. For example "~*PIPE" against
// "WATERPIPE" matches, is flipped to false, and so the name fails that pattern.
bool YqEdWildcard::matches(YqStringView name) const {
  std::u32string text = codePoints(name);
  for (char32_t& c : text) c = fold(c);
  for (const Pattern& p : m_patterns)
    if (matchPattern(p, text) != p.negated) return true;
  return false;
}

// c is already folded; digit, letter and alphanumeric tests use ICU character properties, so they
// are not limited to ASCII.
bool YqEdWildcard::matchToken(const Token& t, char32_t c) {
  const auto uc = static_cast<UChar32>(c);
  switch (t.kind) {
    case Token::kChar: return c == t.ch;
    case Token::kAnyOne: return true;
    case Token::kDigit: return u_isdigit(uc);
    case Token::kLetter: return u_isalpha(uc);
    case Token::kOther: return !u_isalnum(uc);
    case Token::kSet: {
      bool in = false;
      for (const auto& [lo, hi] : t.ranges) in = in || (lo <= c && c <= hi);
      return in != t.negated;
    }
    case Token::kAnySeq: return false;  // handled by matchPattern
  }
  return false;
}

// Greedy match with one backtrack point: every token but '*' takes exactly
// one code point, so on a mismatch only the last star needs to take one
// more. O(pattern * text) at worst.
bool YqEdWildcard::matchPattern(const Pattern& p, const std::u32string& text) {
  const std::vector<Token>& tokens = p.tokens;
  size_t ti = 0, si = 0;
  size_t starToken = SIZE_MAX, starText = 0;
  while (si < text.size()) {
    // Meeting a star records a backtrack point where the star first matches nothing.
    if (ti < tokens.size() && tokens[ti].kind == Token::kAnySeq) {
      starToken = ti++;
      starText = si;
    } else if (ti < tokens.size() && matchToken(tokens[ti], text[si])) {
      ++ti;
      ++si;
    } else if (starToken != SIZE_MAX) {
      ti = starToken + 1;
      si = ++starText;
    } else {
      return false;
    }
  }
  while (ti < tokens.size() && tokens[ti].kind == Token::kAnySeq) ++ti;
  return ti == tokens.size();
}
