/*
 * Text style table: add() accepts only text style records, because it checks the recordClass()
 * returned here.
 */
#include "YqDbTextStyleTable.h"

#include "YqDbTextStyleTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbTextStyleTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbTextStyleTable::recordClass() const { return YqDbTextStyleTableRecord::desc(); }
