// YqDbObject: identity, open/close protocol, erase, extended data, extension
// dictionary and reactors. The invariants are listed in YqDbObject.h; the
// database side (locks, undo, notifications) is in YqDbDatabaseImpl.cpp.
#include "YqDbObject.h"

#include "YqDbDatabase.h"
#include "YqDbDatabaseImpl.h"
#include "YqDbDictionary.h"
#include "YqDbNameIndex.h"
#include "YqDbObjectAccess.h"
#include "YqDbObjectArena.h"
#include "YqDbObjectReactor.h"

YQRX_DEFINE_MEMBERS(YqDbObject, YqRxObject, nullptr)

namespace {
// Group code of the node that names an application; setXData requires one first and splits lists
// at each.
constexpr short kXDataApp = 1001;
// Ceiling of the 16-bit read-open count: one more read-open is refused so the count never wraps to
// zero.
constexpr uint16_t kMaxReaders = 0xFFFF;

// Copies the nodes from first up to (not including) end.
YqResBuf* copyRange(const YqResBuf* first, const YqResBuf* end) {
  YqResBuf* head = nullptr;
  // tail always points at the link to fill next, head first and then each new node's rbnext, so
  // nodes append in order; an empty range answers null.
  YqResBuf** tail = &head;
  for (const YqResBuf* rb = first; rb != end; rb = rb->rbnext) {
    YqResBuf* n = yqutNewRb(rb->restype);
    n->value = rb->value;
    *tail = n;
    tail = &n->rbnext;
  }
  return head;
}
}  // namespace

// ---- Extras ---------------------------------------------------------------

void YqDbObject::Extras::copyXDataFrom(const Extras& other) {
  xdata.clear();
  // Each chain is deep-copied, so the two objects share no nodes; the dictionary and reactors are
  // left alone.
  for (const AppXData& a : other.xdata) xdata.push_back({a.key, YqResBufPtr(yqutDupRb(a.chain.get()))});
}

YqDbObject::Extras& YqDbObjectAccess::ensureExtras(YqDbObject* o) {
  if (!o->m_extras) o->m_extras = std::make_unique<YqDbObject::Extras>();
  return *o->m_extras;
}

// ---- construction and copying ---------------------------------------------

YqDbObject::YqDbObject() = default;

void* YqDbObject::operator new(size_t size) {
  // allocate answers null when the thread has no lease, the object is too large or no chunk is
  // left; then the heap serves.
  if (void* p = YqDbObjectArena::allocate(size)) return p;
  return ::operator new(size);
}

void YqDbObject::operator delete(void* p) noexcept {
  // Arena memory is not freed per object; it returns with the arena's chunks. Only heap memory
  // goes back here.
  if (!YqDbObjectArena::owns(p)) ::operator delete(p);
}

YqDbObject::~YqDbObject() = default;

YqDbObject::YqDbObject(const YqDbObject& other) : YqRxObject(other) {
  // Only xdata is copied, and a block is made only when the source has some; reactors and the
  // extension dictionary never carry over.
  if (other.m_extras && !other.m_extras->xdata.empty()) {
    m_extras = std::make_unique<Extras>();
    m_extras->copyXDataFrom(*other.m_extras);
  }
}

YqDbObject& YqDbObject::operator=(const YqDbObject& other) {
  if (this == &other) return *this;
  // As in the copy constructor, only xdata carries over and this object's dictionary and reactors
  // stay. A source without xdata clears this object's xdata.
  if (other.m_extras && !other.m_extras->xdata.empty()) {
    YqDbObjectAccess::ensureExtras(this).copyXDataFrom(*other.m_extras);
  } else if (m_extras) {
    m_extras->xdata.clear();
  }
  return *this;
}

YqDbObject* YqDbObject::clone() const { return new YqDbObject(*this); }

// ---- identity -------------------------------------------------------------

YqDbObjectId YqDbObject::objectId() const { return YqDbObjectId(m_stub); }

Yqx::ErrorStatus YqDbObject::setOwnerId(YqDbObjectId owner) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // A null owner is always accepted; an object not yet in a database accepts an owner from any
  // database.
  if (m_stub && !owner.isNull() && owner.database() != m_stub->db) return Yqx::eWrongDatabase;
  m_ownerId = owner;
  return Yqx::eOk;
}

YqDbHandle YqDbObject::getDbHandle() const { return m_stub ? m_stub->handle : YqDbHandle(); }

YqDbDatabase* YqDbObject::database() const { return m_stub ? m_stub->db : nullptr; }

bool YqDbObject::isNewObject() const { return m_stub == nullptr; }

