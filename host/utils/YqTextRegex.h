#pragma once
// YqTextRegex: the regular-expression side of YqTextMatcher (option
// kRegex), on ICU's regex engine. Patterns are compiled once per thread and
// kept while the same pattern and case rule come again, so a query that
// tests a million texts compiles once.
#include <vector>

#include "YqString.h"
#include "YqTextSpan.h"

namespace yq_text_regex {

// The non-empty matches, leftmost first, not overlapping.
std::vector<YqTextSpan> findAll(YqStringView text, YqStringView pattern, bool matchCase);
// Whether the whole text matches.
bool matchesWhole(YqStringView text, YqStringView pattern, bool matchCase);
// The replacement of the match at span ($n and ${name} filled in, \x the
// character x); replace itself when span is not a match.
YqString replacementAt(YqStringView text, YqTextSpan span, YqStringView pattern, YqStringView replace,
                       bool matchCase);
// Why pattern, or a group replace refers to, is unusable (the engine's
// error name, or the reference); empty when fine. *position: the 1-based
// place of a fault in the pattern, when known.
YqString error(YqStringView pattern, YqStringView replace, int* position);

}  // namespace yq_text_regex
