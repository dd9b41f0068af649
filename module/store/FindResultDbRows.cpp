// FindResultDb: row operations. Every value is a bound parameter; the table
// name is pasted only after FindResultTableName::isValid.
#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include "FindResultDb.h"
#include "FindResultMatch.h"
#include "FindResultStatement.h"
#include "FindResultTableName.h"

namespace {

// Each inserted row takes 35 parameters: 19 values, then the 16 matrix entries. In a statement of
// several rows, row r starts after parameter r * 35, so the third row (r = 2) takes ?71 to ?105.
// That offset is the base bindHit is given.
constexpr int kValuesPerRow = 35;

// The column list of an insert, columns 1 to 35 in order.
constexpr const char* kInsertColumns =
    " (m_entType,m_entOwnerType,m_FilteredInvisible,m_strSpaceName,m_strTextForDis,m_strContents,"
    "m_nTextSort,m_nTextNumber,m_nTextType,              m_bReplaced,m_bLayerLock,m_bBlkTblRecIgnore,"
    "m_id,m_layerId,m_idBelong,m_idBlkTblRec,m_idFromMleaderAttDef,m_idOutermostBlk,m_nIndex,"
    "              mat00,mat01,mat02,mat03,mat10,mat11,mat12,mat13,mat20,mat21,mat22,mat23,mat30,"
    "mat31,mat32,mat33) values";

// The table name as pasted into a statement; empty when it is not one of
// ours.
std::string checkedName(const YqString& table) {
  // An empty result means refusal. Each method below that takes a table returns false, or -1 for
  // the counts, on it before taking m_lock, so no statement is built with a name that failed the
  // check.
  return FindResultTableName::isValid(table) ? yq::toUtf8(table) : std::string();
}

// Columns 20..35 of a row whose transform is the identity, as constants.
constexpr const char* kIdentityValues = ",1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1)";

// Rows for which this holds are written through the statement whose matrix columns are constants,
// so their 16 doubles are never bound.
bool isIdentity(const YqGeMatrix3d& m) { return m == YqGeMatrix3d::kIdentity; }

// Builds `rows` comma-separated groups of kValuesPerRow anonymous parameters. SQLite numbers
// anonymous parameters left to right, so group r holds ?(35r+1) to ?(35r+35). For rows = 2 the
// text is two groups of 35 question marks, 70 parameters in all; the reserve counts each group
// plus one comma.
std::string rowPlaceholders(int rows) {
  std::string row = "(?";
  for (int i = 1; i < kValuesPerRow; ++i) row += ",?";
  row += ")";
  std::string s;
  s.reserve(static_cast<size_t>(rows) * (row.size() + 1));
  for (int r = 0; r < rows; ++r) {
    if (r) s += ',';
    s += row;
  }
  return s;
}

// The UTF-8 texts of the row being bound; they stay alive until the row is
// stepped (bound without copies). The layout name is converted once per run
// of rows with the same name.
struct RowTexts {
  // The layout name last converted. space holds its UTF-8 form and is reused while consecutive
  // rows share the layout.
  YqString spaceKey;
  std::string space;
  std::string text;
  std::string contents;
};

// Binds the 35 values of hit from parameter base + 1 on (only the first 19
// when withTransform is false). REQUIRES: texts outlives the step of the
// row (multi-row statements pass one RowTexts per row).
bool bindHit(FindResultStatement& st, int base, const TextHit& h, RowTexts& texts, bool withTransform = true) {
  // The empty check forces a conversion on first use, when spaceKey may already equal the hit's
  // layout name (both empty) without space ever having been set.
  if (h.m_strSpaceName != texts.spaceKey || texts.space.empty()) {
    texts.spaceKey = h.m_strSpaceName;
    texts.space = yq::toUtf8(texts.spaceKey);
  }
  // Converted anew for every row. The texts are bound without copies, so a RowTexts must not be
  // reused for another row before the step; insertLocked gives each row of a multi-row statement
  // its own.
  texts.text = yq::toUtf8(h.m_strTextForDis);
  texts.contents = yq::toUtf8(h.m_strContents);
  // The offsets follow kInsertColumns: 1 to 12 are plain values and texts, 13 to 18 object ids, 19
  // the index. updateHit and retextObjectHits use the same numbering in their SQL.
  bool ok = st.bindInt(base + 1, h.m_entType) && st.bindInt(base + 2, h.m_entOwnerType) &&
            st.bindInt(base + 3, h.m_FilteredInvisible) && st.bindUtf8Static(base + 4, texts.space) &&
            st.bindUtf8Static(base + 5, texts.text) && st.bindUtf8Static(base + 6, texts.contents) &&
            st.bindInt(base + 7, h.m_nTextSort) && st.bindInt(base + 8, h.m_nTextNumber) &&
            st.bindInt(base + 9, h.m_nTextType) && st.bindInt(base + 10, h.m_bReplaced) &&
            st.bindInt(base + 11, h.m_bLayerLock) && st.bindInt(base + 12, h.m_bBlkTblRecIgnore) &&
            st.bindId(base + 13, h.m_id) && st.bindId(base + 14, h.m_layerId) &&
            st.bindId(base + 15, h.m_idBelong) && st.bindId(base + 16, h.m_idBlkTblRec) &&
            st.bindId(base + 17, h.m_idFromMleaderAttDef) && st.bindId(base + 18, h.m_idOutermostBlk) &&
            st.bindInt(base + 19, h.m_nIndex);
  // Without the transform, parameters base + 20 to base + 35 are left as they were. The identity
  // insert has constants there, and the retext update names none of them.
  if (!withTransform) return ok;
  // Row-major order: entry[r][c] goes to base + 20 + 4r + c, so entry[1][2] lands on base + 26,
  // column mat12.
  for (int r = 0; ok && r < 4; ++r)
    for (int c = 0; ok && c < 4; ++c) ok = st.bindDouble(base + 20 + r * 4 + c, h.m_mat.entry[r][c]);
  return ok;
}

// The object ids in column 0 of every row of st; true when it finished.
bool readIds(FindResultStatement& st, std::vector<YqDbObjectId>& out) {
  int rc;
  // Stops at the first result that is not a row. On an error the ids read so far stay in out and
  // false is returned.
  while ((rc = st.step()) == SQLITE_ROW) {
    YqDbObjectId id;
    id.setFromOldId(sqlite3_column_int64(st.get(), 0));
    out.push_back(id);
  }
  return rc == SQLITE_DONE;
}

}  // namespace

