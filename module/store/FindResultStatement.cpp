/*
 * Wraps one sqlite3_stmt. A failed prepare leaves the handle null, so every bind then answers
 * false and step answers SQLITE_MISUSE. cachedStatement keeps each prepared statement in a map
 * keyed by its SQL text, so the same query text is prepared once per cache.
 */
#include "FindResultStatement.h"

#include <sqlite3.h>

FindResultStatement::FindResultStatement(sqlite3* db, std::string_view sql) {
  // A null connection or empty SQL leaves m_stmt null, so ok() is false.
  if (!db || sql.empty()) return;
  if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &m_stmt, nullptr) != SQLITE_OK) {
    // sqlite3_finalize accepts null, so whatever prepare left is released before the handle is
    // cleared.
    sqlite3_finalize(m_stmt);
    m_stmt = nullptr;
  }
}

FindResultStatement::~FindResultStatement() { sqlite3_finalize(m_stmt); }

bool FindResultStatement::bindInt(int index, int64_t value) {
  return m_stmt && sqlite3_bind_int64(m_stmt, index, value) == SQLITE_OK;
}

bool FindResultStatement::bindDouble(int index, double value) {
  return m_stmt && sqlite3_bind_double(m_stmt, index, value) == SQLITE_OK;
}

// The UTF-8 conversion is a temporary, so it goes through bindUtf8, where SQLITE_TRANSIENT makes
// SQLite copy it.
bool FindResultStatement::bindText(int index, YqStringView text) { return bindUtf8(index, yq::toUtf8(text)); }

bool FindResultStatement::bindUtf8(int index, std::string_view text) {
  // An empty text is bound as '' (a null pointer would bind NULL).
  return m_stmt && sqlite3_bind_text64(m_stmt, index, text.empty() ? "" : text.data(), text.size(),
                                       SQLITE_TRANSIENT, SQLITE_UTF8) == SQLITE_OK;
}

bool FindResultStatement::bindUtf8Static(int index, std::string_view text) {
  return m_stmt && sqlite3_bind_text64(m_stmt, index, text.empty() ? "" : text.data(), text.size(),
                                       SQLITE_STATIC, SQLITE_UTF8) == SQLITE_OK;
}

int FindResultStatement::step() { return m_stmt ? sqlite3_step(m_stmt) : SQLITE_MISUSE; }

void FindResultStatement::reset() {
  if (m_stmt) sqlite3_reset(m_stmt);
}

bool FindResultStatement::run() {
  int rc;
  // Result rows are discarded; any code other than SQLITE_ROW ends the loop, and the statement is
  // not reset here.
  while ((rc = step()) == SQLITE_ROW) {
  }
  return rc == SQLITE_DONE;
}

FindResultStatement* cachedStatement(sqlite3* db, FindResultStatements& cache, const std::string& sql) {
  auto it = cache.find(sql);
  if (it == cache.end()) {
    auto st = std::make_unique<FindResultStatement>(db, sql);
    // A statement that failed to prepare is destroyed rather than cached, so a later call with the
    // same SQL tries again.
    if (!st->ok()) return nullptr;
    it = cache.emplace(sql, std::move(st)).first;
  }
  return it->second.get();
}
