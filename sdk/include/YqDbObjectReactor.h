#pragma once
// Transient object reactor: attached to one object with addReactor, owned by
// whoever attached it. Notifications run on the thread that made the change
// (the main thread), after the change is complete.
class YqDbObject;
class YqDbObjectId;

class YqDbObjectReactor {
 public:
  virtual ~YqDbObjectReactor() = default;
  virtual void openedForModify(const YqDbObject* dbObj) {}
  // Sent when an object that was open for write is closed.
  virtual void modified(const YqDbObject* dbObj) {}
  virtual void erased(const YqDbObject* dbObj, bool erasing) {}
  // The object is about to be deleted from memory (database destroyed).
  virtual void goodbye(const YqDbObject* dbObj) {}
  virtual void unappended(const YqDbObject* dbObj) {}
  virtual void reappended(const YqDbObject* dbObj) {}
};
