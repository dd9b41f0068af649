#pragma once
// Chunked storage of a database's stubs: addresses never move, so an object
// id (a stub pointer) stays valid for the database's lifetime, and any
// integer can be checked for being one of this arena's stubs.
//
// REQUIRES: allocate() only under the database's exclusive lock; the const
// members may run concurrently with each other.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "YqDbStub.h"

class YqDbStubArena {
 public:
  YqDbStub* allocate();  // a default stub at a stable address
  // True when p is the address of a stub handed out by allocate().
  bool contains(const void* p) const;
  size_t size() const { return m_count; }

  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < m_chunks.size(); ++i) {
      size_t n = i + 1 == m_chunks.size() ? m_usedInLast : kChunkSize;
      for (size_t j = 0; j < n; ++j) f(&m_chunks[i][j]);
    }
  }

 private:
  static constexpr size_t kChunkSize = 4096;
  std::vector<std::unique_ptr<YqDbStub[]>> m_chunks;
  // (chunk base address, chunk index), sorted by address.
  std::vector<std::pair<uintptr_t, size_t>> m_byAddress;
  size_t m_usedInLast = kChunkSize;
  size_t m_count = 0;
};
