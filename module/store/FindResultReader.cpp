#include "FindResultReader.h"

#include <sqlite3.h>

#include "FindResultMatch.h"

namespace {
// The pages come through the memory map; its own cache stays small.
constexpr const char* kPragmas = "PRAGMA mmap_size = 4294967296; PRAGMA cache_size = -8192;";
}  // namespace

FindResultReader::~FindResultReader() { close(); }

bool FindResultReader::open(const std::string& path) {
  // Reopening first drops any earlier connection and its statements.
  close();
  sqlite3* db = nullptr;
  const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, kPragmas, nullptr, nullptr, nullptr) != SQLITE_OK || !FindResultMatch::registerFunction(db)) {
    // A handle that opened but failed a later step is closed here, so m_db stays null after any
    // failure.
    sqlite3_close_v2(db);
    return false;
  }
  m_db = db;
  return true;
}

void FindResultReader::close() {
  // Statements are finalized before the connection they were prepared on is closed.
  m_statements.clear();
  if (m_db) sqlite3_close_v2(m_db);
  m_db = nullptr;
}

FindResultStatement* FindResultReader::statement(const std::string& sql) {
  return m_db ? cachedStatement(m_db, m_statements, sql) : nullptr;
}
