#pragma once
// YqDbObject: base of everything stored in a drawing database.
//
// Open/close protocol (invariants, checked by the database):
//  1. An object in a database is reached only through yqdbOpenObject and is
//     given back with close(); a pointer must not be used after close().
//  2. Any number of readers, or exactly one writer, at a time. Opening for
//     write while readers exist answers eWasOpenForRead; opening for read or
//     write while a writer exists answers eWasOpenForWrite. upgradeOpen turns
//     the only reader into the writer.
//  3. Opening an entity for write (or upgrading it) while its layer is locked
//     answers eOnLockedLayer (87) and leaves the open state unchanged
//     (not for an entity living only in memory, rule 10).
//  4. An erased object opens only when openErased is true.
//  5. Every write-open (and upgradeOpen) sends openedForModify; the first one
//     of an object inside an undo step also records its state (for undo).
//     Each makes the database modified (YqDbDatabase.h), unless the object
//     lives only in memory (rule 10).
//     Closing a write-open object (or downgradeOpen) sends modified to its
//     object reactors and objectModified to database reactors, and sets the
//     modified-since-load flag. The object is already closed (or open for
//     read, after downgradeOpen) when the notifications run.
//  6. Threads: see YqDbDatabase.h. Objects are opened for write on the main
//     thread only; readers on other threads hold the database's read lock.
//  7. An object added to a database (addYqDbObject, appendYqDbEntity,
//     YqDbSymbolTable::add, YqDbDictionary::setAt) is left open for write;
//     the caller closes it.
//  8. kForNotify opens like kForRead; isNotifyEnabled() answers whether the
//     object is open in any mode.
//  9. An object of a read-only database (an external reference's drawing,
//     YqDbDatabase.h) never opens for write: eReadOnlyDatabase, also from
//     upgradeOpen.
// 10. An object living only in memory (isMemoryOnly(): never filed, no part
//     of the drawing, such as a module's pins over search results) is
//     outside undo and the modified state: its appends, write-opens and
//     erasures are never recorded (they neither make nor split an undo
//     step) and never make the database modified. Locked layers guard the
//     drawing, so such an entity opens for write on one, and it may be
//     appended to a block open for read (YqDbBlockTableRecord.h). Undo
//     never erases, unerases or restores it: it follows what it shows
//     through its own reactors.
//
// A non-database object (from new or clone()) has a null id; it is deleted by
// its owner with delete, never closed.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "YqDb.h"
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqResBuf.h"
#include "YqRxObject.h"

class YqDbDatabase;
class YqDbObjectReactor;
class YqDbDxfFiler;
struct YqDbFilerData;

