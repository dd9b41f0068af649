#pragma once
// YqDbSortentsTable: the draw order of one block's entities (DXF
// SORTENTSTABLE), kept in the block table record's extension dictionary
// under "ACAD_SORTENTS". A listed entity draws at the place of its sort handle
// instead of its own handle; an entity not listed draws at its own handle;
// lower draws first, and entities of equal place keep their order in the
// block. See YqDbBlockTableRecord::entityIdsInDrawOrder.
#include <utility>
#include <vector>

#include "YqDbHandle.h"
#include "YqDbObject.h"

class YqDbSortentsTable : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbSortentsTable)
 public:
  using Entry = std::pair<YqDbObjectId, YqDbHandle>;  // entity, sort handle

  YqDbSortentsTable();
  ~YqDbSortentsTable() override;

  YqDbObjectId blockId() const { return m_block; }  // DXF 330
  Yqx::ErrorStatus setBlockId(YqDbObjectId block);
  const std::vector<Entry>& entries() const { return m_entries; }  // DXF 331 and 5, as listed
  Yqx::ErrorStatus setEntries(std::vector<Entry> entries);

  // Sorts ids (entities of the block, in the block's order) into draw order.
  void sortByDrawOrder(std::vector<YqDbObjectId>& ids) const;

  YqDbSortentsTable* clone() const override { return new YqDbSortentsTable(*this); }

 protected:
  YqDbSortentsTable(const YqDbSortentsTable&) = default;
  YqDbSortentsTable& operator=(const YqDbSortentsTable&) = default;

 private:
  YqDbObjectId m_block;
  std::vector<Entry> m_entries;
};