// ---- open state -----------------------------------------------------------

bool YqDbObject::isReadEnabled() const {
  // An object outside a database counts as open for read and write; a write-open also grants read.
  return !m_stub || (m_openMode & YqDbObjectAccess::kOpenWrite) ||
         m_readers.load(std::memory_order_acquire) > 0;
}

bool YqDbObject::isWriteEnabled() const {
  return !m_stub || (m_openMode & YqDbObjectAccess::kOpenWrite);
}

bool YqDbObject::isNotifyEnabled() const { return isReadEnabled(); }

bool YqDbObject::assertWriteEnabled() const { return isWriteEnabled(); }

bool YqDbObject::assertReadEnabled() const { return isReadEnabled(); }

// In a database the erased state is the stub's flag, seen through every id of the object; before
// that it is this object's own flag.
bool YqDbObject::isErased() const { return m_stub ? m_stub->erased() : (m_flags & kErased); }

Yqx::ErrorStatus YqDbObject::close() {
  if (!m_stub) return Yqx::eNotInDatabase;
  YqDbDatabase::Impl* impl = m_stub->db->impl();
  // Only the main thread takes write-opens, so only it may close one; downgradeOpen passes true
  // where this passes false.
  if (m_openMode & YqDbObjectAccess::kOpenWrite) {
    if (!impl->isMainThread()) return Yqx::eLockViolation;
    impl->endWrite(this, false);
    return Yqx::eOk;
  }
  uint16_t n = m_readers.load(std::memory_order_acquire);
  // Compare-and-swap keeps concurrent decrements from other threads from losing an update; a
  // failed exchange reloads n and the loop stops at zero. Example: n is 2, the count becomes 1 and
  // eOk returns; n is 0, eNotOpenForRead returns.
  while (n > 0 && !m_readers.compare_exchange_weak(n, static_cast<uint16_t>(n - 1),
                                                   std::memory_order_acq_rel)) {
  }
  return n > 0 ? Yqx::eOk : Yqx::eNotOpenForRead;
}

