/*
 * Appended rows sit in parallel arrays ordered by row number, with their folds joined in m_text,
 * each followed by NUL. A deleted row is marked kDead in place. A row re-texted, or put again
 * below the last appended number, goes to the overlay m_moved. repack rebuilds one ascending run
 * from both, and candidates searches the run and then the overlay. Every change bumps
 * m_generation.
 */
#include "FindResultTextIndex.h"

#include <algorithm>
#include <cstring>

#include "FindResultMatch.h"

uint16_t FindResultTextIndex::layoutIndex(YqStringView layout) {
  for (size_t i = 0; i < m_layouts.size(); ++i)
    if (m_layouts[i] == layout) return static_cast<uint16_t>(i);
  // kDead marks dead entries, so it cannot be a layout index; past that many layouts m_full makes
  // usable() false.
  if (m_layouts.size() >= kDead) {
    m_full = true;  // more layouts than an entry can name
    return 0;
  }
  m_layouts.emplace_back(layout);
  return static_cast<uint16_t>(m_layouts.size() - 1);
}

size_t FindResultTextIndex::find(int64_t rowId) const {
  // Binary search relies on m_rowIds being ascending; dead entries are still found, and callers
  // check their layout.
  const auto it = std::lower_bound(m_rowIds.begin(), m_rowIds.end(), rowId);
  if (it == m_rowIds.end() || *it != rowId) return std::string::npos;
  return static_cast<size_t>(it - m_rowIds.begin());
}

void FindResultTextIndex::put(int64_t rowId, int64_t objectId, YqStringView layout, YqStringView text) {
  if (!usable()) return;  // given up: queries scan the table
  ++m_generation;
  const uint16_t l = layoutIndex(layout);
  FindResultMatch::indexFold(text, m_fold);
  // Fast path for a number above every appended row: rows 1..5 appended, put(6) appends, while
  // put(3) goes to the overlay.
  if (m_rowIds.empty() || rowId > m_rowIds.back()) {
    m_rowIds.push_back(rowId);
    m_entries.push_back({objectId, l});
    m_offsets.push_back(m_text.size());
    m_text += m_fold;
    m_text += '\0';
    ++m_live;
    return;
  }
  // erase drops any earlier live entry and decrements m_live, so re-putting a known row leaves the
  // count unchanged.
  erase(rowId);
  m_moved[rowId] = Moved{objectId, l, std::make_shared<const std::string>(m_fold)};
  ++m_live;
  repackIfWorthIt();
}

void FindResultTextIndex::retext(const std::vector<int64_t>& rowIds, YqStringView text) {
  if (!usable() || rowIds.empty()) return;
  ++m_generation;
  FindResultMatch::indexFold(text, m_fold);
  // Above kFewRows, one repack pass replaces per-row overlay entries.
  if (rowIds.size() > kFewRows) {
    // Many rows (a text reached through many references): one pass, which
    // also tells whether the copy knew every one of them.
    std::vector<int64_t> sorted = rowIds;
    if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
    // repack counts the listed rows it found live; fewer than listed means the copy lacks a row.
    if (repack(&sorted, &m_fold) != sorted.size()) invalidate();  // a row the copy does not know
    return;
  }
  // Every row is checked before any changes, so an unknown row leaves entries untouched apart from
  // the invalidation.
  for (int64_t rowId : rowIds) {
    const size_t i = find(rowId);
    if (m_moved.count(rowId) == 0 && (i == std::string::npos || m_entries[i].layout == kDead)) {
      invalidate();  // a row the copy does not know
      return;
    }
  }
  // One shared fold for all rows, so candidates can test it once.
  const auto fold = std::make_shared<const std::string>(m_fold);
  for (int64_t rowId : rowIds) {
    if (const auto moved = m_moved.find(rowId); moved != m_moved.end()) moved->second.fold = fold;
    else move(find(rowId), fold);
  }
  repackIfWorthIt();
}

void FindResultTextIndex::move(size_t i, std::shared_ptr<const std::string> fold) {
  // The row stays live with its object and layout; only its appended entry becomes dead, so m_live
  // does not change.
  m_moved[m_rowIds[i]] = Moved{m_entries[i].objectId, m_entries[i].layout, std::move(fold)};
  m_entries[i].layout = kDead;
  ++m_dead;
}

void FindResultTextIndex::erase(int64_t rowId) {
  // Overlay first: a moved row's appended entry is already dead.
  if (const auto moved = m_moved.find(rowId); moved != m_moved.end()) {
    ++m_generation;
    m_moved.erase(moved);
    --m_live;
    return;
  }
  const size_t i = find(rowId);
  // Unknown or already dead rows are ignored without bumping the generation.
  if (i == std::string::npos || m_entries[i].layout == kDead) return;
  ++m_generation;
  m_entries[i].layout = kDead;
  --m_live;
  ++m_dead;
  repackIfWorthIt();
}

void FindResultTextIndex::repackIfWorthIt() {
  // With 100000 live rows the slack is 12500; below 32768 live rows it stays 4096.
  const size_t slack = std::max<size_t>(4096, m_live / 8);
  if ((m_dead >= 4096 && m_dead >= m_live) || m_moved.size() > slack) repack();
}

