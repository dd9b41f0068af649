/*
 * Registers the viewport table's runtime class and makes YqDbViewportTableRecord the class of its
 * records.
 */
#include "YqDbViewportTable.h"

#include "YqDbViewportTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbViewportTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbViewportTable::recordClass() const { return YqDbViewportTableRecord::desc(); }
