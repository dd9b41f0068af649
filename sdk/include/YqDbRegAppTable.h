/*
 * A symbol table whose overridden recordClass names the class that add requires of each new
 * record.
 */
#pragma once
// The table of YqDbRegAppTableRecords.
#include "YqDbSymbolTable.h"

class YqDbRegAppTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbRegAppTable)
 public:
  YqDbRegAppTable() = default;
  YqDbRegAppTable* clone() const override { return new YqDbRegAppTable(*this); }

 protected:
  // Protected, so code outside the class hierarchy copies a table only through clone.
  YqDbRegAppTable(const YqDbRegAppTable&) = default;
  YqDbRegAppTable& operator=(const YqDbRegAppTable&) = default;
  YqRxClass* recordClass() const override;
};
