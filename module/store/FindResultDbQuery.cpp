// FindResultDb: text queries, whole and paged, and the text copies
// (FindResultTextIndex) that narrow them. Every value is a bound parameter;
// the table name is pasted only after FindResultTableName::isValid.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <numeric>
#include <system_error>
#include <thread>

#include "FindResultDb.h"
#include "FindResultFolder.h"
#include "FindResultMatch.h"
#include "FindResultReader.h"
#include "FindResultStatement.h"
#include "FindResultTableName.h"

namespace {

// Row numbers read per statement when a query reads its candidates.
constexpr int kChunk = 256;
// Above one candidate in this many rows, reading the candidates one by one
// costs more than one pass over the table.
constexpr size_t kScanRatio = 3;

std::string checkedName(const YqString& table) {
  return FindResultTableName::isValid(table) ? yq::toUtf8(table) : std::string();
}

// The query's conditions after WHERE, with ?1 the find text, ?2 the flags,
// ?3 the layout.
std::string conditions(const TextQueryOptions& options, bool selection) {
  std::string sql;
  if (!options.layoutName.empty()) sql += "m_strSpaceName = ?3 AND ";
  sql += FindResultMatch::kFunctionName;
  sql += "(m_strTextForDis, ?1, ?2)";
  if (selection)
    sql += " AND (m_id IN temp.yqfind_selection OR m_idBelong IN temp.yqfind_selection OR "
           "m_idOutermostBlk IN temp.yqfind_selection)";
  return sql;
}

// Steps st to its end, appending each row (and its row number, column 0,
// to rowIds when given); true when it finished cleanly.
bool readRows(FindResultStatement& st, std::vector<TextHit>& out, std::vector<int64_t>* rowIds) {
  TextHitReader reader;
  int rc;
  while ((rc = st.step()) == SQLITE_ROW) {
    reader.read(st.get(), out.emplace_back());
    if (rowIds) rowIds->push_back(sqlite3_column_int64(st.get(), 0));
  }
  return rc == SQLITE_DONE;
}

bool bindQuery(FindResultStatement& st, YqStringView text, const TextQueryOptions& options) {
  return st.bindText(1, text) && st.bindInt(2, options.bits()) &&
         (options.layoutName.empty() || st.bindText(3, options.layoutName));
}

// Sorts hits[from..] (rowIds parallel) by object, then row number: the
// order every text query gives.
void sortByObject(std::vector<TextHit>& hits, std::vector<int64_t>& rowIds, size_t from) {
  const size_t n = hits.size() - from;
  std::vector<std::pair<std::pair<int64_t, int64_t>, size_t>> keys(n);
  for (size_t i = 0; i < n; ++i) {
    const YqDbObjectId id = hits[from + i].m_id;
    keys[i] = {{id.isNull() ? 0 : id.asOldId(), rowIds[from + i]}, i};
  }
  if (std::is_sorted(keys.begin(), keys.end())) return;
  std::sort(keys.begin(), keys.end());
  std::vector<TextHit> sorted;
  sorted.reserve(n);
  for (const auto& key : keys) sorted.push_back(std::move(hits[from + key.second]));
  std::move(sorted.begin(), sorted.end(), hits.begin() + static_cast<ptrdiff_t>(from));
  for (size_t i = 0; i < n; ++i) rowIds[from + i] = keys[i].first.second;
}

// The statement that reads kChunk candidates by row number (?4 on), with
// the query's conditions.
std::string candidateQuery(const std::string& table, const TextQueryOptions& options, bool selection) {
  std::string sql = "SELECT * FROM " + table + " WHERE id IN (?4";
  for (int i = 1; i < kChunk; ++i) sql += ",?" + std::to_string(4 + i);
  return sql + ") AND " + conditions(options, selection) + " ORDER BY id;";
}

// Appends the matching rows of the candidates [from, to) (page order) in
// that order through st (candidateQuery, its query bound), until limit rows
// were read; rowIds receives each one's row number.
bool readInPageOrder(FindResultStatement& st, const FindResultTextIndex::Candidate* from,
                     const FindResultTextIndex::Candidate* to, size_t limit, std::vector<TextHit>& out,
                     std::vector<int64_t>& rowIds) {
  // Each chunk is read in row order (as SQLite seeks best), straight into
  // the places its rows take in page order; places of candidates that did
  // not match are closed up after.
  const size_t start = out.size();
  std::vector<std::pair<int64_t, uint32_t>> chunk;  // row number, place in the chunk
  std::vector<char> matched;
  TextHitReader reader;
  while (from != to && out.size() - start < limit) {
    const size_t n = std::min<size_t>(kChunk, static_cast<size_t>(to - from));
    chunk.clear();
    for (size_t i = 0; i < n; ++i) chunk.emplace_back(from[i].rowId, static_cast<uint32_t>(i));
    std::sort(chunk.begin(), chunk.end());
    bool bound = true;
    for (int i = 0; bound && i < kChunk; ++i)  // unused places repeat the last row
      bound = st.bindInt(4 + i, chunk[std::min<size_t>(static_cast<size_t>(i), n - 1)].first);
    const size_t base = out.size();
    out.resize(base + n);
    rowIds.resize(base + n);
    matched.assign(n, 0);
    size_t k = 0;
    int rc = SQLITE_ERROR;
    while (bound && (rc = st.step()) == SQLITE_ROW) {
      const int64_t rowId = sqlite3_column_int64(st.get(), 0);
      while (k < n && chunk[k].first != rowId) ++k;
      if (k == n) break;  // not asked for: cannot happen
      const size_t place = base + chunk[k].second;
      reader.read(st.get(), out[place]);
      rowIds[place] = rowId;
      matched[chunk[k].second] = 1;
    }
    st.reset();
    if (rc != SQLITE_DONE) {
      out.resize(base);
      rowIds.resize(base);
      return false;
    }
    size_t kept = base;
    for (size_t i = 0; i < n; ++i) {
      if (!matched[i]) continue;
      if (kept != base + i) {
        out[kept] = std::move(out[base + i]);
        rowIds[kept] = rowIds[base + i];
      }
      ++kept;
    }
    out.resize(kept);
    rowIds.resize(kept);
    from += n;
  }
  return true;
}

}  // namespace

