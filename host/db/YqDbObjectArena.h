#pragma once
// Memory of the objects a database reads from a file. Objects are cut one
// after another from chunks of 2 MiB: no object costs heap bookkeeping,
// neither when it is made nor when it goes. The chunks go back all together
// when the arena is destroyed (the database's end, after its objects);
// deleting one of these objects runs its destructor and frees nothing
// (YqDbObject's operator delete). (Huge pages for the chunks were measured
// slower on the whole: their faults cost more than the small pages' they
// save.)
//
// A thread takes objects from an arena while it uses a lease of it
// (YqDbObject's operator new asks allocate()). Each lease cuts from a chunk
// of its own, so threads share a lock only to take a new chunk.
// Chunks come from one address range the process reserves at first use, so
// that owns() is two comparisons; chunks given back are made inaccessible and
// handed out again later. Without the range, or once it is used up, and in
// builds with AddressSanitizer (so that it checks objects too), objects come
// from the heap.
#include <cstddef>
#include <mutex>
#include <vector>

class YqDbObjectArena;

// One thread's place in an arena: the rest of the chunk it cuts from. Used
// by one thread at a time; a thread may hold several.
class YqDbObjectLease {
 public:
  explicit YqDbObjectLease(YqDbObjectArena& arena) : m_arena(&arena) {}

 private:
  friend class YqDbObjectArena;
  YqDbObjectArena* m_arena;
  char* m_next = nullptr;
  char* m_end = nullptr;
};

class YqDbObjectArena {
 public:
  YqDbObjectArena() = default;
  // REQUIRES: no Scope of this arena lives; its objects were destroyed.
  ~YqDbObjectArena();
  YqDbObjectArena(const YqDbObjectArena&) = delete;
  YqDbObjectArena& operator=(const YqDbObjectArena&) = delete;

  // Objects made on the calling thread come from `lease` (none: the heap)
  // until the next call; answers the lease used until now.
  static YqDbObjectLease* use(YqDbObjectLease* lease);
  // Memory for `size` bytes from the calling thread's lease; null when it
  // has none, or its arena cannot give it.
  static void* allocate(size_t size);
  // True when p lies in memory that an arena handed out.
  static bool owns(const void* p);

 private:
  char* takeChunk();

  std::mutex m_mutex;
  std::vector<char*> m_chunks;
};
