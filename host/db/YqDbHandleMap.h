#pragma once
// Handle -> stub lookup of one database. Handles are mostly dense and
// handed out in ascending order (a file's records, the handle seed), so most
// stubs sit in an array indexed by the handle itself: an insert or a lookup
// touches one slot, next to the previous one. The array grows to a handle
// only while it stays at least about half full (below twice the entries,
// plus a margin); a handle beyond that goes to an open-addressing table of
// stub pointers (linear probing, keyed by the stub's own handle). A stub is
// in exactly one of the two. Entries are never removed (stubs live as long
// as their database). Handle 0 is never stored.
//
// REQUIRES: insert() only under the database's exclusive lock; find() may run
// concurrently with other find() calls.
#include <cstddef>
#include <cstdint>
#include <vector>

struct YqDbStub;

class YqDbHandleMap {
 public:
  YqDbStub* find(uint64_t handle) const {
    if (handle < m_dense.size() && m_dense[handle]) return m_dense[handle];
    return handle >= m_sparseMin && handle <= m_sparseMax ? findSparse(handle) : nullptr;
  }
  // REQUIRES: stub->handle is not null and not yet present.
  void insert(YqDbStub* stub);
  size_t size() const { return m_count; }

 private:
  static size_t hash(uint64_t h);
  YqDbStub* findSparse(uint64_t handle) const;
  bool growDense(uint64_t handle);
  void insertSparse(YqDbStub* stub);
  void growSparse();

  std::vector<YqDbStub*> m_dense;  // by handle; null where none
  std::vector<YqDbStub*> m_slots;  // size is a power of two, or zero
  size_t m_sparseCount = 0;
  uint64_t m_sparseMin = UINT64_MAX;  // range of the handles in m_slots
  uint64_t m_sparseMax = 0;
  size_t m_count = 0;
};
