/*
 * Registers the view table's runtime class and makes YqDbViewTableRecord the class of its records.
 */
#include "YqDbViewTable.h"

#include "YqDbViewTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbViewTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbViewTable::recordClass() const { return YqDbViewTableRecord::desc(); }
