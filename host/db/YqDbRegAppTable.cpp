/*
 * Runtime class of YqDbRegAppTable; its records are YqDbRegAppTableRecord.
 */
#include "YqDbRegAppTable.h"

#include "YqDbRegAppTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbRegAppTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbRegAppTable::recordClass() const { return YqDbRegAppTableRecord::desc(); }
