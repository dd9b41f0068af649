#pragma once
// Writing a drawing as DXF.
//
// A database read from a DXF file is written in that file's format (ASCII or
// binary, line endings), version and text encoding, as edits of the kept
// file bytes (DxfFilerStore):
//   - an unchanged object: its bytes as read
//   - an edited object: its record with only changed values replaced
//     (DxfObjectPatcher); an old-style polyline's VERTEX records likewise
//     (records for vertices added, none for vertices removed)
//   - an erased object: left out (with the ATTRIBs and SEQEND of a block
//     reference, the BLOCK .. ENDBLK of a block)
//   - a new object: written in full (DxfObjectEmitter) at the end of its
//     block, table or section, with its own handle
//   - made-up objects (DxfFilerStore invariant 3) and objects that file
//     nothing: never written
// An unedited drawing therefore comes out byte for byte as it was read.
// $HANDSEED is raised above every handle written; a CLASS entry is added
// for each module class that a new object needs.
//
// A database that was not read from a file is written as an ASCII R2018
// (AC1032, UTF-8) file.
#include "YqErrorStatus.h"

#include <string>
#include <vector>

class YqDbDatabase;

namespace yqdxf {

class DxfFileEnv;

// The whole file in `out`. `warnings` (optional) receives what could not be
// written as wished (a value that does not fit its group code, an object of
// a kind that the file's version cannot hold). Fails (eWasOpenForWrite,
// nothing written) while an object of the drawing is open for write.
// REQUIRES: called on the database's main thread.
Yqx::ErrorStatus writeDxfBuffer(const YqDbDatabase& db, std::string& out, std::string* err,
                                std::vector<std::string>* warnings = nullptr);

// Saves to `path` atomically, keeping the previous file as path + ".bak"
// (DxfSave.h). `warnings` as for writeDxfBuffer: a save that succeeds with
// warnings has left out something the drawing holds.
Yqx::ErrorStatus writeDxfFile(const YqDbDatabase& db, const std::string& path, std::string* err,
                              std::vector<std::string>* warnings = nullptr);
Yqx::ErrorStatus writeDxfFile(const YqDbDatabase& db, const std::string& path, std::string* err,
                              DxfFileEnv& env, std::vector<std::string>* warnings = nullptr);

}  // namespace yqdxf
