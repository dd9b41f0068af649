#pragma once
// Chunked storage of a database's stubs: addresses never move, so an object
// id (a stub pointer) stays valid for the database's lifetime, and any
// integer can be checked for being one of this arena's stubs.
//
// Chunks are cut one after another from one address range the process
// reserves at first use, so a stub made later has a higher address: ids
// compare in the order their objects were made (a loaded drawing: file
// order), whatever the process did before. Lists ordered by id (the text
// store's) are then the same in every process. Should the range run out,
// chunks come from the heap (ids stay valid, only that order is lost).
//
// REQUIRES: allocate() only under the database's exclusive lock; the const
// members may run concurrently with each other.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "YqDbStub.h"

class YqDbStubArena {
 public:
  YqDbStubArena() = default;
  YqDbStubArena(const YqDbStubArena&) = delete;
  YqDbStubArena& operator=(const YqDbStubArena&) = delete;
  ~YqDbStubArena();

  YqDbStub* allocate();  // a default stub at a stable address
  // True when p is the address of a stub handed out by allocate().
  bool contains(const void* p) const;
  size_t size() const { return m_count; }

  template <class F>
  void forEach(F&& f) const {
    for (size_t i = 0; i < m_chunks.size(); ++i) {
      size_t n = i + 1 == m_chunks.size() ? m_usedInLast : kChunkSize;
      for (size_t j = 0; j < n; ++j) f(&m_chunks[i].stubs[j]);
    }
  }

 private:
  static constexpr size_t kChunkSize = 4096;
  struct Chunk {
    YqDbStub* stubs;
    bool fromRange;  // cut from the reserved range (else new[])
  };
  std::vector<Chunk> m_chunks;
  // (chunk base address, chunk index), sorted by address.
  std::vector<std::pair<uintptr_t, size_t>> m_byAddress;
  size_t m_usedInLast = kChunkSize;
  size_t m_count = 0;
};
