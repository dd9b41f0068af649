/*
 * Runtime class of the layer table; its records are YqDbLayerTableRecord.
 */
#include "YqDbLayerTable.h"

#include "YqDbLayerTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbLayerTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbLayerTable::recordClass() const { return YqDbLayerTableRecord::desc(); }