// Read by insertLocked under the same lock, so a change takes effect from the next insert.
void FindResultDb::setInsertMode(InsertMode mode) {
  std::lock_guard lock(m_lock);
  m_insertMode = mode;
}

// REQUIRES: m_lock held, a transaction open.
bool FindResultDb::insertLocked(const std::string& table, const std::vector<TextHit>& hits,
                                YqDbObjectId filter) {
  // With a non-null filter, only hits whose m_idBelong equals it are written. The pointers keep
  // the hits' order and let recordWrittenLocked see the kept rows without copies.
  std::vector<const TextHit*> rows;
  rows.reserve(hits.size());
  for (const TextHit& h : hits)
    if (filter.isNull() || h.m_idBelong == filter) rows.push_back(&h);
  // Nothing is left after filtering, so no statement is prepared and nothing is written.
  if (rows.empty()) return true;
  const std::string head = "insert into " + table + kInsertColumns;
  size_t done = 0;
  // Full batches of kRowsPerStatement rows go through the multi-row statement. The remainder,
  // fewer than one batch, falls through to the one-row loop below. With batches of N and 2N + 3
  // rows, that is two batched steps, then three single ones.
  if (m_insertMode == InsertMode::kMultiRow && rows.size() >= static_cast<size_t>(kRowsPerStatement)) {
    FindResultStatement* st = cachedStatement(head + rowPlaceholders(kRowsPerStatement) + ";");
    if (!st) return false;
    // One RowTexts per row, since all of a batch's texts are bound without copies and must live
    // until its single step.
    std::vector<RowTexts> texts(static_cast<size_t>(kRowsPerStatement));
    for (; rows.size() - done >= texts.size(); done += texts.size()) {
      for (size_t i = 0; i < texts.size(); ++i)
        if (!bindHit(*st, static_cast<int>(i) * kValuesPerRow, *rows[done + i], texts[i])) return false;
      const bool stepped = st->step() == SQLITE_DONE;
      // Reset before the result is checked so the cached statement can run again. On failure, the
      // rows already stepped stay for the caller's rollback.
      st->reset();
      if (!stepped) return false;
      // onRowChange queued one entry per row this step inserted. recordWrittenLocked pairs them
      // with these rows in order; if the counts differ, it invalidates the affected copies
      // instead.
      recordWrittenLocked(&rows[done], texts.size());
    }
  }
  // One row per step; rows with the identity transform (everything
  // directly in a layout) take a statement with the transform as constants.
  FindResultStatement* st = cachedStatement(head + rowPlaceholders(1) + ";");
  // Nineteen placeholders; kIdentityValues supplies the sixteen matrix constants and the closing
  // parenthesis.
  std::string identityRow = "(?";
  for (int i = 1; i < 19; ++i) identityRow += ",?";
  FindResultStatement* identity = cachedStatement(head + identityRow + kIdentityValues + ";");
  // Both statements are prepared before any row is written, even when every remaining row would
  // use only one of them.
  if (!st || !identity) return false;
  RowTexts texts;
  for (; done < rows.size(); ++done) {
    const TextHit& h = *rows[done];
    const bool plain = isIdentity(h.m_mat);
    FindResultStatement& use = plain ? *identity : *st;
    // An identity row binds only its first 19 values through the identity statement; any other row
    // binds all 35 through st.
    const bool stepped = bindHit(use, 0, h, texts, !plain) && use.step() == SQLITE_DONE;
    use.reset();
    if (!stepped) return false;
    recordWrittenLocked(&rows[done], 1);
  }
  return true;
}

