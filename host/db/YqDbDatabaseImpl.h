#pragma once
// Internals of YqDbDatabase. Everything here runs on the main thread unless a
// member says otherwise; members read by reader threads are changed only while
// the main thread holds rwLock exclusively.
#include <mutex>
#include <shared_mutex>
#include <string>
#include <thread>
#include <vector>

#include "YqDbDatabase.h"
#include "YqDbHandleMap.h"
#include "YqDbObject.h"
#include "YqDbObjectArena.h"
#include "YqDbStubArena.h"
#include "YqDbUndoLog.h"

class YqDbObjectReactor;

struct YqDbDatabase::Impl {
  explicit Impl(YqDbDatabase* owner);

  // Drawings of external references kept for this one (read-only); first,
  // so that they go after every object that names their ids.
  std::vector<std::unique_ptr<YqDbDatabase>> externals;
  YqDbDatabase* self;
  // Set once, before another thread can reach the database; never cleared.
  bool readOnly = false;
  std::thread::id mainThread;
  mutable std::shared_mutex rwLock;
  int exclusiveDepth = 0;  // nesting of lockExclusive on the main thread
  int writeOpenCount = 0;  // objects open for write (each holds one exclusive level)

  YqDbStubArena stubs;
  // Memory of the objects read from a file; given back after they are
  // destroyed (~YqDbDatabase).
  YqDbObjectArena objects;
  YqDbHandleMap handles;
  std::vector<YqDbStub*> added;  // stubs with objects, in the order added
  uint64_t handseed = 1;

  YqDbObjectId roots[kRootObjectCount];
  YqDbObjectId currentLayoutBlock;  // the paper-space block shown when tilemode is off
  bool tilemode = true;
  bool modelSpaceInViewport = false;  // CVPORT above 1 while tilemode is off
  YqDbObjectId clayer;
  YqDbObjectId textstyle;
  double ltscale = 1.0;
  YqGeUcsFrame ucs;
  std::string dxfVersion;
  std::string codePage;
  YqString fileName;

  std::vector<YqDbDatabaseReactor*> reactors;
  YqDbUndoLog undo;
  std::unique_ptr<YqDbFilerStore> filerStore;
  bool destroying = false;

  bool isMainThread() const { return std::this_thread::get_id() == mainThread; }
  // The main thread's hold of rwLock; nests.
  void lockExclusive();
  void unlockExclusive();

  // REQUIRES: exclusive lock; handle not present.
  YqDbStub* newStub(YqDbHandle handle);
  uint64_t takeNextHandle();
  Yqx::ErrorStatus addObject(YqDbObjectId& id, YqDbObject* obj, YqDbObjectId owner,
                             YqDbHandle handle);

  // Write-open bookkeeping. beginWrite: REQUIRES exclusive lock taken for this
  // open and the write bit set. endWrite gives that lock level back.
  void beginWrite(YqDbObject* obj);
  void endWrite(YqDbObject* obj, bool keepAsReader);
  void setErased(YqDbObject* obj, bool erasing);
  void maybeCloseUndoStep();

  // Notifications (main thread, after the change).
  void notifyAppended(YqDbObject* obj);
  void notifyOpenedForModify(YqDbObject* obj);
  void notifyModified(YqDbObject* obj);
  void notifyErased(YqDbObject* obj, bool erasing);
  void notifyUnappended(YqDbObject* obj);
  void notifyReappended(YqDbObject* obj);
  void notifyGoodbye();

  Yqx::ErrorStatus undoStep();
  Yqx::ErrorStatus redoStep();
  Yqx::ErrorStatus revertStep(bool redo);
  void buildDefaultDrawing();
  YqDbObjectId lookupRecord(RootObject table, YqStringView name) const;
};

// True when the calling thread holds db's read lock through YqDbReadLock.
bool yqdbThreadHoldsReadLock(const YqDbDatabase* db);
// True when obj may not be opened for write because its layer is locked: an
// entity of the drawing on a locked layer (one living only in memory is no
// part of the drawing, YqDbObject.h rule 10).
bool yqdbLockedOut(const YqDbObject* obj);
