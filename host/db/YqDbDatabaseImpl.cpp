// Database internals: stubs and handles, adding objects, the write side of
// the open/close protocol, and notifications.
#include "YqDbDatabaseImpl.h"

#include <cassert>

#include "YqDbDatabaseReactor.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbObjectAccess.h"
#include "YqDbObjectReactor.h"
#include "YqDbSymbolTable.h"

YqDbDatabase::Impl::Impl(YqDbDatabase* owner)
    : self(owner), mainThread(std::this_thread::get_id()) {}

// Invariants (main thread): exclusiveDepth >= writeOpenCount >= 0, and rwLock
// is held exclusively exactly while exclusiveDepth > 0.
void YqDbDatabase::Impl::lockExclusive() {
  assert(isMainThread());
  // Only the outermost call takes the mutex. For the sequence lock, lock, unlock, unlock, the
  // mutex is taken at the first call and released at the last.
  if (exclusiveDepth++ == 0) rwLock.lock();
}

void YqDbDatabase::Impl::unlockExclusive() {
  // A release may never reach the levels that write-open objects still hold.
  assert(exclusiveDepth > 0 && exclusiveDepth > writeOpenCount);
  if (--exclusiveDepth == 0) rwLock.unlock();
}

YqDbStub* YqDbDatabase::Impl::newStub(YqDbHandle handle) {
  YqDbStub* s = stubs.allocate();
  s->db = self;
  s->handle = handle;
  handles.insert(s);
  // Keeps the seed above every handle seen: with handseed 5, newStub(9) leaves it at 10.
  if (handle.value() >= handseed) handseed = handle.value() + 1;
  return s;
}

uint64_t YqDbDatabase::Impl::takeNextHandle() {
  if (handseed == 0) handseed = 1;
  while (handles.find(handseed)) ++handseed;
  return handseed;
}

YqDbObjectId YqDbDatabase::Impl::lookupRecord(RootObject table, YqStringView name) const {
  // A missing root, a root that is not a symbol table, or an unknown name all give a null id.
  YqDbStub* s = roots[table].stub();
  auto* t = s ? YqDbSymbolTable::cast(s->object) : nullptr;
  YqDbObjectId id;
  if (t && t->getAt(name, id) == Yqx::eOk) return id;
  return YqDbObjectId();
}

Yqx::ErrorStatus YqDbDatabase::Impl::addObject(YqDbObjectId& id, YqDbObject* obj,
                                               YqDbObjectId owner, YqDbHandle handle) {
  id = YqDbObjectId();
  if (!obj) return Yqx::eNullObjectPointer;
  if (YqDbObjectAccess::stub(obj)) return Yqx::eAlreadyInDb;
  if (readOnly) return Yqx::eReadOnlyDatabase;
  if (!isMainThread()) return Yqx::eLockViolation;
  if (!owner.isNull() && owner.database() != self) return Yqx::eWrongDatabase;
  // An existing stub without an object is reused, so ids handed out earlier for that handle
  // resolve to this object.
  YqDbStub* existing = handle.isNull() ? nullptr : handles.find(handle.value());
  if (existing && existing->object) return Yqx::eHandleInUse;

  // This lock level becomes the new object's write-open.
  lockExclusive();
  YqDbStub* s = existing ? existing : newStub(handle.isNull() ? YqDbHandle(takeNextHandle()) : handle);
  s->object = obj;
  s->flags = 0;
  YqDbObjectAccess::setStub(obj, s);
  YqDbObjectAccess::setOwner(obj, owner);
  YqDbObjectAccess::readers(obj).store(0, std::memory_order_relaxed);
  // The object comes back open for write. The exclusive level taken above stays held until
  // endWrite gives it back.
  YqDbObjectAccess::setWriteOpen(obj, true);
  added.push_back(s);
  ++writeOpenCount;
  // An entity without a layer is put on layer "0", if the layer table has one.
  if (auto* ent = YqDbEntity::cast(obj); ent && ent->layerId().isNull()) {
    YqDbObjectId layer0 = lookupRecord(kLayerTable, u"0");
    if (!layer0.isNull()) ent->setLayer(layer0);
  }
  // Objects that live only in memory stay out of the undo log.
  if (!obj->isMemoryOnly()) undo.recordAppend(s);
  id = YqDbObjectId(s);
  notifyAppended(obj);
  return Yqx::eOk;
}

void YqDbDatabase::Impl::beginWrite(YqDbObject* obj) {
  ++writeOpenCount;
  // The undo log sees the object when it opens, before the caller changes anything.
  if (!obj->isMemoryOnly()) undo.recordModify(YqDbObjectAccess::stub(obj), obj);
  notifyOpenedForModify(obj);
}

