#pragma once
// The stub behind every object id. Stubs live in their database's arena
// (YqDbStubArena) at stable addresses until the database is destroyed.
//
// A stub without an object is a forward reference made while a file is read
// (YqDbDatabase::getYqDbObjectId with createIfNotFound); addYqDbObject with
// its handle fills it. `db` and `handle` never change after creation; `object`
// and `flags` change only on the main thread while it holds the database's
// lock exclusively (adding, undo), so readers under the shared lock see them
// stable.
#include <cstdint>

#include "YqDbHandle.h"

class YqDbObject;
class YqDbDatabase;

struct YqDbStub {
  enum : uint32_t { kErased = 1 };

  YqDbObject* object = nullptr;
  YqDbDatabase* db = nullptr;
  YqDbHandle handle;
  uint32_t flags = 0;

  bool erased() const { return flags & kErased; }
};
