// FindResultDb: the connection, its folder and file, tables and plain
// statements. Row operations are in FindResultDbRows.cpp.
#include "FindResultDb.h"

#include <cerrno>
#include <cstring>

#include <sqlite3.h>

#include "FindResultFolder.h"
#include "FindResultMatch.h"
#include "FindResultReader.h"
#include "FindResultStatement.h"
#include "FindResultTableName.h"

namespace {

// The column text of a result table, as the table is created.
constexpr const char* kColumns =
    "(              id                      INTEGER       PRIMARY KEY AUTOINCREMENT NOT NULL,"
    "              m_entType               INT DEFAULT(0),"
    "              m_entOwnerType          INT DEFAULT(0),"
    "              m_FilteredInvisible     INT DEFAULT(0),"
    "              m_strSpaceName          TEXT DEFAULT '',"
    "              m_strTextForDis         TEXT DEFAULT '',"
    "              m_strContents           TEXT DEFAULT '',"
    "              m_nTextSort             INT DEFAULT(0),"
    "              m_nTextNumber           INT DEFAULT(0),"
    "              m_nTextType             INT DEFAULT(0),"
    "              m_bReplaced             INT DEFAULT(0),"
    "              m_bLayerLock            INT DEFAULT(0),"
    "              m_bBlkTblRecIgnore      INT DEFAULT(0),"
    "              m_id                    BIGINT DEFAULT(0),"
    "              m_layerId               BIGINT DEFAULT(0),"
    "              m_idBelong              BIGINT DEFAULT(0),"
    "              m_idBlkTblRec           BIGINT DEFAULT(0),"
    "              m_idFromMleaderAttDef   BIGINT DEFAULT(0),"
    "              m_idOutermostBlk        BIGINT DEFAULT(0),"
    "              m_nIndex                BIGINT DEFAULT(0),"
    "              mat00                   REAL DEFAULT(0),"
    "              mat01                   REAL DEFAULT(0),"
    "              mat02                   REAL DEFAULT(0),"
    "              mat03                   REAL DEFAULT(0),"
    "              mat10                   REAL DEFAULT(0),"
    "              mat11                   REAL DEFAULT(0),"
    "              mat12                   REAL DEFAULT(0),"
    "              mat13                   REAL DEFAULT(0),"
    "              mat20                   REAL DEFAULT(0),"
    "              mat21                   REAL DEFAULT(0),"
    "              mat22                   REAL DEFAULT(0),"
    "              mat23                   REAL DEFAULT(0),"
    "              mat30                   REAL DEFAULT(0),"
    "              mat31                   REAL DEFAULT(0),"
    "              mat32                   REAL DEFAULT(0),"
    "              mat33                   REAL DEFAULT(0)"
    "              );";

// Read-write, create, no-mutex, private cache.
constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX |
                           SQLITE_OPEN_PRIVATECACHE;

// The store is a throw-away index of this process: no fsync, the rollback
// journal in memory (ROLLBACK still works). Locking stays normal: a large
// query reads half its rows through a second connection (FindResultReader).
// The file is read through a memory map; the page cache holds the pages a
// large rewrite dirties in a table of a million texts.
constexpr const char* kPragmas =
    "PRAGMA synchronous = OFF;"
    "PRAGMA journal_mode = MEMORY;"
    "PRAGMA temp_store = MEMORY;"
    "PRAGMA cache_size = -131072;"
    "PRAGMA mmap_size = 4294967296;"
    "CREATE TEMP TABLE yqfind_selection(id INTEGER PRIMARY KEY);";

}  // namespace

// The folder and reader objects live as long as the store; the connection, and the folder's file,
// are made only by open.
FindResultDb::FindResultDb()
    : m_folder(std::make_unique<FindResultFolder>()), m_reader(std::make_unique<FindResultReader>()) {}

FindResultDb::~FindResultDb() { close(); }

std::string FindResultDb::openError() const {
  std::lock_guard lock(m_lock);
  return m_openError;
}

// openLocked runs entirely under the lock, so no other call sees a half-prepared connection.
bool FindResultDb::open() {
  std::lock_guard lock(m_lock);
  return openLocked();
}

