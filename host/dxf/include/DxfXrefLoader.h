#pragma once
// External references of a drawing just read, loaded read-only.
//
// In DXF an external reference is a block whose BLOCK flags (70) have bit 4
// (and 8 for an overlay) and whose BLOCK group 1 is the path of its drawing;
// INSERTs refer to it like to any block. Only DXF drawings are loaded: a
// ".dwg" path is reported as not loadable.
//
// A loaded drawing is kept by the host drawing (read-only, see
// YqDbDatabase.h) and its model space is listed in the reference's block
// (YqDbBlockTableRecord::xrefStatus). Its own references are loaded the same
// way, their paths taken from its folder; a drawing that is already on the
// way from the host drawing to it is not read again (a cycle, reported), and
// a file met twice elsewhere is read once and shared. An overlay (flag 8)
// in a referenced drawing is not loaded (kXrefUnloaded): an overlay shows
// only in the drawing it is overlaid on. None of this changes
// the host drawing as a file: saving it writes what it would have written
// without its references.
#include <string>
#include <string_view>
#include <vector>

#include "YqDbBlockTableRecord.h"

class YqDbDatabase;

namespace yqdxf {

// One external-reference block met, in the order met: a drawing's own
// references, each followed by those of its drawing.
struct XrefLoadNote {
  std::string name;        // block names from the host drawing down: "A", or "A > B" for B in A
  std::string storedPath;  // BLOCK group 1 as the drawing holds it
  std::string file;        // the file found (empty when none)
  YqDbBlockTableRecord::XrefStatus status = YqDbBlockTableRecord::kXrefUnloaded;
  std::string reason;      // why it is not loaded: the reader's error, or the drawing on a cycle
  bool dwg = false;        // not loadable as a DWG drawing (by its name)
};

// Where the file of a reference whose drawing lies in `folder` is: the
// stored path when it is absolute, then the stored path taken from `folder`,
// then the file of that name in `folder` (as other CAD programs look). A
// backslash separates folders too (paths stored on Windows). Empty when no
// regular file is at any of these places.
std::string resolveXrefPath(std::string_view storedPath, const std::string& folder);

// Loads every external reference of host, which was read from the file
// host.fileName() (empty: references are looked for from the working
// folder), nested ones included. REQUIRES: host's main thread, before any
// other thread reads it.
std::vector<XrefLoadNote> loadExternalReferences(YqDbDatabase& host);

}  // namespace yqdxf
