/*
 * Symbol table of named views that overrides only recordClass() and clone(); copying is protected,
 * so outside code copies it through clone().
 */
#pragma once
// The table of YqDbViewTableRecords.
#include "YqDbSymbolTable.h"

class YqDbViewTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbViewTable)
 public:
  YqDbViewTable() = default;
  YqDbViewTable* clone() const override { return new YqDbViewTable(*this); }

 protected:
  YqDbViewTable(const YqDbViewTable&) = default;
  YqDbViewTable& operator=(const YqDbViewTable&) = default;
  YqRxClass* recordClass() const override;
};