// All of the hits go in one transaction. If any row fails, or the commit does, the rollback leaves
// none of them. An empty list returns true without opening a transaction.
bool FindResultDb::insertHits(const YqString& table, const std::vector<TextHit>& hits, YqDbObjectId filter) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  if (hits.empty()) return true;
  if (!beginLocked()) return false;
  if (!insertLocked(name, hits, filter)) {
    rollbackLocked();
    return false;
  }
  if (commitLocked()) return true;
  rollbackLocked();
  return false;
}

// The object's rows are deleted and the new hits written in one transaction, so other connections
// see either the old rows or the new ones. With an empty list the object just loses its rows.
bool FindResultDb::replaceObjectHits(const YqString& table, YqDbObjectId id,
                                     const std::vector<TextHit>& hits) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db || !beginLocked()) return false;
  const bool ok = runCachedWithId("DELETE FROM " + name + " WHERE m_id = ?1;", id) &&
                  insertLocked(name, hits, YqDbObjectId());
  if (ok && commitLocked()) return true;
  rollbackLocked();
  return false;
}

bool FindResultDb::replaceTopLevelHits(const YqString& table, YqDbObjectId top,
                                       const std::vector<TextHit>& hits) {
  // A single top-level object, handled through the list form.
  return replaceTopLevelHitsOf(table, {top}, hits);
}

bool FindResultDb::replaceTopLevelHitsOf(const YqString& table, const std::vector<YqDbObjectId>& tops,
                                         const std::vector<TextHit>& hits) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db || !beginLocked()) return false;
  bool ok = true;
  // A null id fails the whole replacement and rolls back. Each delete takes the rows nested under
  // the top object, plus the top's own rows when it is itself outermost (m_idOutermostBlk = 0).
  // The unary plus keeps SQLite from using an index for that column in the second term.
  for (size_t i = 0; ok && i < tops.size(); ++i)
    ok = !tops[i].isNull() &&
         runCachedWithId("DELETE FROM " + name + " WHERE m_idOutermostBlk = ?1 OR (m_id = ?1 AND +m_idOutermostBlk = 0);",
                         tops[i]);
  // The new hits are written once, unfiltered, after every delete has run.
  ok = ok && insertLocked(name, hits, YqDbObjectId());
  if (ok && commitLocked()) return true;
  rollbackLocked();
  return false;
}

bool FindResultDb::deleteObjectHits(const YqString& table, YqDbObjectId id) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  // Runs with no transaction of its own. It removes the object's rows, the rows that belong to it
  // and the rows whose outermost block it is.
  return runCachedWithId("DELETE FROM " + name + " WHERE m_id = ?1 or m_idBelong = ?1 or m_idOutermostBlk = ?1;", id);
}

