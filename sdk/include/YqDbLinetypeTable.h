/*
 * A symbol table for linetype records, built like the layer table: recordClass is overridden, and
 * copying is protected, so outside code copies only through clone().
 */
#pragma once
// The table of YqDbLinetypeTableRecords.
#include "YqDbSymbolTable.h"

class YqDbLinetypeTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbLinetypeTable)
 public:
  YqDbLinetypeTable() = default;
  YqDbLinetypeTable* clone() const override { return new YqDbLinetypeTable(*this); }

 protected:
  YqDbLinetypeTable(const YqDbLinetypeTable&) = default;
  YqDbLinetypeTable& operator=(const YqDbLinetypeTable&) = default;
  YqRxClass* recordClass() const override;
};
