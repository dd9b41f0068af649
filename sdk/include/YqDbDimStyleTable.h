/*
 * A symbol table subclass that outside code can copy only through clone(), because its copy
 * constructor and assignment are protected.
 */
#pragma once
// The table of YqDbDimStyleTableRecords.
#include "YqDbSymbolTable.h"

class YqDbDimStyleTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbDimStyleTable)
 public:
  YqDbDimStyleTable() = default;
  YqDbDimStyleTable* clone() const override { return new YqDbDimStyleTable(*this); }

 protected:
  YqDbDimStyleTable(const YqDbDimStyleTable&) = default;
  YqDbDimStyleTable& operator=(const YqDbDimStyleTable&) = default;
  // Overrides the symbol table's virtual that answers the class of its records.
  YqRxClass* recordClass() const override;
};