Yqx::ErrorStatus YqDbObject::upgradeOpen() {
  if (!m_stub) return Yqx::eNotInDatabase;
  if (m_openMode & YqDbObjectAccess::kOpenWrite) return Yqx::eWasOpenForWrite;
  if (m_readers.load(std::memory_order_acquire) == 0) return Yqx::eNotOpenForRead;
  YqDbDatabase::Impl* impl = m_stub->db->impl();
  if (impl->readOnly) return Yqx::eReadOnlyDatabase;
  if (!impl->isMainThread()) return Yqx::eLockViolation;
  if (yqdbLockedOut(this)) return Yqx::eOnLockedLayer;
  impl->lockExclusive();
  // Under the exclusive lock no other thread holds a read-open.
  if (m_readers.load(std::memory_order_acquire) != 1) {
    impl->unlockExclusive();
    return Yqx::eWasOpenForRead;
  }
  // Converted while the exclusive lock is held; on success the lock stays taken for the
  // write-open.
  m_readers.store(0, std::memory_order_release);
  m_openMode |= YqDbObjectAccess::kOpenWrite;
  impl->beginWrite(this);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbObject::downgradeOpen() {
  if (!m_stub) return Yqx::eNotInDatabase;
  if (!(m_openMode & YqDbObjectAccess::kOpenWrite)) return Yqx::eWasNotOpenForWrite;
  YqDbDatabase::Impl* impl = m_stub->db->impl();
  if (!impl->isMainThread()) return Yqx::eLockViolation;
  impl->endWrite(this, true);
  return Yqx::eOk;
}

Yqx::ErrorStatus yqdbUpgradeOpen(YqDbObject* obj) {
  return obj ? obj->upgradeOpen() : Yqx::eNullObjectPointer;
}

Yqx::ErrorStatus yqdbOpenObject(YqDbObject*& obj, YqDbObjectId id, YqDb::OpenMode mode,
                                bool openErased) {
  // Cleared first so every failure leaves the caller holding null.
  obj = nullptr;
  if (id.isNull()) return Yqx::eNullObjectId;
  YqDbStub* stub = id.stub();
  YqDbDatabase* db = stub->db;
  if (!db) return Yqx::eNotInDatabase;
  YqDbDatabase::Impl* impl = db->impl();
  if (mode == YqDb::kForWrite && impl->readOnly) return Yqx::eReadOnlyDatabase;
  const bool main = impl->isMainThread();
  // Nothing writes a read-only database, so its readers need no lock.
  if (!main && (mode == YqDb::kForWrite || (!impl->readOnly && !yqdbThreadHoldsReadLock(db))))
    return Yqx::eLockViolation;
  YqDbObject* o = stub->object;
  if (!o) return Yqx::eNullObjectPointer;  // a forward reference never filled
  if (stub->erased() && !openErased) return Yqx::eWasErased;

  if (mode == YqDb::kForWrite) {
    // The conflict checks and the setting of the write bit happen under the exclusive lock; a
    // refusal releases it, success keeps it for the write-open.
    impl->lockExclusive();
    Yqx::ErrorStatus es = Yqx::eOk;
    if (YqDbObjectAccess::isWriteOpen(o)) es = Yqx::eWasOpenForWrite;
    else if (YqDbObjectAccess::readerCount(o) > 0) es = Yqx::eWasOpenForRead;
    else if (yqdbLockedOut(o)) es = Yqx::eOnLockedLayer;
    if (es != Yqx::eOk) {
      impl->unlockExclusive();
      return es;
    }
    YqDbObjectAccess::setWriteOpen(o, true);
    impl->beginWrite(o);
    obj = o;
    return Yqx::eOk;
  }

  // Read (and notify). The write bit changes only under the exclusive lock,
  // which a reader thread cannot see taken while it holds the shared lock.
  if (YqDbObjectAccess::isWriteOpen(o)) return Yqx::eWasOpenForWrite;
  std::atomic<uint16_t>& readers = YqDbObjectAccess::readers(o);
  // Compare-and-swap increment; each failed exchange reloads n and the limit is checked on every
  // try, so the count never passes kMaxReaders.
  uint16_t n = readers.load(std::memory_order_acquire);
  do {
    if (n == kMaxReaders) return Yqx::eAtMaxReaders;
  } while (!readers.compare_exchange_weak(n, static_cast<uint16_t>(n + 1),
                                          std::memory_order_acq_rel));
  obj = o;
  return Yqx::eOk;
}

// ---- erase ----------------------------------------------------------------

Yqx::ErrorStatus YqDbObject::erase(bool erasing) {
  if (!m_stub) return Yqx::eNotInDatabase;
  if (!(m_openMode & YqDbObjectAccess::kOpenWrite)) return Yqx::eNotOpenForWrite;
  // Erasing an erased object or unerasing a live one is refused with a status saying which.
  if (erasing == m_stub->erased()) return erasing ? Yqx::eWasErased : Yqx::eWasNotErased;
  // subErase may refuse; the database marks the stub only after it accepts, so a refusal leaves
  // the erased state unchanged.
  if (const Yqx::ErrorStatus es = subErase(erasing); es != Yqx::eOk) return es;
  m_stub->db->impl()->setErased(this, erasing);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbObject::subErase(bool) { return Yqx::eOk; }

// ---- extension dictionary -------------------------------------------------

YqDbObjectId YqDbObject::extensionDictionary() const {
  return m_extras ? m_extras->extensionDictionary : YqDbObjectId();
}

Yqx::ErrorStatus YqDbObject::createExtensionDictionary() {
  if (!m_stub) return Yqx::eNotInDatabase;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  YqDbObjectId existing = extensionDictionary();
  // An erased dictionary does not block: a new one is made and its id replaces the old one.
  if (!existing.isNull() && !existing.isErased()) return Yqx::eAlreadyInDb;
  auto* dict = new YqDbDictionary;
  dict->setTreatElementsAsHard(true);
  YqDbObjectId dictId;
  Yqx::ErrorStatus es = m_stub->db->addYqDbObject(dictId, dict, objectId());
  // The dictionary id is recorded only on success; on failure this object's extras stay untouched.
  if (es != Yqx::eOk) {
    delete dict;
    return es;
  }
  // As in files: the dictionary names its owner among its reactors.
  dict->addPersistentReactor(objectId());
  dict->close();
  YqDbObjectAccess::ensureExtras(this).extensionDictionary = dictId;
  return Yqx::eOk;
}

// ---- extended data --------------------------------------------------------

YqResBuf* YqDbObject::xData(YqStringView appName) const {
  if (!m_extras) return nullptr;
  YqResBuf* head = nullptr;
  YqResBuf** tail = &head;
  // An empty name selects every application; otherwise the name is case-folded like setXData's
  // keys, so APP finds data set as app.
  YqString key = appName.empty() ? YqString() : yqdbNameKey(appName);
  // Matching chains are duplicated into one list, in the order the applications were first set;
  // the inner loop moves tail to the end of each copy so the next copy links after it.
  for (const Extras::AppXData& a : m_extras->xdata) {
    if (!key.empty() && a.key != key) continue;
    *tail = yqutDupRb(a.chain.get());
    while (*tail) tail = &(*tail)->rbnext;
  }
  return head;
}

Yqx::ErrorStatus YqDbObject::setXData(const YqResBuf* xdata) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!xdata) return Yqx::eOk;
  // Validate the whole list before changing anything: it starts with an
  // application, names are non-empty, and every group is an xdata group.
  if (xdata->restype != kXDataApp) return Yqx::eInvalidInput;
  // Every node needs a code from 1000 to 1071 and each application node a non-empty name; any
  // failure returns before a change is made.
  for (const YqResBuf* rb = xdata; rb; rb = rb->rbnext) {
    if (rb->restype < 1000 || rb->restype > 1071) return Yqx::eInvalidInput;
    if (rb->restype == kXDataApp && rb->asString().empty()) return Yqx::eInvalidInput;
  }
  Extras& x = YqDbObjectAccess::ensureExtras(this);
  for (const YqResBuf* start = xdata; start;) {
    // end is the next application node or null, so [start, end) is one application's group.
    const YqResBuf* end = start->rbnext;
    while (end && end->restype != kXDataApp) end = end->rbnext;
    YqString key = yqdbNameKey(start->asString());
    auto it = x.xdata.begin();
    while (it != x.xdata.end() && it->key != key) ++it;
    // Example: [1001 A, 1000 x, 1001 B] replaces A's data with [1001 A, 1000 x] and removes B's. A
    // name given twice ends with its last group.
    if (start->rbnext == end) {  // the application alone: remove its data
      if (it != x.xdata.end()) x.xdata.erase(it);
    } else {
      YqResBufPtr chain(copyRange(start, end));
      // Known applications keep their place; new ones are appended.
      if (it != x.xdata.end()) it->chain = std::move(chain);
      else x.xdata.push_back({std::move(key), std::move(chain)});
    }
    start = end;
  }
  // Removing data can leave the block empty, and an empty block is dropped.
  if (x.empty()) m_extras.reset();
  return Yqx::eOk;
}

