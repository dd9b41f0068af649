#pragma once
// Tag helpers for the architecture entities' own DXF sections (internal).
//
// Long texts: a text is written as chunks of at most 250 UTF-16 units;
// every chunk but the last has group 3, the last (possibly empty) group 1,
// as DXF writes MTEXT contents. A chunk never ends between the two halves of
// a surrogate pair.
#include "YqDbDxfFiler.h"

namespace yqent {

Yqx::ErrorStatus writeLongText(YqDbDxfFiler* filer, YqStringView text);
// Reads 3-groups up to and including the closing 1-group.
Yqx::ErrorStatus readLongText(YqDbDxfFiler* filer, YqString& text);
// Reads the next item and checks its group code (eBadDxfFile otherwise or
// at the end).
Yqx::ErrorStatus expectItem(YqDbDxfFiler* filer, int code, YqDbDxfFiler::Item& item);
// Skips items up to and including the subclass marker (100, name);
// eBadDxfFile when the object ends first.
Yqx::ErrorStatus seekSubclass(YqDbDxfFiler* filer, YqStringView name);
// A normal read from a file: kept bit for bit when it is a unit vector
// (within 1e-12), else normalized ((0, 0, 1) for zero).
YqGeVector3d filedNormal(const YqGePoint3d& p);

}  // namespace yqent
