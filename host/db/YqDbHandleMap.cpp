#include "YqDbHandleMap.h"

#include <algorithm>

#include "YqDbStub.h"

namespace {
// Handles the array may take beyond twice the entries: a small drawing's
// handles, however they start, go to the array.
constexpr uint64_t kDenseMargin = 4096;
}  // namespace

size_t YqDbHandleMap::hash(uint64_t h) {
  // Finaliser of splitmix64: the handles here are the scattered ones.
  h ^= h >> 30;
  h *= 0xbf58476d1ce4e5b9ULL;
  h ^= h >> 27;
  h *= 0x94d049bb133111ebULL;
  h ^= h >> 31;
  return static_cast<size_t>(h);
}

YqDbStub* YqDbHandleMap::findSparse(uint64_t handle) const {
  if (m_slots.empty() || handle == 0) return nullptr;
  size_t mask = m_slots.size() - 1;
  for (size_t i = hash(handle) & mask;; i = (i + 1) & mask) {
    YqDbStub* s = m_slots[i];
    if (!s) return nullptr;
    if (s->handle.value() == handle) return s;
  }
}

void YqDbHandleMap::insert(YqDbStub* stub) {
  const uint64_t h = stub->handle.value();
  ++m_count;
  if (h < m_dense.size() || growDense(h)) {
    m_dense[h] = stub;
    return;
  }
  insertSparse(stub);
}

bool YqDbHandleMap::growDense(uint64_t handle) {
  if (handle >= 2 * static_cast<uint64_t>(m_count) + kDenseMargin) return false;
  const size_t size = static_cast<size_t>(handle) + 1;
  // Half as much again each time the capacity runs out, so that a file's
  // ascending handles cost amortised constant time.
  if (size > m_dense.capacity()) m_dense.reserve(std::max({size, m_dense.capacity() + m_dense.capacity() / 2, size_t{64}}));
  m_dense.resize(size, nullptr);
  return true;
}

void YqDbHandleMap::insertSparse(YqDbStub* stub) {
  // Load factor stays at or below 3/4.
  if ((m_sparseCount + 1) * 4 > m_slots.size() * 3) growSparse();
  const uint64_t h = stub->handle.value();
  size_t mask = m_slots.size() - 1;
  size_t i = hash(h) & mask;
  while (m_slots[i]) i = (i + 1) & mask;
  m_slots[i] = stub;
  ++m_sparseCount;
  m_sparseMin = std::min(m_sparseMin, h);
  m_sparseMax = std::max(m_sparseMax, h);
}

void YqDbHandleMap::growSparse() {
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
