#pragma once
// The database's filing hook: state that a drawing file holds and that the
// host API lets no client set. Only the DXF reader (host/dxf, target yqdxf)
// calls it, while it reads a record onto an object; this folder is on the
// include path of the CMake target yqdb_filing alone, which only yqdxf links.
//
// REQUIRES: the database's main thread, and an object that is in no database
// yet or is open for write (the main thread then holds the database's
// rwLock() exclusively; see YqDbDatabase.h).
#include <memory>

#include "YqDbBlockTableRecord.h"
#include "YqDbObjectId.h"

class YqDbDatabase;
class YqDbObject;
class YqDbObjectLease;

namespace yqdbfiling {

// The extension dictionary the object points to (DXF 102 {ACAD_XDICTIONARY
// and 360), as the file names it; the dictionary may be read later.
void setExtensionDictionary(YqDbObject& obj, YqDbObjectId dictionary);

// External references, filled in after the host drawing is read. REQUIRES:
// the main thread of every database named, before another thread can reach
// them; a block may be open for read. None of these changes the host
// drawing as a file: no write-open, no modified flag, no undo, no handle.
//
// Keeps xref (a drawing read for an external reference of host, or of a
// drawing host keeps) for as long as host lives and makes it read-only.
const YqDbDatabase& keepExternalDrawing(YqDbDatabase& host, std::unique_ptr<YqDbDatabase> xref);
// The block lists xref's model-space entities after its own; resolved.
// REQUIRES: xref kept by keepExternalDrawing.
void resolveExternalReference(YqDbBlockTableRecord& block, const YqDbDatabase& xref);
// The block's drawing could not be loaded (any status but kXrefResolved).
void setExternalReferenceStatus(YqDbBlockTableRecord& block, YqDbBlockTableRecord::XrefStatus status);

// Where the objects a reader makes for db on one thread take their memory:
// db's object arena, given back when db is destroyed instead of object by
// object (host/db/YqDbObjectArena.h). Objects made on the thread while a
// Scope lives come from it: make only objects that db takes, or that are
// deleted before db. REQUIRES: one thread at a time; db outlives it. Unlike
// the rest of this hook, any thread may use it.
class ObjectMemory {
 public:
  explicit ObjectMemory(YqDbDatabase& db);
  ~ObjectMemory();
  ObjectMemory(const ObjectMemory&) = delete;
  ObjectMemory& operator=(const ObjectMemory&) = delete;

  class Scope {
   public:
    explicit Scope(ObjectMemory& memory);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    YqDbObjectLease* m_previous;
  };

 private:
  std::unique_ptr<YqDbObjectLease> m_lease;
};

}  // namespace yqdbfiling