static_assert(uint32_t{TextQueryOptions::kCaseSensitive} == FindResultMatch::kCaseSensitive &&
                  uint32_t{TextQueryOptions::kExact} == FindResultMatch::kExact &&
                  uint32_t{TextQueryOptions::kWholeWord} == FindResultMatch::kWholeWord &&
                  uint32_t{TextQueryOptions::kWildcards} == FindResultMatch::kWildcards &&
                  uint32_t{TextQueryOptions::kRegex} == FindResultMatch::kRegex,
              "query options pass their bits to the match function");

// ---- the text copies

void FindResultDb::onRowChange(void* self, int op, const char* database, const char* table, long long rowId) {
  auto* db = static_cast<FindResultDb*>(self);  // m_lock is held: called from a step
  if (std::strcmp(database, "main") != 0) return;
  const auto it = db->m_textIndexes.find(std::string_view(table));
  if (it == db->m_textIndexes.end()) return;
  if (op == SQLITE_DELETE) it->second->erase(rowId);
  else db->m_written.emplace_back(it->second.get(), rowId);
}

void FindResultDb::recordWrittenLocked(const TextHit* const* rows, size_t count, const YqDbObjectId* objectId) {
  if (m_written.size() != count) {
    settleWrittenLocked();
    return;
  }
  for (size_t i = 0; i < count; ++i) {
    const TextHit& h = *rows[i];
    const YqDbObjectId id = objectId ? *objectId : h.m_id;
    m_written[i].first->put(m_written[i].second, id.isNull() ? 0 : id.asOldId(), h.m_strSpaceName,
                            h.m_strTextForDis);
  }
  m_written.clear();
}

void FindResultDb::settleWrittenLocked() {
  for (const auto& [index, rowId] : m_written) index->invalidate();
  m_written.clear();
}

void FindResultDb::invalidateTextIndexesLocked() {
  for (auto& [name, index] : m_textIndexes) index->invalidate();
  m_selectionFilled = false;  // a rollback may have undone its filling too
  m_indexed.clear();          // or a lookup index made in its transaction (made again if missing)
}

FindResultTextIndex* FindResultDb::textIndexLocked(const std::string& table) {
  auto& index = m_textIndexes[table];
  if (!index) index = std::make_unique<FindResultTextIndex>();
  if (index->valid()) return index->usable() ? index.get() : nullptr;
  index->clear();
  FindResultStatement st(m_db, "SELECT id, m_id, m_strSpaceName, m_strTextForDis FROM " + table + " ORDER BY id;");
  int rc = SQLITE_ERROR;
  if (st.ok()) {
    YqString layout;
    std::string layout8;
    while ((rc = st.step()) == SQLITE_ROW) {
      sqlite3_stmt* s = st.get();
      const auto* space = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
      const std::string_view space8(space ? space : "", static_cast<size_t>(sqlite3_column_bytes(s, 2)));
      if (space8 != layout8) {
        layout8.assign(space8);
        layout = yq::fromUtf8(space8);
      }
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 3));
      index->put(sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), layout,
                 yq::fromUtf8(std::string_view(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 3)))));
    }
  }
  if (rc != SQLITE_DONE) {
    index->invalidate();
    return nullptr;
  }
  return index->usable() ? index.get() : nullptr;
}

