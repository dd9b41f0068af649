#include "TextFindSwitches.h"

#include <string>

#include "SearchOptions.h"
#include "YqFindRes.h"
#include "YqTextMatcher.h"

uint32_t TextFindSwitches::queryFlags() const {
  return (matchCase ? SearchOptions::kQueryMatchCase : 0u) | (wholeText ? SearchOptions::kQueryWholeText : 0u) |
         (wholeWord ? SearchOptions::kQueryWholeWord : 0u) | (wildcards ? SearchOptions::kQueryWildcards : 0u) |
         (regex ? SearchOptions::kQueryRegex : 0u);
}

// The palette's word (whole text writes as whole word, so the one
// occurrence of a whole-text hit is the text) with the other switches.
uint32_t TextFindSwitches::matchOptionWord() const {
  SearchOptions o = SearchOptions::forPalette(wholeText || wholeWord, matchCase);
  o.wildcards = wildcards ? 1 : 0;
  return o.matchOptionWord() | (regex ? YqTextMatcher::kRegex : 0u);
}

YqString TextFindSwitches::problem(YqStringView find, YqStringView replace) const {
  if (!regex) return {};
  int position = 0;
  const YqString why = YqTextMatcher::regexError(find, replace, &position);
  if (why.empty()) return {};
  if (position <= 0) return findResFormat(YqFindText::InvalidRegex, {YqString(find), why});
  return findResFormat(YqFindText::InvalidRegexAt, {YqString(find), yq::fromUtf8(std::to_string(position)), why});
}
