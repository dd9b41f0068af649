#pragma once
// FindResultStatement: one prepared SQLite statement, finalized on
// destruction. Parameters are numbered from 1; texts are bound as UTF-8
// copies (SQLite keeps its own), identifiers as asOldId() (0 for null).
//
// REQUIRES: the caller holds the database lock of the connection
// (FindResultDb) for the statement's whole life.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "YqDbObjectId.h"
#include "YqString.h"

struct sqlite3;
struct sqlite3_stmt;

class FindResultStatement {
 public:
  FindResultStatement(sqlite3* db, std::string_view sql);
  ~FindResultStatement();
  FindResultStatement(const FindResultStatement&) = delete;
  FindResultStatement& operator=(const FindResultStatement&) = delete;

  bool ok() const { return m_stmt != nullptr; }
  sqlite3_stmt* get() const { return m_stmt; }

  bool bindInt(int index, int64_t value);
  bool bindDouble(int index, double value);
  bool bindId(int index, YqDbObjectId id) { return bindInt(index, id.isNull() ? 0 : id.asOldId()); }
  bool bindText(int index, YqStringView text);
  bool bindUtf8(int index, std::string_view text);
  // Binds without copying: text must stay unchanged until the statement
  // has been stepped and reset.
  bool bindUtf8Static(int index, std::string_view text);

  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  // Makes the statement ready to run again (bindings stay).
  void reset();
  // Runs the statement to its end; true when it finished cleanly.
  bool run();

 private:
  sqlite3_stmt* m_stmt = nullptr;
};

// Prepared statements kept by their SQL until cleared.
using FindResultStatements = std::map<std::string, std::unique_ptr<FindResultStatement>>;
// The statement for sql in cache, prepared on db at first use; null when it
// cannot be prepared (nothing is kept then).
FindResultStatement* cachedStatement(sqlite3* db, FindResultStatements& cache, const std::string& sql);
