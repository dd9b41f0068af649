#pragma once
// FindResultReader: a second, read-only connection to the store's file, so
// that a large text query can read half of its rows on another thread
// while the store's own connection reads the other half.
//
// It sees what the store has committed: FindResultDb uses it only while its
// own connection has no transaction open, under its database lock, and
// every statement is reset after each step run (no read lock is kept).
//
// Threads: used by one thread at a time, under FindResultDb's lock.
#include <string>

#include "FindResultStatement.h"

struct sqlite3;

class FindResultReader {
 public:
  FindResultReader() = default;
  ~FindResultReader();
  FindResultReader(const FindResultReader&) = delete;
  FindResultReader& operator=(const FindResultReader&) = delete;

  // Opens the connection to path (read-only, with the match function);
  // false when it cannot be opened.
  bool open(const std::string& path);
  bool isOpen() const { return m_db != nullptr; }
  void close();
  // The prepared statement for sql, made on first use; null when it cannot
  // be prepared.
  FindResultStatement* statement(const std::string& sql);
  // Statements prepared before a table was dropped or changed go.
  void forgetStatements() { m_statements.clear(); }

 private:
  sqlite3* m_db = nullptr;
  FindResultStatements m_statements;
};