bool FindResultDb::openLocked() {
  if (m_db) return true;
  if (!m_folder->create()) {
    // errno is read right after the folder call, so the message describes that failure.
    m_openError = "cannot make a private folder in " + FindResultFolder::tempRoot() + ": " + std::strerror(errno);
    return false;
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(m_folder->filePath().c_str(), &db, kOpenFlags, nullptr) != SQLITE_OK) {
    // Without a handle SQLite could not allocate one, hence the fixed text; sqlite3_close_v2
    // accepts a null handle.
    m_openError = std::string("cannot open the store: ") + (db ? sqlite3_errmsg(db) : "out of memory");
    sqlite3_close_v2(db);
    m_folder->remove();
    return false;
  }
  // notePath receives this as user data so the static function can reach m_notedPaths.
  // SQLITE_DIRECTONLY keeps the function out of triggers and views.
  if (sqlite3_exec(db, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !FindResultMatch::registerFunction(db) ||
      sqlite3_create_function_v2(db, kNotePathFunction, 4, SQLITE_UTF8 | SQLITE_DIRECTONLY, this, &notePath,
                                 nullptr, nullptr, nullptr) != SQLITE_OK) {
    m_openError = std::string("cannot prepare the store: ") + sqlite3_errmsg(db);
    sqlite3_close_v2(db);
    m_folder->remove();
    return false;
  }
  // m_db is assigned only after every step succeeded, which keeps it non-null exactly while the
  // store is open.
  m_openError.clear();
  m_db = db;
  // The hooks go on the finished connection. The update hook passes every row change, with this,
  // to onRowChange.
  sqlite3_update_hook(m_db, &FindResultDb::onRowChange, this);
  // Any transaction undone (also one a statement ran): deleted rows are back.
  sqlite3_rollback_hook(
      m_db, [](void* self) { static_cast<FindResultDb*>(self)->invalidateTextIndexesLocked(); }, this);
  return true;
}

void FindResultDb::close() {
  std::lock_guard lock(m_lock);
  closeLocked();
}

// m_batch is cleared because closing the connection discards its open transaction. The reader
// connection and every prepared statement go before sqlite3_close_v2. Every per-table cache is
// emptied, since the file is removed with the folder.
void FindResultDb::closeLocked() {
  m_batch = false;  // closing ends its transaction
  m_reader->close();
  m_statements.clear();
  m_indexed.clear();
  m_textIndexes.clear();
  m_written.clear();
  m_pageCandidates = {};
  m_selection.clear();
  m_selectionFilled = false;
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
  m_folder->remove();
}

bool FindResultDb::isOpen() const {
  std::lock_guard lock(m_lock);
  return m_db != nullptr;
}

std::string FindResultDb::path() const {
  std::lock_guard lock(m_lock);
  return m_db ? m_folder->filePath() : std::string();
}

bool FindResultDb::execLocked(const char* sql) {
  return m_db && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Inside a batch each call becomes a named savepoint, so a failed call undoes only its own writes
// and the batch transaction stays open.
bool FindResultDb::beginLocked() {
  return execLocked(m_batch ? "SAVEPOINT yqfind_call;" : "BEGIN TRANSACTION;");
}

bool FindResultDb::commitLocked() {
  return execLocked(m_batch ? "RELEASE yqfind_call;" : "COMMIT TRANSACTION;");
}

// ROLLBACK TO leaves the savepoint on the stack, so RELEASE follows to pop it, and the batch
// transaction continues.
void FindResultDb::rollbackLocked() {
  invalidateTextIndexesLocked();  // rows deleted by the undone writes are back
  if (!m_batch) {
    execLocked("ROLLBACK TRANSACTION;");
    return;
  }
  execLocked("ROLLBACK TO yqfind_call;");
  execLocked("RELEASE yqfind_call;");
}

// Fails when the store is closed, a batch is already open, or BEGIN fails; m_batch is set only
// once the transaction is open.
bool FindResultDb::beginBatch() {
  std::lock_guard lock(m_lock);
  if (!m_db || m_batch || !execLocked("BEGIN TRANSACTION;")) return false;
  m_batch = true;
  return true;
}

// m_batch is cleared before the commit, so later calls open their own transactions whatever the
// outcome. A failed commit is rolled back and the text copies are invalidated, because rows
// deleted in the batch are back.
bool FindResultDb::endBatch() {
  std::lock_guard lock(m_lock);
  if (!m_batch) return false;
  m_batch = false;
  if (execLocked("COMMIT TRANSACTION;")) return true;
  execLocked("ROLLBACK TRANSACTION;");
  invalidateTextIndexesLocked();
  return false;
}

// The name is checked before it is pasted into the statement. The text copy is made or reused and
// emptied only after the commit, because a new table has no rows; on failure the transaction is
// rolled back.
bool FindResultDb::createTable(const YqString& table) {
  if (!FindResultTableName::isValid(table)) return false;
  const std::string sql = "CREATE TABLE " + yq::toUtf8(table) + kColumns;
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  if (!beginLocked()) return false;
  if (execLocked(sql.c_str()) && commitLocked()) {
    auto& index = m_textIndexes[yq::toUtf8(table)];
    if (!index) index = std::make_unique<FindResultTextIndex>();
    index->clear();  // a new table: an empty copy that follows it
    return true;
  }
  rollbackLocked();
  return false;
}

// The lock is taken once per column, so a waiting query waits for one index at most. m_indexed is
// checked inside each hold because another thread may have finished the set meanwhile, which gives
// true at once. For example, a table lacking all three indexes takes three holds and three CREATE
// INDEX statements before it is recorded.
bool FindResultDb::ensureLookupIndexes(const YqString& table, const std::atomic<bool>* cancel) {
  if (!FindResultTableName::isValid(table)) return false;
  // The name is a checked "table_<md5>": safe to write into the statement.
  const std::string t = yq::toUtf8(table);
  for (const char* column : {"m_id", "m_idBelong", "m_idOutermostBlk"}) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    std::lock_guard lock(m_lock);
    if (!m_db || (cancel && m_batch)) return false;
    if (m_indexed.count(table)) return true;
    if (!execLocked(("CREATE INDEX IF NOT EXISTS " + t + "_" + column + " ON " + t + "(" + column + ");").c_str()))
      return false;
    // The cached statements of both connections are dropped so they are prepared again and can
    // plan with the new index.
    m_statements.clear();  // statements prepared before may plan without it
    m_reader->forgetStatements();
  }
  // The store may have closed between holds, so the table is recorded only while it is still open.
  std::lock_guard lock(m_lock);
  if (!m_db) return false;
  m_indexed.insert(table);
  return true;
}

// Before DROP runs, the cached statements of both connections are dropped, the table's text copy
// is erased and the page candidates are reset. m_indexed forgets the table, so a table made again
// under that name gets its indexes again.
bool FindResultDb::dropTable(const YqString& table) {
  if (!FindResultTableName::isValid(table)) return false;
  const std::string sql = "DROP TABLE " + yq::toUtf8(table);
  std::lock_guard lock(m_lock);
  m_statements.clear();
  m_reader->forgetStatements();
  m_indexed.erase(table);
  if (const auto it = m_textIndexes.find(yq::toUtf8(table)); it != m_textIndexes.end()) m_textIndexes.erase(it);
  m_pageCandidates = {};
  return execLocked(sql.c_str());
}

// The answer is a COUNT over sqlite_master, so it is 0 or 1. A closed store, a statement that
// cannot be prepared, or a failed bind or step gives 0.
int FindResultDb::tableExists(const YqString& table) {
  if (!FindResultTableName::isValid(table)) return 0;
  std::lock_guard lock(m_lock);
  // Asked at every edit of a followed drawing: kept prepared.
  FindResultStatement* st = cachedStatement("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name=?;");
  if (!st) return 0;
  const int n = st->bindText(1, table) && st->step() == SQLITE_ROW ? sqlite3_column_int(st->get(), 0) : 0;
  st->reset();
  return n;
}

// A failed run invalidates the text copies, because SQLite undid the deletes the update hook had
// already passed on.
bool FindResultDb::runCachedWithId(const std::string& sql, YqDbObjectId id) {
  FindResultStatement* st = cachedStatement(sql);
  if (!st) return false;
  const bool ok = st->bindId(1, id) && st->run();
  st->reset();
  if (!ok) invalidateTextIndexesLocked();  // SQLite undid what the statement had deleted
  return ok;
}

FindResultStatement* FindResultDb::cachedStatement(const std::string& sql) {
  return ::cachedStatement(m_db, m_statements, sql);
}

// Empty text gives false without touching the connection. After a failure the copies are
// invalidated, and settleWrittenLocked then deals with rows the statement wrote without recording
// them.
bool FindResultDb::execute(const std::string& sql) {
  if (sql.empty()) return false;
  std::lock_guard lock(m_lock);
  const bool ok = execLocked(sql.c_str());
  if (!ok) invalidateTextIndexesLocked();
  settleWrittenLocked();
  return ok;
}

// Uses a fresh, uncached statement. out takes the first column of each row in turn, so it ends
// with the last row's value, with NULL read as empty; with no row, out is left untouched. Ending
// with anything other than SQLITE_DONE invalidates the copies.
bool FindResultDb::queryScalar(const std::string& sql, std::string& out) {
  std::lock_guard lock(m_lock);
  FindResultStatement st(m_db, sql);
  if (!st.ok()) return false;
  int rc;
  while ((rc = st.step()) == SQLITE_ROW) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st.get(), 0));
    out.assign(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st.get(), 0)));
  }
  if (rc != SQLITE_DONE) invalidateTextIndexesLocked();
  settleWrittenLocked();
  return rc == SQLITE_DONE;
}