FindResultTextIndex* FindResultDb::narrowingIndexLocked(const std::string& table, YqStringView text,
                                                        const TextQueryOptions& options, std::string& folded) {
  if (m_textScan != TextScan::kNarrowed) return nullptr;
  FindResultMatch::indexFold(text, folded);
  if (!FindResultMatch::foldNarrows(folded, options.bits())) return nullptr;
  return textIndexLocked(table);
}

const std::vector<FindResultTextIndex::Candidate>* FindResultDb::pageCandidatesLocked(const std::string& table,
                                                                                      YqStringView text,
                                                                                      const TextQueryOptions& options) {
  std::string folded;
  FindResultTextIndex* index = narrowingIndexLocked(table, text, options, folded);
  if (!index) return nullptr;
  PageCandidates& kept = m_pageCandidates;
  if (kept.valid && kept.table == table && kept.folded == folded && kept.exact == options.exact &&
      kept.layout == options.layoutName && kept.generation == index->generation())
    return &kept.sorted;
  kept.sorted = index->candidates(folded, options.exact, options.layoutName);
  std::sort(kept.sorted.begin(), kept.sorted.end(), [](const auto& a, const auto& b) {
    return std::pair(a.objectId, a.rowId) < std::pair(b.objectId, b.rowId);
  });
  kept.valid = true;
  kept.table = table;
  kept.folded = std::move(folded);
  kept.exact = options.exact;
  kept.layout = options.layoutName;
  kept.generation = index->generation();
  return &kept.sorted;
}

bool FindResultDb::fillSelectionLocked(const std::vector<YqDbObjectId>& ids) {
  // The selection as an indexed in-memory table, filled in one transaction;
  // the same selection again (the next query of a search) is already there.
  if (m_selectionFilled && ids == m_selection) return true;
  m_selectionFilled = false;
  if (!beginLocked()) return false;
  bool filled = execLocked("DELETE FROM temp.yqfind_selection;");
  FindResultStatement* add =
      filled ? cachedStatement("INSERT OR IGNORE INTO temp.yqfind_selection VALUES (?1);") : nullptr;
  filled = add != nullptr;
  for (size_t i = 0; filled && i < ids.size(); ++i) {
    if (ids[i].isNull()) continue;
    filled = add->bindId(1, ids[i]) && add->step() == SQLITE_DONE;
    add->reset();
  }
  if (filled && commitLocked()) {
    m_selection = ids;
    m_selectionFilled = true;
    return true;
  }
  rollbackLocked();
  return false;
}

bool FindResultDb::readInPageOrderLocked(const std::string& table, YqStringView text,
                                         const TextQueryOptions& options, bool selection,
                                         const FindResultTextIndex::Candidate* from,
                                         const FindResultTextIndex::Candidate* to, size_t limit,
                                         std::vector<TextHit>& out, std::vector<int64_t>& rowIds) {
  FindResultStatement* st = cachedStatement(candidateQuery(table, options, selection));
  return st && bindQuery(*st, text, options) && readInPageOrder(*st, from, to, limit, out, rowIds);
}