size_t FindResultTextIndex::repack(const std::vector<int64_t>* retexted, const std::string* fold) {
  std::vector<int64_t> rowIds;
  std::vector<Entry> entries;
  std::vector<size_t> offsets;
  std::string text;
  rowIds.reserve(m_live);
  entries.reserve(m_live);
  offsets.reserve(m_live);
  size_t next = 0;  // in *retexted
  size_t found = 0;
  auto add = [&](int64_t rowId, const Entry& entry, std::string_view oldFold) {
    while (retexted && next < retexted->size() && (*retexted)[next] < rowId) ++next;
    const bool changed = retexted && next < retexted->size() && (*retexted)[next] == rowId;
    found += changed;
    rowIds.push_back(rowId);
    entries.push_back(entry);
    offsets.push_back(text.size());
    text += changed ? std::string_view(*fold) : oldFold;
    text += '\0';
  };
  auto moved = m_moved.begin();
  // m_moved is an ordered map, so overlay rows are slipped in before each larger appended row,
  // keeping one ascending run; no number is in both, since moved entries are dead.
  auto takeMovedBefore = [&](int64_t limit) {
    for (; moved != m_moved.end() && moved->first < limit; ++moved)
      add(moved->first, {moved->second.objectId, moved->second.layout}, *moved->second.fold);
  };
  for (size_t k = 0; k < m_rowIds.size(); ++k) {
    if (m_entries[k].layout == kDead) continue;
    takeMovedBefore(m_rowIds[k]);
    // For m_text "abc\0de\0" with offsets {0,4}: entry 0 ends at 3 ("abc"), entry 1 at 6 ("de").
    const size_t end = (k + 1 < m_offsets.size() ? m_offsets[k + 1] : m_text.size()) - 1;  // its NUL
    add(m_rowIds[k], m_entries[k], std::string_view(m_text).substr(m_offsets[k], end - m_offsets[k]));
  }
  // The remaining overlay rows lie above every appended row.
  takeMovedBefore(INT64_MAX);
  m_moved.clear();
  m_rowIds.swap(rowIds);
  m_entries.swap(entries);
  m_offsets.swap(offsets);
  m_text.swap(text);
  m_dead = 0;
  return found;
}

void FindResultTextIndex::clear() {
  m_rowIds.clear();
  m_entries.clear();
  m_offsets.clear();
  m_text.clear();
  m_moved.clear();
  m_layouts.clear();
  m_live = m_dead = 0;
  ++m_generation;
  // clear also lifts invalidation and the given-up state, so a rebuild starts fresh.
  m_valid = true;
  m_full = false;
}

std::vector<FindResultTextIndex::Candidate> FindResultTextIndex::candidates(std::string_view foldedFind, bool exact,
                                                                            YqStringView layout) const {
  std::vector<Candidate> out;
  if (foldedFind.empty()) return out;
  // kDead here means any layout; fits still rejects dead entries.
  uint16_t wanted = kDead;
  if (!layout.empty()) {
    const auto it = std::find(m_layouts.begin(), m_layouts.end(), layout);
    if (it == m_layouts.end()) return out;  // no row lies in it
    wanted = static_cast<uint16_t>(it - m_layouts.begin());
  }
  auto fits = [&](uint16_t l) { return l != kDead && (wanted == kDead || l == wanted); };

  const char* base = m_text.data();
  const size_t size = m_text.size();
  size_t from = 0;
  size_t entry = 0;
  while (from < size) {
    // All folds are searched in one pass; a search text without NUL cannot match across a
    // separator.
    const void* hit = memmem(base + from, size - from, foldedFind.data(), foldedFind.size());
    if (!hit) break;
    const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - base);
    // The entry whose fold holds the hit: the last one starting at or before it.
    entry = static_cast<size_t>(std::upper_bound(m_offsets.begin() + static_cast<ptrdiff_t>(entry), m_offsets.end(), at) -
                                m_offsets.begin()) - 1;
    const size_t end = entry + 1 < m_offsets.size() ? m_offsets[entry + 1] - 1 : size - 1;  // its NUL
    // Whole when the hit starts at the fold's start and runs to its NUL, e.g. fold "ab" found at
    // its start.
    const bool whole = at == m_offsets[entry] && end - at == foldedFind.size();
    if (fits(m_entries[entry].layout) && (!exact || whole)) out.push_back({m_rowIds[entry], m_entries[entry].objectId});
    // The search resumes after this fold's NUL, so each row is proposed at most once; dead
    // entries' text is still searched but fits drops them.
    from = end + 1;
    ++entry;
  }
  if (m_moved.empty()) return out;
  const std::string* last = nullptr;  // rows given one text share its fold: tested once
  bool lastHolds = false;
  for (const auto& [rowId, moved] : m_moved) {
    if (!fits(moved.layout)) continue;
    // Only the last fold pointer is remembered, so the test is saved where rows sharing one fold
    // follow each other in row order.
    if (moved.fold.get() != last) {
      last = moved.fold.get();
      lastHolds = exact ? *last == foldedFind : last->find(foldedFind) != std::string::npos;
    }
    if (lastHolds) out.push_back({rowId, moved.objectId});
  }
  // Overlay rows were added after the run; sorting restores ascending row number.
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.rowId < b.rowId; });
  return out;
}
