#pragma once
// Database reactor: every object change in one database. Added with
// YqDbDatabase::addReactor; owned by the caller, who removes it before
// deleting it (or on goodbye).
class YqDbDatabase;
class YqDbObject;

class YqDbDatabaseReactor {
 public:
  virtual ~YqDbDatabaseReactor() = default;
  virtual void objectAppended(const YqDbDatabase* db, const YqDbObject* obj) {}
  // Undo of an append, and redo of it.
  virtual void objectUnAppended(const YqDbDatabase* db, const YqDbObject* obj) {}
  virtual void objectReAppended(const YqDbDatabase* db, const YqDbObject* obj) {}
  virtual void objectOpenedForModify(const YqDbDatabase* db, const YqDbObject* obj) {}
  // Sent when an object that was open for write is closed.
  virtual void objectModified(const YqDbDatabase* db, const YqDbObject* obj) {}
  virtual void objectErased(const YqDbDatabase* db, const YqDbObject* obj, bool erased) {}
  // The database is being destroyed; it is still readable during the call.
  virtual void goodbye(const YqDbDatabase* db) {}
};
