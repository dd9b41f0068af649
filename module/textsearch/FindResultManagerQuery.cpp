// FindResultManager: the three text queries and the occurrence expansion.
#include <algorithm>

#include "FindResultDb.h"
#include "FindResultManager.h"
#include "FindResultMatch.h"
#include "TextQueryOptions.h"

namespace {
// Flags go through TextQueryOptions::fromBits and back to bits, so the matcher gets the same
// conversion the store queries use, here without any layout name.
FindResultMatch occurrenceMatch(YqStringView text, uint32_t flags) {
  return FindResultMatch(text, TextQueryOptions::fromBits(flags).bits());
}
}  // namespace

std::vector<YqTextSpan> FindResultManager::occurrenceSpans(YqStringView text, uint32_t flags,
                                                           YqStringView hitText) {
  return occurrenceMatch(text, flags).spans(hitText);
}

// The copies share the record's texts (SharedText), so a text found n times
// costs n records, not n copies of the text.
void FindResultManager::expandOccurrences(YqStringView text, uint32_t flags, std::vector<TextHit>& hits) {
  const FindResultMatch match = occurrenceMatch(text, flags);
  std::vector<int> counts(hits.size());
  size_t total = 0;
  for (size_t i = 0; i < hits.size(); ++i)
    total += static_cast<size_t>(std::max(counts[i] = match.count(hits[i].m_strTextForDis), 1));
  // The total equals the row count only when no row matches more than once, so no copies are
  // needed.
  if (total == hits.size()) return;  // one record per row: nothing moves
  std::vector<TextHit> expanded;
  expanded.reserve(total);
  for (size_t i = 0; i < hits.size(); ++i) {
    expanded.push_back(std::move(hits[i]));
    for (int k = 1; k < counts[i]; ++k) {
      // Copying back() is harmless after the first copy, because copies differ from the row only
      // in m_nTextNumber, which is overwritten next.
      TextHit copy = expanded.back();
      copy.m_nTextNumber = k;
      expanded.push_back(std::move(copy));
    }
  }
  hits.swap(expanded);
}

// REQUIRES: out is empty.
bool FindResultManager::query(const YqString& table, YqStringView text, uint32_t flags,
                              YqStringView layoutName, std::vector<TextHit>& out,
                              const std::vector<YqDbObjectId>* ids) {
  // The wait comes before the lock: an indexer that has started but not yet taken the manager lock
  // would otherwise write its rows after this query.
  waitForIndex(table);
  std::lock_guard manager(m_lock);
  const TextQueryOptions options = TextQueryOptions::fromBits(flags, layoutName);
  // On failure out is returned unexpanded and possibly partly filled.
  if (!m_store.selectByText(table, text, options, out, ids)) return false;
  expandOccurrences(text, flags, out);
  return true;
}

bool FindResultManager::queryAll(const YqString& table, YqStringView text, uint32_t flags,
                                 std::vector<TextHit>& out) {
  out.clear();
  if (text.empty()) return true;
  return query(table, text, flags, {}, out);
}

bool FindResultManager::queryInLayout(const YqString& table, YqStringView layoutName, YqStringView text,
                                      uint32_t flags, std::vector<TextHit>& out) {
  out.clear();
  if (text.empty() || layoutName.empty()) return true;
  return query(table, text, flags, layoutName, out);
}

bool FindResultManager::queryInSelection(const YqString& table, const std::vector<YqDbObjectId>& ids,
                                         YqStringView layoutName, YqStringView text, uint32_t flags,
                                         std::vector<TextHit>& out) {
  // This check comes before the clear, so with no ids out keeps whatever the caller had in it.
  if (ids.empty()) return true;
  out.clear();
  if (text.empty()) return true;
  // Rows of the selected objects (as object, direct container or
  // outermost container), filtered by the store.
  return query(table, text, flags, layoutName, out, &ids);
}

bool FindResultManager::queryPage(const YqString& table, YqStringView text, uint32_t flags, YqStringView layoutName,
                                  const std::vector<YqDbObjectId>* ids, const FindResultPageKey& after, size_t limit,
                                  std::vector<TextHit>& out, FindResultPageKey& next) {
  out.clear();
  // Every early return leaves next equal to after, which a caller reading pages takes as the end.
  next = after;
  // Null ids means no selection filter; a non-null empty list matches nothing.
  if (text.empty() || (ids && ids->empty())) return true;
  waitForIndex(table);
  std::lock_guard manager(m_lock);
  const TextQueryOptions options = TextQueryOptions::fromBits(flags, layoutName);
  if (!m_store.selectPageByText(table, text, options, after, limit, out, next, ids)) return false;
  // Expansion follows the page cut, so limit counts rows, not records: with limit 2 and rows
  // matching 3 and 1 times, out holds 4 records.
  expandOccurrences(text, flags, out);
  return true;
}
