#include "YqDbStubArena.h"

#include <algorithm>

YqDbStub* YqDbStubArena::allocate() {
  if (m_usedInLast == kChunkSize) {
    m_chunks.push_back(std::make_unique<YqDbStub[]>(kChunkSize));
    auto base = reinterpret_cast<uintptr_t>(m_chunks.back().get());
    auto entry = std::make_pair(base, m_chunks.size() - 1);
    m_byAddress.insert(std::upper_bound(m_byAddress.begin(), m_byAddress.end(), entry), entry);
    m_usedInLast = 0;
  }
  ++m_count;
  return &m_chunks.back()[m_usedInLast++];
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
