/*
 * Symbol table of named UCS records that overrides only recordClass() and clone(); because copying
 * is protected, clone() is the public way to copy it.
 */
#pragma once
// The table of YqDbUCSTableRecords.
#include "YqDbSymbolTable.h"

class YqDbUCSTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbUCSTable)
 public:
  YqDbUCSTable() = default;
  YqDbUCSTable* clone() const override { return new YqDbUCSTable(*this); }

 protected:
  YqDbUCSTable(const YqDbUCSTable&) = default;
  YqDbUCSTable& operator=(const YqDbUCSTable&) = default;
  YqRxClass* recordClass() const override;
};