class YqDbObject : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqDbObject)
 public:
  YqDbObject();
  ~YqDbObject() override;

  // The memory of an object: the heap, or the arena of the database whose
  // file the DXF reader reads on this thread. An arena's object is freed with
  // its database, not by its delete (which still runs its destructor).
  static void* operator new(size_t size);
  static void operator delete(void* p) noexcept;

  // Identity.
  YqDbObjectId objectId() const;
  YqDbObjectId ownerId() const { return m_ownerId; }
  Yqx::ErrorStatus setOwnerId(YqDbObjectId owner);
  YqDbHandle getDbHandle() const;
  YqDbDatabase* database() const;
  bool isNewObject() const;  // not yet in a database

  // Open state. close() answers eNotInDatabase for an object outside a
  // database and eNotOpenForRead when the object is not open. upgradeOpen
  // needs the caller to be the only reader (else eWasOpenForRead) and answers
  // eOnLockedLayer for an entity on a locked layer; downgradeOpen ends the
  // write (with its notifications) and leaves the object open for read.
  Yqx::ErrorStatus close();
  Yqx::ErrorStatus upgradeOpen();
  Yqx::ErrorStatus downgradeOpen();
  bool isReadEnabled() const;
  bool isWriteEnabled() const;
  bool isNotifyEnabled() const;
  bool isErased() const;
  // Marks the object erased (or unerased) and notifies reactors. REQUIRES:
  // open for write.
  Yqx::ErrorStatus erase(bool erasing = true);

  // Extension dictionary (null when the object has none).
  YqDbObjectId extensionDictionary() const;
  Yqx::ErrorStatus createExtensionDictionary();

  // Extended data. xData(app) returns a copy of the list of that application
  // (starting with its 1001 group), or of all applications when app is empty;
  // the caller frees it. setXData replaces the data of every application
  // named by a 1001 group in the list; an application followed by no other
  // group is removed. REQUIRES (setXData): open for write.
  YqResBuf* xData(YqStringView appName = {}) const;
  Yqx::ErrorStatus setXData(const YqResBuf* xdata);

  // Reactors. Transient reactors are owned by the caller; persistent ones are
  // other objects (by id) whose virtual reactor hooks below are called.
  void addReactor(YqDbObjectReactor* reactor) const;
  void removeReactor(YqDbObjectReactor* reactor) const;
  Yqx::ErrorStatus addPersistentReactor(YqDbObjectId reactorObject);
  Yqx::ErrorStatus removePersistentReactor(YqDbObjectId reactorObject);
  std::vector<YqDbObjectId> persistentReactors() const;

  // Whether the object lives only in memory (rule 10). A class answers for
  // all its objects, and files nothing (dxfOutFields writes no field).
  virtual bool isMemoryOnly() const { return false; }

  // Hooks called on this object when it is a persistent reactor of another.
  virtual void openedForModify(const YqDbObject* dbObj) {}
  virtual void modified(const YqDbObject* dbObj) {}
  virtual void erased(const YqDbObject* dbObj, bool erasing) {}
  virtual void goodbye(const YqDbObject* dbObj) {}

  // A deep copy that belongs to no database (null id and owner, no reactors,
  // no extension dictionary; extended data is copied). The caller deletes it.
  // Every concrete class overrides it in one line through its copy
  // constructor: `X* clone() const override { return new X(*this); }`. Undo
  // records an object's state with clone(), so a class without its own
  // clone() cannot have its changes undone.
  virtual YqDbObject* clone() const;

  // Filing through the database's DXF filer. Built-in classes are filed by the
  // DXF layer's own tables; a class added by a module overrides these. An
  // object whose dxfOutFields writes nothing is not written to a file at all.
  virtual Yqx::ErrorStatus dxfInFields(YqDbDxfFiler* filer);
  virtual Yqx::ErrorStatus dxfOutFields(YqDbDxfFiler* filer) const;

  // Kept file data (opaque to the database; owned by the database's filer
  // store and valid while the database lives) and whether the object was
  // changed since it was read. The DXF writer uses both to write unchanged
  // objects back exactly as read.
  const YqDbFilerData* filerData() const { return m_filerData; }
  void setFilerData(const YqDbFilerData* data) { m_filerData = data; }
  bool isModifiedSinceLoad() const { return m_flags & kModifiedSinceLoad; }
  void clearModifiedSinceLoad() { m_flags &= ~kModifiedSinceLoad; }

 protected:
  // REQUIRES helpers for setters: false when the object is in a database and
  // not open for write (resp. not open at all); setters then answer
  // eNotOpenForWrite and change nothing.
  bool assertWriteEnabled() const;
  bool assertReadEnabled() const;

  // Called as the erase state is about to change: by erase() (the object
  // open for write; a status other than eOk stops the erase and is answered)
  // and by undo and redo (the object not open; the answer is ignored). The
  // base does nothing.
  virtual Yqx::ErrorStatus subErase(bool erasing);

  // Copying copies the data of an object, never its identity or open state;
  // subclasses default their copy operations and get the same behaviour.
  YqDbObject(const YqDbObject& other);
  YqDbObject& operator=(const YqDbObject& other);

 private:
  friend class YqDbDatabase;
  friend struct YqDbObjectAccess;  // database implementation

  enum : uint16_t { kModifiedSinceLoad = 1, kErased = 2 };
  struct Extras;  // xdata, extension dictionary, reactors: rarely present

  YqDbStub* m_stub = nullptr;  // identity; not copied
  YqDbObjectId m_ownerId;
  std::unique_ptr<Extras> m_extras;  // transient reactors are not copied
  const YqDbFilerData* m_filerData = nullptr;
  std::atomic<uint16_t> m_readers{0};  // readers may open on other threads
  uint8_t m_openMode = 0;              // bit 1 write, bit 2 notify
  uint16_t m_flags = 0;
};

// Opens the object named by id. On success *obj is set and must be closed.
Yqx::ErrorStatus yqdbOpenObject(YqDbObject*& obj, YqDbObjectId id, YqDb::OpenMode mode,
                                bool openErased = false);

// Turns the caller's read-open of obj into a write-open (see upgradeOpen).
Yqx::ErrorStatus yqdbUpgradeOpen(YqDbObject* obj);

// Typed form: eNotThatKindOfClass (and nothing stays open) when the object is
// not a T.
template <class T>
Yqx::ErrorStatus yqdbOpenObject(T*& obj, YqDbObjectId id, YqDb::OpenMode mode,
                                bool openErased = false) {
  obj = nullptr;
  YqDbObject* raw = nullptr;
  Yqx::ErrorStatus es = yqdbOpenObject(raw, id, mode, openErased);
  if (es != Yqx::eOk) return es;
  obj = T::cast(raw);
  if (!obj) {
    raw->close();
    return Yqx::eNotThatKindOfClass;
  }
  return Yqx::eOk;
}

// Scoped open: closes on destruction.
template <class T>
class YqDbObjectPointer {
 public:
  YqDbObjectPointer(YqDbObjectId id, YqDb::OpenMode mode, bool openErased = false)
      : m_status(yqdbOpenObject(m_obj, id, mode, openErased)) {}
  ~YqDbObjectPointer() { if (m_obj) m_obj->close(); }
  YqDbObjectPointer(const YqDbObjectPointer&) = delete;
  YqDbObjectPointer& operator=(const YqDbObjectPointer&) = delete;
  Yqx::ErrorStatus openStatus() const { return m_status; }
  T* get() const { return m_obj; }
  T* operator->() const { return m_obj; }
  explicit operator bool() const { return m_obj != nullptr; }

 private:
  T* m_obj = nullptr;
  Yqx::ErrorStatus m_status;
};
