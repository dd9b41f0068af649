#pragma once
// A database reactor that forwards changes to FindResultSync, as the
// synchronisation reactor does, for one table.
#include "FindResultSync.h"
#include "YqDbDatabaseReactor.h"
#include "YqString.h"

class SyncReactor : public YqDbDatabaseReactor {
 public:
  SyncReactor(FindResultSync& sync, YqString table) : m_sync(sync), m_table(std::move(table)) {}
  void objectAppended(const YqDbDatabase* db, const YqDbObject* obj) override;
  void objectModified(const YqDbDatabase* db, const YqDbObject* obj) override;
  void objectErased(const YqDbDatabase* db, const YqDbObject* obj, bool erased) override;
  int failures = 0;  // calls that answered false

 private:
  FindResultSync& m_sync;
  YqString m_table;
};