void YqDbDatabase::Impl::endWrite(YqDbObject* obj, bool keepAsReader) {
  assert(writeOpenCount > 0 && exclusiveDepth >= writeOpenCount);
  // Order matters. The write bit clears, and a caller keeping the object gets one reader. The
  // object is marked modified and reactors are told. The count drops before the undo step may
  // close, and the lock is released last, so reactors run while it is still held.
  YqDbObjectAccess::setWriteOpen(obj, false);
  if (keepAsReader) YqDbObjectAccess::readers(obj).store(1, std::memory_order_release);
  YqDbObjectAccess::setFlags(obj, YqDbObjectAccess::flags(obj) | YqDbObjectAccess::kModifiedSinceLoad);
  notifyModified(obj);
  --writeOpenCount;
  maybeCloseUndoStep();
  unlockExclusive();
}

void YqDbDatabase::Impl::maybeCloseUndoStep() { undo.closeStepIfIdle(writeOpenCount); }

void YqDbDatabase::Impl::setErased(YqDbObject* obj, bool erasing) {
  YqDbStub* s = YqDbObjectAccess::stub(obj);
  lockExclusive();
  // Erasure is a flag on the stub. Reactors are told only after the lock is released.
  if (erasing) s->flags |= YqDbStub::kErased;
  else s->flags &= ~YqDbStub::kErased;
  if (!obj->isMemoryOnly()) undo.recordErase(s, erasing);
  unlockExclusive();
  notifyErased(obj, erasing);
}

// ---- notifications ----------------------------------------------------------
//
// Reactor lists are copied before the calls: a reactor may remove itself (or
// others) while being notified.

namespace {
template <class Transient, class Persistent>
void notifyObjectReactors(YqDbObject* obj, Transient&& onTransient, Persistent&& onPersistent) {
  const YqDbObjectAccess::Extras* x = YqDbObjectAccess::extras(obj);
  if (!x) return;
  std::vector<YqDbObjectReactor*> transient = x->reactors;
  std::vector<YqDbObjectId> persistent = x->persistentReactors;
  for (YqDbObjectReactor* r : transient) onTransient(r);
  for (YqDbObjectId id : persistent) {
    YqDbStub* s = id.stub();
    // A persistent reactor is skipped if its stub has no object, if it is erased, or if it is the
    // object being reported.
    if (s && s->object && !s->erased() && s->object != obj) onPersistent(s->object);
  }
}
}  // namespace

void YqDbDatabase::Impl::notifyAppended(YqDbObject* obj) {
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectAppended(self, obj);
}

void YqDbDatabase::Impl::notifyOpenedForModify(YqDbObject* obj) {
  notifyObjectReactors(
      obj, [&](YqDbObjectReactor* r) { r->openedForModify(obj); },
      [&](YqDbObject* p) { p->openedForModify(obj); });
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectOpenedForModify(self, obj);
}

void YqDbDatabase::Impl::notifyModified(YqDbObject* obj) {
  notifyObjectReactors(
      obj, [&](YqDbObjectReactor* r) { r->modified(obj); },
      [&](YqDbObject* p) { p->modified(obj); });
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectModified(self, obj);
}

void YqDbDatabase::Impl::notifyErased(YqDbObject* obj, bool erasing) {
  notifyObjectReactors(
      obj, [&](YqDbObjectReactor* r) { r->erased(obj, erasing); },
      [&](YqDbObject* p) { p->erased(obj, erasing); });
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectErased(self, obj, erasing);
}

void YqDbDatabase::Impl::notifyUnappended(YqDbObject* obj) {
  notifyObjectReactors(
      obj, [&](YqDbObjectReactor* r) { r->unappended(obj); }, [](YqDbObject*) {});
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectUnAppended(self, obj);
}

void YqDbDatabase::Impl::notifyReappended(YqDbObject* obj) {
  notifyObjectReactors(
      obj, [&](YqDbObjectReactor* r) { r->reappended(obj); }, [](YqDbObject*) {});
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  for (YqDbDatabaseReactor* r : rs) r->objectReAppended(self, obj);
}

void YqDbDatabase::Impl::notifyGoodbye() {
  std::vector<YqDbDatabaseReactor*> rs = reactors;
  // Database reactors hear first. Then each added object with extras tells its own reactors.
  for (YqDbDatabaseReactor* r : rs) r->goodbye(self);
  for (YqDbStub* s : added) {
    YqDbObject* obj = s->object;
    if (!obj || !YqDbObjectAccess::extras(obj)) continue;
    notifyObjectReactors(
        obj, [&](YqDbObjectReactor* r) { r->goodbye(obj); },
        [&](YqDbObject* p) { p->goodbye(obj); });
  }
}

bool yqdbLockedOut(const YqDbObject* obj) {
  const YqDbEntity* ent = YqDbEntity::cast(obj);
  // Non-entities, memory-only entities and entities whose layer stub has no object are never
  // locked out.
  if (!ent || ent->isMemoryOnly()) return false;
  YqDbStub* s = ent->layerId().stub();
  if (!s || !s->object) return false;
  const YqDbLayerTableRecord* layer = YqDbLayerTableRecord::cast(s->object);
  return layer && layer->isLocked();
}