bool FindResultDb::readInPageOrderTwiceLocked(const std::string& table, YqStringView text,
                                              const TextQueryOptions& options,
                                              const FindResultTextIndex::Candidate* from,
                                              const FindResultTextIndex::Candidate* to, std::vector<TextHit>& out,
                                              std::vector<int64_t>& rowIds) {
  if (static_cast<size_t>(to - from) < kTwoReaderRows || !sqlite3_get_autocommit(m_db)) return false;
  if (!m_reader->isOpen() && !m_reader->open(m_folder->filePath())) return false;
  const std::string sql = candidateQuery(table, options, false);
  FindResultStatement* mine = cachedStatement(sql);
  FindResultStatement* theirs = m_reader->statement(sql);
  if (!mine || !theirs || !bindQuery(*mine, text, options) || !bindQuery(*theirs, text, options)) return false;
  // The second half on another thread into a list of its own, joined after.
  const FindResultTextIndex::Candidate* half = from + (to - from) / 2;
  std::vector<TextHit> second;
  std::vector<int64_t> secondRowIds;
  bool secondRead = false;
  std::thread reader;
  try {
    reader = std::thread([&] { secondRead = readInPageOrder(*theirs, half, to, SIZE_MAX, second, secondRowIds); });
  } catch (const std::system_error&) {
    return false;  // no thread to be had: one connection reads it all
  }
  const bool firstRead = readInPageOrder(*mine, from, half, SIZE_MAX, out, rowIds);
  reader.join();
  if (!firstRead || !secondRead) return false;
  out.insert(out.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
  rowIds.insert(rowIds.end(), secondRowIds.begin(), secondRowIds.end());
  return true;
}

void FindResultDb::setTextScan(TextScan scan) {
  std::lock_guard lock(m_lock);
  m_textScan = scan;
}

// ---- queries

bool FindResultDb::selectByText(const YqString& table, YqStringView text, const TextQueryOptions& options,
                                std::vector<TextHit>& out, const std::vector<YqDbObjectId>* ids) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  if (ids && !fillSelectionLocked(*ids)) return false;

  if (m_textScan == TextScan::kWholeTable) {
    // The text test comes first: it is cheaper than the three lookups and
    // rejects most rows.
    FindResultStatement st(m_db, "select * from " + name + " where " + conditions(options, ids) +
                                     " ORDER BY m_id, id;");
    return st.ok() && bindQuery(st, text, options) && readRows(st, out, nullptr);
  }

  const size_t start = out.size();
  std::vector<int64_t> rowIds(start, 0);  // rows already in out keep their place
  const auto* candidates = pageCandidatesLocked(name, text, options);
  if (candidates && candidates->size() * kScanRatio < m_textIndexes[name]->rows()) {
    out.reserve(start + candidates->size());
    rowIds.reserve(start + candidates->size());
    const auto* first = candidates->data();
    const auto* last = first + candidates->size();
    if (!ids && readInPageOrderTwiceLocked(name, text, options, first, last, out, rowIds)) return true;
    out.resize(start);
    rowIds.resize(start);
    return readInPageOrderLocked(name, text, options, ids, first, last, SIZE_MAX, out, rowIds);
  }
  // One pass in row order; sorted below rather than by SQLite, which would
  // carry whole rows through its sorter.
  FindResultStatement st(m_db, "SELECT * FROM " + name + " WHERE " + conditions(options, ids) + " ORDER BY id;");
  if (!st.ok() || !bindQuery(st, text, options) || !readRows(st, out, &rowIds)) return false;
  sortByObject(out, rowIds, start);
  return true;
}

bool FindResultDb::selectPageByText(const YqString& table, YqStringView text, const TextQueryOptions& options,
                                    const FindResultPageKey& after, size_t limit, std::vector<TextHit>& out, FindResultPageKey& next,
                                    const std::vector<YqDbObjectId>* ids) {
  next = after;
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  if (limit == 0) return true;
  if (ids && !fillSelectionLocked(*ids)) return false;

  const size_t start = out.size();
  std::vector<int64_t> rowIds(start, 0);
  if (const auto* candidates = pageCandidatesLocked(name, text, options)) {
    const auto before = [](const FindResultTextIndex::Candidate& a, const FindResultTextIndex::Candidate& b) {
      return std::pair(a.objectId, a.rowId) < std::pair(b.objectId, b.rowId);
    };
    const auto* end = candidates->data() + candidates->size();
    const auto* from =
        std::upper_bound(candidates->data(), end, FindResultTextIndex::Candidate{after.rowId, after.objectId}, before);
    if (!readInPageOrderLocked(name, text, options, ids, from, end, limit, out, rowIds))
      return false;
  } else {
    FindResultStatement st(m_db, "SELECT * FROM " + name + " WHERE (m_id > ?4 OR (m_id = ?4 AND id > ?5)) AND " +
                                     conditions(options, ids) + " ORDER BY m_id, id LIMIT ?6;");
    if (!st.ok() || !bindQuery(st, text, options) || !st.bindInt(4, after.objectId) || !st.bindInt(5, after.rowId) ||
        !st.bindInt(6, static_cast<int64_t>(std::min<size_t>(limit, INT64_MAX))) || !readRows(st, out, &rowIds))
      return false;
  }
  if (out.size() - start > limit) {
    out.resize(start + limit);
    rowIds.resize(start + limit);
  }
  if (out.size() > start) {
    const YqDbObjectId last = out.back().m_id;
    next = FindResultPageKey{last.isNull() ? 0 : last.asOldId(), rowIds.back()};
  }
  return true;
}