bool FindResultDb::updateHit(const YqString& table, YqDbObjectId id, const TextHit& hit) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // The row is found by its path: the WHERE reuses ?19, ?15, ?18, ?1, ?9 and ?7, so those columns
  // are set to values they already hold, and m_id (?13) is not set at all. A hit whose path
  // matches no stored row changes nothing.
  FindResultStatement st(
      m_db, "update " + name +
                " set m_entType=?1,m_entOwnerType=?2,m_FilteredInvisible=?3,m_strSpaceName=?4,"
                "m_strTextForDis=?5,m_strContents=?6,m_nTextSort=?7,m_nTextNumber=?8,m_nTextType=?9,"
                "m_bReplaced=?10,m_bLayerLock=?11,m_bBlkTblRecIgnore=?12,m_layerId=?14,"
                "m_idBelong=?15,m_idBlkTblRec=?16,m_idFromMleaderAttDef=?17,m_idOutermostBlk=?18,"
                "m_nIndex=?19,mat00=?20,mat01=?21,mat02=?22,mat03=?23,mat10=?24,mat11=?25,"
                "mat12=?26,mat13=?27,mat20=?28,mat21=?29,mat22=?30,mat23=?31,mat30=?32,mat31=?33,"
                "mat32=?34,mat33=?35 where m_id=?36 and m_nIndex=?19 and m_idBelong=?15 and "
                "m_idOutermostBlk=?18 and m_entType=?1 and m_nTextType=?9 and m_nTextSort=?7;");
  RowTexts texts;
  // Everything is bound before the transaction opens, so a failed bind leaves no transaction open.
  if (!st.ok() || !bindHit(st, 0, hit, texts) || !st.bindId(36, id)) return false;
  if (!beginLocked()) return false;
  if (st.run()) {
    // Every row written holds the hit (its m_id kept).
    std::vector<const TextHit*> written(m_written.size(), &hit);
    recordWrittenLocked(written.data(), written.size(), &id);
    if (commitLocked()) return true;
  }
  rollbackLocked();
  return false;
}

int FindResultDb::countHits(const YqString& table, YqDbObjectId id) {
  const std::string name = checkedName(table);
  // -1 marks any failure, so 0 means the object has no rows.
  if (name.empty()) return -1;
  std::lock_guard lock(m_lock);
  if (!m_db) return -1;
  FindResultStatement st(m_db, "SELECT COUNT(*) FROM " + name + " WHERE m_id = ?1;");
  if (!st.ok() || !st.bindId(1, id) || st.step() != SQLITE_ROW) return -1;
  return sqlite3_column_int(st.get(), 0);
}

int64_t FindResultDb::rowCount(const YqString& table) {
  const std::string name = checkedName(table);
  if (name.empty()) return -1;
  std::lock_guard lock(m_lock);
  // Counts every row of the table.
  FindResultStatement st(m_db, "SELECT COUNT(*) FROM " + name + ";");
  if (!st.ok() || st.step() != SQLITE_ROW) return -1;
  return sqlite3_column_int64(st.get(), 0);
}

// REQUIRES: m_lock held.
bool FindResultDb::selectHits(const std::string& sql, const std::vector<std::pair<int, int64_t>>& intArgs,
                              std::vector<TextHit>& out) {
  // Kept prepared: the synchronisation reads an object's rows at every edit.
  FindResultStatement* st = cachedStatement(sql);
  if (!st) return false;
  int rc = SQLITE_ERROR;
  bool bound = true;
  // A failed bind stops the binding and leaves rc at SQLITE_ERROR, so nothing is stepped and false
  // is returned.
  for (const auto& [index, value] : intArgs) bound = bound && st->bindInt(index, value);
  if (bound)
    while ((rc = st->step()) == SQLITE_ROW) readTextHit(st->get(), out.emplace_back());
  // Reset on every path so the cached statement can run again.
  st->reset();
  return rc == SQLITE_DONE;
}

bool FindResultDb::selectById(const YqString& table, YqDbObjectId id, std::vector<TextHit>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  const size_t before = out.size();
  const bool ok = selectHits("SELECT * FROM " + name + " WHERE m_id = ?1 ORDER BY m_id, id;",
                             {{1, id.isNull() ? 0 : id.asOldId()}}, out);
  // False both on failure and when the object has no rows; rows already in out before the call are
  // not counted.
  return ok && out.size() > before;
}

