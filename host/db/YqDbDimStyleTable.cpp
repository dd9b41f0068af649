/*
 * Symbol table whose records are of class YqDbDimStyleTableRecord.
 */
#include "YqDbDimStyleTable.h"

#include "YqDbDimStyleTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbDimStyleTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbDimStyleTable::recordClass() const { return YqDbDimStyleTableRecord::desc(); }
