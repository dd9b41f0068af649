#include "YqDbStubArena.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <new>

namespace {
constexpr size_t kChunkBytes = 4096 * sizeof(YqDbStub);
// 64 GiB of addresses (not memory): two billion stubs.
constexpr size_t kRangeBytes = size_t{64} << 30;

// The range, reserved inaccessible at first use; chunks are made usable as
// they are cut. Null when it could not be reserved.
char* range() {
  static char* const base = [] {
    void* p = ::mmap(nullptr, kRangeBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    return p == MAP_FAILED ? nullptr : static_cast<char*>(p);
  }();
  return base;
}
std::atomic<size_t> g_cut{0};  // bytes of the range handed out

void* cutChunk() {
  char* base = range();
  if (!base) return nullptr;
  const size_t at = g_cut.fetch_add(kChunkBytes, std::memory_order_relaxed);
  if (at + kChunkBytes > kRangeBytes) return nullptr;
  void* p = base + at;
  if (::mprotect(p, kChunkBytes, PROT_READ | PROT_WRITE) != 0) return nullptr;
  return p;
}
}  // namespace

YqDbStubArena::~YqDbStubArena() {
  for (const Chunk& c : m_chunks) {
    if (!c.fromRange) {
      delete[] c.stubs;
      continue;
    }
    std::destroy_n(c.stubs, kChunkSize);
    // The memory goes back; the addresses stay cut, so no later stub
    // gets a lower one.
    ::madvise(c.stubs, kChunkBytes, MADV_DONTNEED);
    ::mprotect(c.stubs, kChunkBytes, PROT_NONE);
  }
}

YqDbStub* YqDbStubArena::allocate() {
  if (m_usedInLast == kChunkSize) {
    Chunk chunk{nullptr, true};
    if (void* p = cutChunk()) {
      chunk.stubs = static_cast<YqDbStub*>(p);
      std::uninitialized_default_construct_n(chunk.stubs, kChunkSize);
    } else {
      chunk = {new YqDbStub[kChunkSize], false};
    }
    m_chunks.push_back(chunk);
    auto base = reinterpret_cast<uintptr_t>(chunk.stubs);
    auto entry = std::make_pair(base, m_chunks.size() - 1);
    m_byAddress.insert(std::upper_bound(m_byAddress.begin(), m_byAddress.end(), entry), entry);
    m_usedInLast = 0;
  }
  ++m_count;
  return &m_chunks.back().stubs[m_usedInLast++];
}

bool YqDbStubArena::contains(const void* p) const {
  auto addr = reinterpret_cast<uintptr_t>(p);
  auto it = std::upper_bound(m_byAddress.begin(), m_byAddress.end(),
                             std::make_pair(addr, SIZE_MAX));
  if (it == m_byAddress.begin()) return false;
  --it;
  uintptr_t offset = addr - it->first;
  if (offset % sizeof(YqDbStub) != 0) return false;
  size_t index = offset / sizeof(YqDbStub);
  size_t used = it->second + 1 == m_chunks.size() ? m_usedInLast : kChunkSize;
  return index < used;
}
