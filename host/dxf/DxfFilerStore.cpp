/*
 * Keeps the loaded file's bytes together with the record spans and skeleton offsets that the
 * loader fills in. addRecord hands out span slots from fixed chunks of 4096. owns checks a pointer
 * against those chunks through a list of chunk starts kept in address order. The lookups by name
 * scan their vectors and return the first match.
 */
#include "DxfFilerStore.h"

#include <algorithm>
#include <functional>

namespace yqdxf {

DxfFilerStore::DxfFilerStore(DxfFileBytes bytes) : m_bytes(std::move(bytes)) {
  // Without a "0 EOF" tag, the end of the data stays the EOF offset.
  eofOffset = m_bytes.view().size();
}

DxfFilerStore::~DxfFilerStore() = default;

const YqDbFilerData* DxfFilerStore::addRecord(uint64_t offset, uint32_t size, uint16_t map,
                                              uint16_t flags) {
  // Records fill chunks in order: when m_count is 4096, the next record gets slot 0 of a new
  // second chunk.
  const size_t slot = m_count % kChunk;
  if (slot == 0) {
    m_chunks.push_back(std::make_unique<YqDbFilerData[]>(kChunk));
    const YqDbFilerData* start = m_chunks.back().get();
    // Chunk starts are kept sorted by address, not by age, so that owns can binary-search them.
    m_sortedChunks.insert(
        std::upper_bound(m_sortedChunks.begin(), m_sortedChunks.end(), start,
                         std::less<const YqDbFilerData*>()),
        start);
  }
  YqDbFilerData& d = m_chunks.back()[slot];
  d.offset = offset;
  d.size = size;
  d.map = map;
  d.flags = flags;
  ++m_count;
  return &d;
}

bool DxfFilerStore::owns(const YqDbFilerData* d) const {
  if (!d || m_sortedChunks.empty()) return false;
  std::less<const YqDbFilerData*> less;
  auto it = std::upper_bound(m_sortedChunks.begin(), m_sortedChunks.end(), d, less);
  if (it == m_sortedChunks.begin()) return false;
  const YqDbFilerData* start = *(it - 1);
  if (!less(d, start + kChunk)) return false;
  // The last chunk is filled only up to m_count.
  const YqDbFilerData* last = m_chunks.back().get();
  // Only the first m_count minus the full chunks' records of the last chunk are live. With 5000
  // records, that is 5000 - 4096 = 904.
  if (start == last) return less(d, last + (m_count - (m_chunks.size() - 1) * kChunk));
  return true;
}

const DxfSectionSpan* DxfFilerStore::section(std::string_view name) const {
  for (const DxfSectionSpan& s : sections)
    if (s.name == name) return &s;
  return nullptr;
}

const DxfHeaderVar* DxfFilerStore::headerVar(std::string_view name) const {
  for (const DxfHeaderVar& v : headerVars)
    if (v.name == name) return &v;
  return nullptr;
}

const DxfTableSpan* DxfFilerStore::table(std::string_view name) const {
  for (const DxfTableSpan& t : tables)
    if (t.name == name) return &t;
  return nullptr;
}

const DxfBlockSpan* DxfFilerStore::block(YqDbObjectId blockRecord) const {
  auto it = blocks.find(blockRecord);
  return it == blocks.end() ? nullptr : &it->second;
}

}  // namespace yqdxf