bool FindResultDb::selectByLayer(const YqString& table, YqDbObjectId layerId, std::vector<TextHit>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // No ORDER BY: rows come in whatever order SQLite reads them.
  return selectHits("SELECT * FROM " + name + " WHERE m_layerId = ?1;",
                    {{1, layerId.isNull() ? 0 : layerId.asOldId()}}, out);
}

bool FindResultDb::selectAll(const YqString& table, std::vector<TextHit>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // Every row, in row-number order.
  return selectHits("SELECT * FROM " + name + " ORDER BY id;", {}, out);
}

bool FindResultDb::selectOutermostBlock(const YqString& table, YqDbObjectId container, YqDbObjectId& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  FindResultStatement st(m_db, "SELECT m_idOutermostBlk FROM " + name + " WHERE m_idBelong = ?1;");
  if (!st.ok() || !st.bindId(1, container)) return false;
  bool any = false;
  // out takes each row's value in turn, so the last row read wins, and a zero column becomes the
  // null id. With no rows, out is untouched and false is returned.
  while (st.step() == SQLITE_ROW) {
    const int64_t v = sqlite3_column_int64(st.get(), 0);
    out = YqDbObjectId();
    if (v != 0) out.setFromOldId(v);
    any = true;
  }
  return any;
}

bool FindResultDb::selectOutermostBlocks(const YqString& table, YqDbObjectId container,
                                         std::vector<YqDbObjectId>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  // A null container asks for every distinct nonzero outermost block of the table and binds
  // nothing. Otherwise the query covers only the container's own rows and the rows belonging to
  // it.
  const char* which = container.isNull() ? "" : "(m_id = ?1 OR m_idBelong = ?1) AND ";
  FindResultStatement st(m_db, "SELECT DISTINCT m_idOutermostBlk FROM " + name + " WHERE " + which +
                                   "m_idOutermostBlk <> 0 ORDER BY m_idOutermostBlk;");
  if (!st.ok() || (!container.isNull() && !st.bindId(1, container))) return false;
  return readIds(st, out);
}

bool FindResultDb::selectIdsOfKind(const YqString& table, int32_t kind, std::vector<YqDbObjectId>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  // Distinct object ids of the rows of that kind, in ascending order.
  FindResultStatement st(m_db, "SELECT DISTINCT m_id FROM " + name + " WHERE m_entType = ?1 ORDER BY m_id;");
  if (!st.ok() || !st.bindInt(1, kind)) return false;
  return readIds(st, out);
}

bool FindResultDb::setLayerHidden(const YqString& table, YqDbObjectId layerId, bool hidden) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // Bit 4 of m_FilteredInvisible is set or cleared, so a mark of 1 becomes 5 when hidden and 5
  // becomes 1 again when shown. The WHERE skips rows already in the wanted state, so they are not
  // rewritten.
  const std::string sql =
      hidden ? "UPDATE " + name +
                   " SET m_FilteredInvisible = (m_FilteredInvisible | 4) WHERE m_layerId = ?1 AND "
                   "(m_FilteredInvisible & 4) = 0;"
             : "UPDATE " + name +
                   " SET m_FilteredInvisible = (m_FilteredInvisible & ~4) WHERE m_layerId = ?1 AND "
                   "(m_FilteredInvisible & 4) <> 0;";
  FindResultStatement st(m_db, sql);
  if (!st.ok() || !st.bindId(1, layerId) || !beginLocked()) return false;
  const bool ran = st.run();
  // The update changes marks only, so the queued rows are dropped rather than recorded in the text
  // copies.
  m_written.clear();  // marks only: the texts' copies stay right
  if (ran && commitLocked()) return true;
  rollbackLocked();
  return false;
}

