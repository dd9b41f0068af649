/*
 * Symbol table of tiled viewport records that overrides only recordClass() and clone(); the copy
 * constructor is protected, so clone(), as a member, is the public way to copy it.
 */
#pragma once
// The table of YqDbViewportTableRecords.
#include "YqDbSymbolTable.h"

class YqDbViewportTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbViewportTable)
 public:
  YqDbViewportTable() = default;
  YqDbViewportTable* clone() const override { return new YqDbViewportTable(*this); }

 protected:
  YqDbViewportTable(const YqDbViewportTable&) = default;
  YqDbViewportTable& operator=(const YqDbViewportTable&) = default;
  YqRxClass* recordClass() const override;
};
