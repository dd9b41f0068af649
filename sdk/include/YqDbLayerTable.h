/*
 * A symbol table for layer records. It overrides recordClass, and its copy operations are
 * protected, so outside code copies it only through clone().
 */
#pragma once
// The table of YqDbLayerTableRecords.
#include "YqDbSymbolTable.h"

class YqDbLayerTable : public YqDbSymbolTable {
  YQRX_DECLARE_MEMBERS(YqDbLayerTable)
 public:
  YqDbLayerTable() = default;
  YqDbLayerTable* clone() const override { return new YqDbLayerTable(*this); }

 protected:
  YqDbLayerTable(const YqDbLayerTable&) = default;
  YqDbLayerTable& operator=(const YqDbLayerTable&) = default;
  YqRxClass* recordClass() const override;
};