bool FindResultDb::syncFilteredInvisible(const YqString& table,
                                         std::map<YqDbObjectId, std::pair<int32_t, int32_t>>& values) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // Stored values, read in chunks of bound identifiers.
  constexpr size_t kChunk = 500;
  std::vector<YqDbObjectId> ids;
  ids.reserve(values.size());
  for (const auto& entry : values) ids.push_back(entry.first);
  for (size_t begin = 0; begin < ids.size(); begin += kChunk) {
    const size_t n = std::min(kChunk, ids.size() - begin);
    std::string sql = "SELECT m_id,m_FilteredInvisible FROM " + name + " WHERE m_id in (?";
    for (size_t i = 1; i < n; ++i) sql += ",?";
    sql += ");";
    FindResultStatement st(m_db, sql);
    if (!st.ok()) return false;
    for (size_t i = 0; i < n; ++i)
      if (!st.bindId(static_cast<int>(i) + 1, ids[begin + i])) return false;
    int rc;
    while ((rc = st.step()) == SQLITE_ROW) {
      YqDbObjectId id;
      // A zero column stays the null id. When an object has several rows, the last one read sets
      // its stored value. Ids with no row keep the stored value the caller passed.
      if (const int64_t v = sqlite3_column_int64(st.get(), 0)) id.setFromOldId(v);
      values[id].second = sqlite3_column_int(st.get(), 1);
    }
    if (rc != SQLITE_DONE) return false;
  }
  bool differs = false;
  for (const auto& entry : values) differs = differs || entry.second.first != entry.second.second;
  // Nothing differs, so no transaction is opened and nothing is written.
  if (!differs) return true;

  FindResultStatement st(m_db, "update " + name + " set m_FilteredInvisible=? where m_id=?;");
  if (!st.ok() || !beginLocked()) return false;
  bool ok = true;
  for (const auto& [id, wantedStored] : values) {
    if (wantedStored.first == wantedStored.second) continue;
    // Rewrites every row of the object with the wanted mark.
    ok = st.bindInt(1, wantedStored.first) && st.bindId(2, id) && st.step() == SQLITE_DONE;
    st.reset();
    m_written.clear();  // marks only
    if (!ok) break;
  }
  if (ok && commitLocked()) return true;
  rollbackLocked();
  return false;
}

namespace {

// The row path of the row st is on: columns 0 to 7 as selectRowPaths and
// retextObjectHits read them.
FindResultDb::RowPath readRowPath(sqlite3_stmt* s) {
  // Zero id columns leave belong and outermost null.
  FindResultDb::RowPath p;
  p.rowId = sqlite3_column_int64(s, 0);
  if (const int64_t v = sqlite3_column_int64(s, 1)) p.belong.setFromOldId(v);
  if (const int64_t v = sqlite3_column_int64(s, 2)) p.outermost.setFromOldId(v);
  p.index = sqlite3_column_int64(s, 3);
  p.kind = sqlite3_column_int(s, 4);
  p.textType = sqlite3_column_int(s, 5);
  p.textSort = sqlite3_column_int(s, 6);
  p.hidden = sqlite3_column_int(s, 7);
  return p;
}

// Order matters: readRowPath reads these columns by position, 0 to 7.
constexpr const char* kRowPathColumns =
    "id, m_idBelong, m_idOutermostBlk, m_nIndex, m_entType, m_nTextType, m_nTextSort, m_FilteredInvisible";

}  // namespace

bool FindResultDb::selectRowPaths(const YqString& table, YqDbObjectId id, std::vector<RowPath>& out) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // Kept prepared; rows come in row-number order.
  FindResultStatement* st =
      cachedStatement(std::string("SELECT ") + kRowPathColumns + " FROM " + name + " WHERE m_id = ?1 ORDER BY id;");
  if (!st || !st->bindId(1, id)) return false;
  int rc;
  while ((rc = st->step()) == SQLITE_ROW) out.push_back(readRowPath(st->get()));
  st->reset();
  return rc == SQLITE_DONE;
}

// Called as kNotePathFunction from the update in retextObjectHits, with argv holding the changed
// row's id, m_idBelong, m_idOutermostBlk and m_FilteredInvisible. A path is recorded only while
// m_notedPaths is set. The mark is returned unchanged, so the column keeps its value.
void FindResultDb::notePath(sqlite3_context* ctx, int, sqlite3_value** argv) {
  auto* self = static_cast<FindResultDb*>(sqlite3_user_data(ctx));  // m_lock is held: called from a step
  if (self->m_notedPaths) {
    RowPath& p = self->m_notedPaths->emplace_back();
    p.rowId = sqlite3_value_int64(argv[0]);
    if (const int64_t v = sqlite3_value_int64(argv[1])) p.belong.setFromOldId(v);
    if (const int64_t v = sqlite3_value_int64(argv[2])) p.outermost.setFromOldId(v);
    p.hidden = sqlite3_value_int(argv[3]);
  }
  sqlite3_result_value(ctx, argv[3]);
}