// ---- reactors -------------------------------------------------------------

void YqDbObject::addReactor(YqDbObjectReactor* reactor) const {
  // Null reactors are ignored, and a reactor already present is not added twice.
  if (!reactor) return;
  auto* self = const_cast<YqDbObject*>(this);
  Extras& x = YqDbObjectAccess::ensureExtras(self);
  for (YqDbObjectReactor* r : x.reactors)
    if (r == reactor) return;
  x.reactors.push_back(reactor);
}

void YqDbObject::removeReactor(YqDbObjectReactor* reactor) const {
  if (!m_extras) return;
  auto& v = m_extras->reactors;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (*it == reactor) {
      v.erase(it);
      break;
    }
  }
  // Only the first match goes, and a missing reactor changes nothing; an emptied block is dropped.
  if (m_extras->empty()) const_cast<YqDbObject*>(this)->m_extras.reset();
}

Yqx::ErrorStatus YqDbObject::addPersistentReactor(YqDbObjectId reactorObject) {
  // The null check comes before the write check, so a null id reports eNullObjectId even when the
  // object is not open for write.
  if (reactorObject.isNull()) return Yqx::eNullObjectId;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (m_stub && reactorObject.database() != m_stub->db) return Yqx::eWrongDatabase;
  Extras& x = YqDbObjectAccess::ensureExtras(this);
  // A reactor already present succeeds without a second entry.
  for (YqDbObjectId id : x.persistentReactors)
    if (id == reactorObject) return Yqx::eOk;
  x.persistentReactors.push_back(reactorObject);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbObject::removePersistentReactor(YqDbObjectId reactorObject) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!m_extras) return Yqx::eKeyNotFound;
  auto& v = m_extras->persistentReactors;
  for (auto it = v.begin(); it != v.end(); ++it) {
    if (*it == reactorObject) {
      v.erase(it);
      if (m_extras->empty()) m_extras.reset();
      return Yqx::eOk;
    }
  }
  return Yqx::eKeyNotFound;
}

std::vector<YqDbObjectId> YqDbObject::persistentReactors() const {
  return m_extras ? m_extras->persistentReactors : std::vector<YqDbObjectId>();
}

// ---- filing ---------------------------------------------------------------

Yqx::ErrorStatus YqDbObject::dxfInFields(YqDbDxfFiler*) { return Yqx::eOk; }

Yqx::ErrorStatus YqDbObject::dxfOutFields(YqDbDxfFiler*) const { return Yqx::eOk; }
