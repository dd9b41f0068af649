#pragma once
// The database's filing hook: state that a drawing file holds and that the
// host API lets no client set. Only the DXF reader (host/dxf, target yqdxf)
// calls it, while it reads a record onto an object; this folder is on the
// include path of the CMake target yqdb_filing alone, which only yqdxf links.
//
// REQUIRES: the database's main thread, and an object that is in no database
// yet or is open for write (the main thread then holds the database's
// rwLock() exclusively; see YqDbDatabase.h).
#include "YqDbObjectId.h"

class YqDbObject;

namespace yqdbfiling {

// The extension dictionary the object points to (DXF 102 {ACAD_XDICTIONARY
// and 360), as the file names it; the dictionary may be read later.
void setExtensionDictionary(YqDbObject& obj, YqDbObjectId dictionary);

}  // namespace yqdbfiling
