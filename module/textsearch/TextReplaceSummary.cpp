/*
 * Builds the window's message-box text, title and counter lines from the module's resource texts,
 * formatting numbers with std::to_string.
 */
#include "TextReplaceSummary.h"

#include <string>

#include "YqFindRes.h"

namespace {
YqString number(long long n) { return yq::fromUtf8(std::to_string(n)); }
}  // namespace

YqString TextReplaceSummary::boxText(long long found, long long changed, long long ignoredXrefs) {
  YqString text = findResText(YqFindText::SearchComplete) + findResCount(YqFindCount::MatchesFound, found);
  // A search with no hits, or one without a change count, gets only the completion and match-count
  // text.
  if (found <= 0 || changed < 0) return text;
  text += u"\n" + findResCount(YqFindCount::ObjectsChanged, changed);
  // The ignored external-reference count is appended only when it is nonzero.
  if (ignoredXrefs != 0)
    text += findResCount(YqFindCount::XrefObjectsIgnored, ignoredXrefs);
  return text;
}

YqString TextReplaceSummary::title() { return findResText(YqFindText::FindReplaceTitle); }

YqString TextReplaceSummary::foundCounter(long long count, long long current, long long rows) {
  return findResFormat(YqFindText::MatchCounter, {number(count), number(current), number(rows)});
}

YqString TextReplaceSummary::replacedCounter(long long count, long long current, long long rows) {
  return findResFormat(YqFindText::ReplaceCounter, {number(count), number(current), number(rows)});
}
