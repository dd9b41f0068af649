/*
 * Copying is protected, so callers duplicate a table only through clone(), which returns a new
 * YqDbBlockTable copied from this one.
 */
#pragma once
// The table of YqDbBlockTableRecords.
#include "YqDbSymbolTable.h"

class YqDbBlockTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbBlockTable)
 public:
  YqDbBlockTable() = default;
  YqDbBlockTable* clone() const override { return new YqDbBlockTable(*this); }

 protected:
  YqDbBlockTable(const YqDbBlockTable&) = default;
  YqDbBlockTable& operator=(const YqDbBlockTable&) = default;
  YqRxClass* recordClass() const override;
};
