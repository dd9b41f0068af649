#include "YqDbHandleMap.h"

#include "YqDbStub.h"

size_t YqDbHandleMap::hash(uint64_t h) {
  // Finaliser of splitmix64: handles are dense, so spread them.
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return static_cast<size_t>(h);
}

YqDbStub* YqDbHandleMap::find(uint64_t handle) const {
  if (m_slots.empty() || handle == 0) return nullptr;
  size_t mask = m_slots.size() - 1;
  for (size_t i = hash(handle) & mask;; i = (i + 1) & mask) {
    YqDbStub* s = m_slots[i];
    if (!s) return nullptr;
    if (s->handle.value() == handle) return s;
  }
}

void YqDbHandleMap::insert(YqDbStub* stub) {
  // Load factor stays at or below 3/4.
  if ((m_count + 1) * 4 > m_slots.size() * 3) grow();
  size_t mask = m_slots.size() - 1;
  size_t i = hash(stub->handle.value()) & mask;
  while (m_slots[i]) i = (i + 1) & mask;
  m_slots[i] = stub;
  ++m_count;
}

void YqDbHandleMap::grow() {
  std::vector<YqDbStub*> old;
  old.swap(m_slots);
  m_slots.assign(old.empty() ? 64 : old.size() * 2, nullptr);
  size_t mask = m_slots.size() - 1;
  for (YqDbStub* s : old) {
    if (!s) continue;
    size_t i = hash(s->handle.value()) & mask;
    while (m_slots[i]) i = (i + 1) & mask;
    m_slots[i] = s;
  }
}