// Rewrites the texts of the object's stored rows in place, one hit per path, in one transaction.
// written receives the path of every row changed, and objectRows the object's row count before the
// updates.
bool FindResultDb::retextObjectHits(const YqString& table, YqDbObjectId id, const std::vector<TextHit>& hits,
                                    std::vector<RowPath>& written, int64_t& objectRows) {
  written.clear();
  objectRows = 0;
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  // The marks are set to themselves through notePath, which hands each
  // row's path to written as the row is rewritten (RETURNING would make
  // SQLite gather the rows first and take twice as long).
  FindResultStatement* texts = cachedStatement(
      "UPDATE " + name +
      " SET m_strTextForDis=?5, m_strContents=?6, m_nTextNumber=?8, m_bReplaced=?10, m_bLayerLock=?11,"
      " m_bBlkTblRecIgnore=?12, m_layerId=?14, m_idFromMleaderAttDef=?17, m_FilteredInvisible=" +
      std::string(kNotePathFunction) + "(id, m_idBelong, m_idOutermostBlk, m_FilteredInvisible)" +
      " WHERE m_id=?36 AND m_nIndex=?19 AND m_entType=?1 AND m_nTextType=?9 AND m_nTextSort=?7;");
  FindResultStatement* count = cachedStatement("SELECT COUNT(*) FROM " + name + " WHERE m_id = ?1;");
  if (!texts || !count || !beginLocked()) return false;
  // This is end when the table has no text copy; the copy is then left alone.
  const auto textIndex = m_textIndexes.find(name);
  // The count is taken inside the transaction, before any update.
  bool ok = count->bindId(1, id) && count->step() == SQLITE_ROW;
  if (ok) objectRows = sqlite3_column_int64(count->get(), 0);
  count->reset();
  std::vector<int64_t> rowIds;
  for (size_t i = 0; ok && i < hits.size(); ++i) {
    RowTexts bound;
    const size_t from = written.size();
    // Set only around this step, so notePath called from any other statement records nothing.
    m_notedPaths = &written;
    ok = bindHit(*texts, 0, hits[i], bound, false) && texts->bindId(36, id) && texts->step() == SQLITE_DONE;
    m_notedPaths = nullptr;
    texts->reset();
    // notePath sees only id, belong, outermost and mark. The rest of the path equals this hit's,
    // since the WHERE matched on those columns.
    for (size_t k = from; k < written.size(); ++k) {
      written[k].index = hits[i].m_nIndex;
      written[k].kind = hits[i].m_entType;
      written[k].textType = hits[i].m_nTextType;
      written[k].textSort = hits[i].m_nTextSort;
    }
    // Every row written holds this hit's text, in its own layout.
    rowIds.clear();
    // onRowChange queued one entry per updated row. Their row numbers let the copy take the new
    // text in place instead of being rebuilt.
    for (const auto& [index, rowId] : m_written) rowIds.push_back(rowId);
    if (ok && textIndex != m_textIndexes.end()) textIndex->second->retext(rowIds, hits[i].m_strTextForDis);
    m_written.clear();
  }
  if (ok && commitLocked()) return true;
  rollbackLocked();
  // On failure written is emptied, so the caller sees no path of a rolled-back row; objectRows may
  // still hold the count.
  written.clear();
  return false;
}

// Each pair is a row number and the mark to store. All are written in one transaction, and an
// empty list returns true without opening one.
bool FindResultDb::setRowMarks(const YqString& table, const std::vector<std::pair<int64_t, int32_t>>& marks) {
  const std::string name = checkedName(table);
  if (name.empty()) return false;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  if (marks.empty()) return true;
  FindResultStatement* st = cachedStatement("UPDATE " + name + " SET m_FilteredInvisible=?1 WHERE id=?2;");
  if (!st || !beginLocked()) return false;
  bool ok = true;
  for (size_t i = 0; ok && i < marks.size(); ++i) {
    ok = st->bindInt(1, marks[i].second) && st->bindInt(2, marks[i].first) && st->step() == SQLITE_DONE;
    st->reset();
    // The update changes marks only, so the queued rows are dropped and the copies stay unchanged.
    m_written.clear();  // marks only: the copy holds no marks
  }
  if (ok && commitLocked()) return true;
  rollbackLocked();
  return false;
}
