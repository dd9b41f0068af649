/*
 * Defines the block table's runtime class and reports block table records as the kind of record it
 * holds.
 */
#include "YqDbBlockTable.h"

#include "YqDbBlockTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbBlockTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbBlockTable::recordClass() const { return YqDbBlockTableRecord::desc(); }
