/*
 * Runtime class of the linetype table; its records are YqDbLinetypeTableRecord.
 */
#include "YqDbLinetypeTable.h"

#include "YqDbLinetypeTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbLinetypeTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbLinetypeTable::recordClass() const { return YqDbLinetypeTableRecord::desc(); }
