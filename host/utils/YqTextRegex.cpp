/*
 * Runs ICU regular expressions over UTF-16 text views. matcherFor keeps one compiled pattern and
 * its matcher per thread, recompiles only when the pattern text or the case rule differs from the
 * last call, then resets the matcher onto the new text. findAll, matchesWhole and replacementAt
 * all go through it, so a matcher they get is valid only until the next call on the same thread.
 * error compiles separately, outside the cache and case-sensitively, to report pattern faults and
 * bad group references in a replacement.
 */
#include "YqTextRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <memory>

namespace yq_text_regex {
namespace {

// Wraps the view's UTF-16 units without copying them as a read-only alias, so the view's storage
// must outlive the returned string.
icu::UnicodeString alias(YqStringView s) {
  return icu::UnicodeString(false, reinterpret_cast<const UChar*>(s.data()), static_cast<int32_t>(s.size()));
}

YqString toYq(const icu::UnicodeString& s) {
  return YqString(reinterpret_cast<const char16_t*>(s.getBuffer()), static_cast<size_t>(s.length()));
}

// The last pattern this thread compiled, with a matcher on it.
struct Compiled {
  YqString pattern;
  bool matchCase = false;
  std::unique_ptr<icu::RegexPattern> regex;
  std::unique_ptr<icu::RegexMatcher> matcher;
  icu::UnicodeString input;  // what the matcher reads (kept alive here)
};

// The matcher for pattern reset to text; null when the pattern is invalid.
icu::RegexMatcher* matcherFor(YqStringView pattern, bool matchCase, YqStringView text) {
  // One cache per thread, so threads never share a matcher; it lives until the thread ends.
  thread_local Compiled c;
  // Recompiles when no matcher is cached or either key differs; e.g. the same pattern with
  // matchCase flipped from true to false compiles again with UREGEX_CASE_INSENSITIVE.
  if (!c.matcher || c.matchCase != matchCase || c.pattern != pattern) {
    // The matcher is dropped before the pattern it was made from, since an ICU matcher refers to
    // its pattern.
    c.matcher.reset();
    c.regex.reset();
    UParseError where;
    UErrorCode status = U_ZERO_ERROR;
    c.regex.reset(icu::RegexPattern::compile(alias(pattern), matchCase ? 0 : UREGEX_CASE_INSENSITIVE, where, status));
    // On failure the cache is left with a null matcher, so the next call compiles again instead of
    // reusing an old pattern.
    if (U_FAILURE(status) || !c.regex) {
      c.regex.reset();
      return nullptr;
    }
    c.matcher.reset(c.regex->matcher(status));
    if (U_FAILURE(status) || !c.matcher) {
      c.matcher.reset();
      return nullptr;
    }
    c.pattern.assign(pattern);
    c.matchCase = matchCase;
  }
  // input aliases text without copying, so text must stay alive while the returned matcher is
  // used; holding input in the cache keeps the UnicodeString object alive for the matcher.
  c.input.setTo(false, reinterpret_cast<const UChar*>(text.data()), static_cast<int32_t>(text.size()));
  c.matcher->reset(c.input);
  return c.matcher.get();
}

}  // namespace

// Collects each find in order. ICU steps past an empty match by itself, so the loop cannot stall,
// and empty matches are simply not kept; e.g. pattern a* on baa finds empty at 0, then [1,3), then
// empty at 3, and only {1,3} is returned.
std::vector<YqTextSpan> findAll(YqStringView text, YqStringView pattern, bool matchCase) {
  std::vector<YqTextSpan> out;
  icu::RegexMatcher* m = matcherFor(pattern, matchCase, text);
  if (!m) return out;
  UErrorCode status = U_ZERO_ERROR;
  while (m->find(status) && U_SUCCESS(status)) {
    const int32_t b = m->start(status);
    const int32_t e = m->end(status);
    // Offsets are UTF-16 unit positions in text.
    if (U_FAILURE(status)) break;
    if (e > b) out.push_back({static_cast<uint32_t>(b), static_cast<uint32_t>(e)});
  }
  return out;
}

// matches() needs the pattern to cover the whole text, not a prefix; an invalid pattern counts as
// no match.
bool matchesWhole(YqStringView text, YqStringView pattern, bool matchCase) {
  icu::RegexMatcher* m = matcherFor(pattern, matchCase, text);
  if (!m) return false;
  UErrorCode status = U_ZERO_ERROR;
  return m->matches(status) && U_SUCCESS(status);
}

YqString replacementAt(YqStringView text, YqTextSpan span, YqStringView pattern, YqStringView replace,
                       bool matchCase) {
  icu::RegexMatcher* m = matcherFor(pattern, matchCase, text);
  // A span outside the text, reversed, or an invalid pattern gives replace unchanged.
  if (!m || span.end > text.size() || span.begin > span.end) return YqString(replace);
  // The match alone, with the text around it visible to look-arounds and
  // anchors meaning what they mean in the whole text.
  UErrorCode status = U_ZERO_ERROR;
  m->region(static_cast<int32_t>(span.begin), static_cast<int32_t>(span.end), status);
  m->useTransparentBounds(true);
  m->useAnchoringBounds(false);
  // matches() on the region demands that the pattern fill the span exactly, so the groups come
  // from that occurrence; a span that is no match gives replace unchanged.
  if (U_FAILURE(status) || !m->matches(status) || U_FAILURE(status)) return YqString(replace);
  icu::UnicodeString out;
  // ICU appends the text from the last append position, here 0, up to the match, then the expanded
  // replacement; e.g. text abc, span [1,2), replace <$0>: out is a<b>, and cutting at 1 leaves
  // <b>.
  m->appendReplacement(out, alias(replace), status);
  if (U_FAILURE(status)) return YqString(replace);
  // appendReplacement copied the text before the match first.
  return toYq(out.tempSubString(static_cast<int32_t>(span.begin)));
}

// Compiles case-sensitively and outside the per-thread cache, so a cached matcher is left as it
// was.
YqString error(YqStringView pattern, YqStringView replace, int* position) {
  UParseError where;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::RegexPattern> regex(icu::RegexPattern::compile(alias(pattern), 0, where, status));
  if (U_FAILURE(status) || !regex) {
    // where.offset counts from 0, hence the +1; a fault at the first unit reports 1.
    if (position && where.offset >= 0) *position = where.offset + 1;
    return yq::fromUtf8(u_errorName(status));
  }
  // The group references of replace: $n (the longest number that names a
  // group, as the engine reads it) and ${name}; \x is x itself.
  std::unique_ptr<icu::RegexMatcher> probe(regex->matcher(status));
  if (U_FAILURE(status) || !probe) return yq::fromUtf8(u_errorName(status));
  const int32_t groups = probe->groupCount();
  for (size_t i = 0; i < replace.size(); ++i) {
    // A backslash skips the following unit, so \$ is literal; a trailing backslash just ends the
    // loop.
    if (replace[i] == u'\\') {
      ++i;
      continue;
    }
    if (replace[i] != u'$') continue;
    // A lone $ at the end is reported as the reference itself.
    if (i + 1 >= replace.size()) return u"$";
    if (replace[i + 1] == u'{') {
      const size_t close = replace.find(u'}', i + 2);
      // An unclosed ${ reports everything from the $ to the end.
      if (close == YqStringView::npos) return YqString(replace.substr(i));
      const YqStringView name = replace.substr(i + 2, close - i - 2);
      status = U_ZERO_ERROR;
      regex->groupNumberFromName(alias(name), status);
      // A name the pattern does not define reports the whole ${name}.
      if (U_FAILURE(status)) return YqString(replace.substr(i, close - i + 1));
      i = close;
      continue;
    }
    if (replace[i + 1] < u'0' || replace[i + 1] > u'9') return YqString(replace.substr(i, 2));
    // Only the first digit is checked against the group count: with 3 groups $4 is reported, while
    // $12 passes because group 1 exists; with no groups $0 still passes.
    if (replace[i + 1] - u'0' > groups) return YqString(replace.substr(i, 2));
  }
  return {};
}

}  // namespace yq_text_regex
