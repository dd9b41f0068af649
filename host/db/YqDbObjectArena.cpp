#include "YqDbObjectArena.h"

#include <sys/mman.h>

#include <utility>

namespace {
constexpr size_t kChunkBytes = size_t{2} << 20;
// 64 GiB of addresses (not memory), reused as arenas end.
constexpr size_t kRangeBytes = size_t{64} << 30;
// Larger objects come from the heap: a chunk should hold many.
constexpr size_t kLargest = kChunkBytes / 16;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kEnabled = false;
#else
constexpr bool kEnabled = true;
#endif

// The range, reserved inaccessible at first use, with the chunks cut from
// it and those given back, for all arenas. Never destroyed: a database may
// end after static destructors ran.
struct Range {
  char* base = nullptr;  // null when it could not be reserved
  std::mutex mutex;
  size_t cut = 0;
  std::vector<char*> free;
};

Range& range() {
  static Range* const r = [] {
    auto* made = new Range;
    if (kEnabled) {
      void* p = ::mmap(nullptr, kRangeBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
      if (p != MAP_FAILED) made->base = static_cast<char*>(p);
    }
    return made;
  }();
  return *r;
}

char* cutChunk() {
  Range& r = range();
  if (!r.base) return nullptr;
  std::lock_guard<std::mutex> lock(r.mutex);
  if (!r.free.empty()) {
    char* c = r.free.back();
    r.free.pop_back();
    return c;
  }
  if (r.cut + kChunkBytes > kRangeBytes) return nullptr;
  char* c = r.base + r.cut;
  r.cut += kChunkBytes;
  return c;
}

void giveBack(char* chunk) {
  // A fresh inaccessible mapping in its place: the memory goes back, and a
  // stray use of an object of a destroyed database faults.
  ::mmap(chunk, kChunkBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
  Range& r = range();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.free.push_back(chunk);
}

thread_local YqDbObjectLease* t_lease = nullptr;
}  // namespace

YqDbObjectArena::~YqDbObjectArena() {
  for (char* c : m_chunks) giveBack(c);
}

YqDbObjectLease* YqDbObjectArena::use(YqDbObjectLease* lease) { return std::exchange(t_lease, lease); }

void* YqDbObjectArena::allocate(size_t size) {
  YqDbObjectLease* lease = t_lease;
  if (!lease || size > kLargest) return nullptr;
  size = (size + 15) & ~size_t{15};
  if (static_cast<size_t>(lease->m_end - lease->m_next) < size) {
    char* chunk = lease->m_arena->takeChunk();
    if (!chunk) return nullptr;
    lease->m_next = chunk;
    lease->m_end = chunk + kChunkBytes;
  }
  void* p = lease->m_next;
  lease->m_next += size;
  return p;
}

bool YqDbObjectArena::owns(const void* p) {
  const char* base = range().base;
  const auto* at = static_cast<const char*>(p);
  return base && at >= base && at < base + kRangeBytes;
}

char* YqDbObjectArena::takeChunk() {
  char* c = cutChunk();
  if (!c) return nullptr;
  if (::mprotect(c, kChunkBytes, PROT_READ | PROT_WRITE) != 0) {
    giveBack(c);
    return nullptr;
  }
  std::lock_guard<std::mutex> lock(m_mutex);
  m_chunks.push_back(c);
  return c;
}
