#pragma once
// Database-internal upkeep of a symbol table's name index.
#include "YqDbSymbolTable.h"

struct YqDbSymbolTableAccess {
  // Re-reads every record's name (after undo restored records or the table).
  static void rebuildIndex(YqDbSymbolTable* table);
  // A record of table was renamed from oldName.
  static void recordRenamed(YqDbSymbolTable* table, YqDbObjectId record, YqStringView oldName);
  // True when a record other than self, not erased, has the name.
  static bool nameTaken(const YqDbSymbolTable* table, YqStringView name, YqDbObjectId self);
};
