/*
 * Holds a block id and entries that pair an object id with a handle, and reorders id lists by
 * those handles for drawing. Both setters need the table open for write.
 */
#include "YqDbSortentsTable.h"

#include <algorithm>
#include <unordered_map>

YQRX_DEFINE_MEMBERS(YqDbSortentsTable, YqDbObject, "SORTENTSTABLE")

YqDbSortentsTable::YqDbSortentsTable() = default;
YqDbSortentsTable::~YqDbSortentsTable() = default;

Yqx::ErrorStatus YqDbSortentsTable::setBlockId(YqDbObjectId block) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_block = block;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSortentsTable::setEntries(std::vector<Entry> entries) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_entries = std::move(entries);
  return Yqx::eOk;
}

void YqDbSortentsTable::sortByDrawOrder(std::vector<YqDbObjectId>& ids) const {
  // Nothing to do without entries or with fewer than two ids.
  if (m_entries.empty() || ids.size() < 2) return;
  std::unordered_map<YqDbStub*, uint64_t> sortHandle;
  sortHandle.reserve(m_entries.size());
  // Keys go by stub; a later entry for the same object overwrites an earlier one.
  for (const Entry& e : m_entries) sortHandle[e.first.stub()] = e.second.value();
  std::vector<std::pair<uint64_t, YqDbObjectId>> keyed;
  keyed.reserve(ids.size());
  for (YqDbObjectId id : ids) {
    auto it = sortHandle.find(id.stub());
    // Unlisted ids sort by their own handle. Example: entries {B: 1} and ids [A with handle 5, B]
    // give keys 5 and 1, so B comes first.
    keyed.emplace_back(it != sortHandle.end() ? it->second : id.handle().value(), id);
  }
  // Stable, so ids with equal keys keep their input order.
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = keyed[i].second;
}
