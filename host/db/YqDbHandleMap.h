#pragma once
// Handle -> stub lookup of one database: an open-addressing table of stub
// pointers (linear probing), keyed by the stub's own handle, so an entry
// costs one pointer slot. Entries are never removed (stubs live as long as
// their database). Handle 0 is never stored.
//
// REQUIRES: insert() only under the database's exclusive lock; find() may run
// concurrently with other find() calls.
#include <cstddef>
#include <cstdint>
#include <vector>

struct YqDbStub;

class YqDbHandleMap {
 public:
  YqDbStub* find(uint64_t handle) const;
  // REQUIRES: stub->handle is not null and not yet present.
  void insert(YqDbStub* stub);
  size_t size() const { return m_count; }

 private:
  static size_t hash(uint64_t h);
  void grow();

  std::vector<YqDbStub*> m_slots;  // size is a power of two, or zero
  size_t m_count = 0;
};
