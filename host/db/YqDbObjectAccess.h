/*
 * Gives database internals direct access to YqDbObject's private state: stub, owner, flags, open
 * mode and read-open count. Also defines Extras, the block made on first need for xdata, the
 * extension dictionary and both kinds of reactors. YqDbObject drops the block once empty() holds.
 * Open state is one write bit in m_openMode plus the atomic count of read-opens.
 */
#pragma once
// Database-internal access to YqDbObject's identity and open state, and the
// definition of its rarely present Extras block.
#include <vector>

#include "YqDbObject.h"
#include "YqDbStub.h"
#include "YqResBuf.h"

struct YqDbObject::Extras {
  struct AppXData {
    YqString key;        // case-folded application name
    YqResBufPtr chain;   // starts with the 1001 group naming the application
  };
  std::vector<AppXData> xdata;  // in the order the applications were first set
  YqDbObjectId extensionDictionary;
  std::vector<YqDbObjectReactor*> reactors;  // transient, not owned
  std::vector<YqDbObjectId> persistentReactors;

  bool empty() const {
    return xdata.empty() && extensionDictionary.isNull() && reactors.empty() &&
           persistentReactors.empty();
  }
  void copyXDataFrom(const Extras& other);
};

struct YqDbObjectAccess {
  using Extras = YqDbObject::Extras;
  // The only open-mode bit; read-opens are counted in m_readers instead.
  enum : uint8_t { kOpenWrite = 1 };
  static constexpr uint16_t kModifiedSinceLoad = YqDbObject::kModifiedSinceLoad;

  static YqDbStub* stub(const YqDbObject* o) { return o->m_stub; }
  static void setStub(YqDbObject* o, YqDbStub* s) { o->m_stub = s; }
  static void setOwner(YqDbObject* o, YqDbObjectId owner) { o->m_ownerId = owner; }
  static YqDbObject::Extras* extras(const YqDbObject* o) { return o->m_extras.get(); }
  static YqDbObject::Extras& ensureExtras(YqDbObject* o);
  static void setExtras(YqDbObject* o, std::unique_ptr<YqDbObject::Extras> e) {
    o->m_extras = std::move(e);
  }
  // Leaves the object with no extras block.
  static std::unique_ptr<YqDbObject::Extras> takeExtras(YqDbObject* o) {
    return std::move(o->m_extras);
  }
  static bool isWriteOpen(const YqDbObject* o) { return o->m_openMode & kOpenWrite; }
  // Flips only the bit, with no locking; yqdbOpenObject calls it under the exclusive lock.
  static void setWriteOpen(YqDbObject* o, bool on) {
    o->m_openMode = on ? (o->m_openMode | kOpenWrite) : (o->m_openMode & ~kOpenWrite);
  }
  static std::atomic<uint16_t>& readers(YqDbObject* o) { return o->m_readers; }
  static uint16_t readerCount(const YqDbObject* o) {
    return o->m_readers.load(std::memory_order_acquire);
  }
  static uint16_t flags(const YqDbObject* o) { return o->m_flags; }
  static void setFlags(YqDbObject* o, uint16_t f) { o->m_flags = f; }
  // The status subErase returns is dropped here.
  static void subErase(YqDbObject* o, bool erasing) { o->subErase(erasing); }
  static void setFilerDataRaw(YqDbObject* o, const YqDbFilerData* d) { o->m_filerData = d; }
};
