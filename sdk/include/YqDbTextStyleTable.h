/*
 * Symbol table of text styles that differs from its base only in recordClass() and clone();
 * copying is protected, so outside code copies it through clone().
 */
#pragma once
// The table of YqDbTextStyleTableRecords.
#include "YqDbSymbolTable.h"

class YqDbTextStyleTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbTextStyleTable)
 public:
  YqDbTextStyleTable() = default;
  YqDbTextStyleTable* clone() const override { return new YqDbTextStyleTable(*this); }

 protected:
  YqDbTextStyleTable(const YqDbTextStyleTable&) = default;
  YqDbTextStyleTable& operator=(const YqDbTextStyleTable&) = default;
  YqRxClass* recordClass() const override;
};
