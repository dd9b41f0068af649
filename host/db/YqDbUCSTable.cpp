/*
 * UCS table: add() accepts only UCS records, because it checks recordClass().
 */
#include "YqDbUCSTable.h"

#include "YqDbUCSTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbUCSTable, YqDbSymbolTable, "TABLE")

YqRxClass* YqDbUCSTable::recordClass() const { return YqDbUCSTableRecord::desc(); }
