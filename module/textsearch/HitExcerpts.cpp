/*
 * Gives a hit's list text: the whole text when it is short, else an excerpt around the hit's
 * occurrence.
 */
#include "HitExcerpts.h"

#include "FindResultManager.h"
#include "TextHit.h"
#include "TextKindNames.h"

YqString HitExcerpts::of(const TextHit& hit) {
  const SharedText& text = hit.m_strTextForDis;
  if (text.size() <= TextKindNames::kExcerptChars) return TextKindNames::listText(text);
  // Spans are cached for the last text seen, so hits of one text in a row reuse them.
  if (!text.sharesWith(m_text)) {
    m_text = text;
    m_spans = FindResultManager::occurrenceSpans(m_find, m_flags, text);
  }
  const auto k = static_cast<size_t>(hit.m_nTextNumber);
  // An occurrence number past the found spans gives an empty span.
  return TextKindNames::listExcerpt(text, k < m_spans.size() ? m_spans[k] : YqTextSpan{});
}
