#pragma once
// Extents through block definitions (internal to yqdb). These read block
// table records and entities through the open/close protocol, so on a
// reader thread the caller holds the database's read lock.
//
// Errors: an entity without extents (eInvalidExtents) is skipped; any other
// failure (an object that cannot be opened) is returned. The boxes only
// grow: on success ext holds what it held plus the new parts.
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"

class YqDbEntity;
class YqDbBlockReference;

namespace yqent {

// The block's base point; false (origin untouched) when it cannot be read.
bool readBlockOrigin(YqDbObjectId blockTableRecord, YqGePoint3d& origin);

// The entities of a block under xform. Attribute definitions that are not
// constant are left out (references show attributes instead). Nesting deeper
// than YqDbBlockReference::kMaxNesting adds nothing more; a block inside
// itself adds nothing the second time. A reference that reaches very many
// entities through nested blocks is bounded by its block's box (see
// kExactEntityLimit); an array (MINSERT) by its corner cells.
Yqx::ErrorStatus addBlockExtents(YqDbObjectId blockTableRecord, const YqGeMatrix3d& xform,
                                 YqDbExtents& ext);

// One entity under xform: a block reference through its block (and its
// array cells and attributes); any other entity from a transformed copy, or,
// when it cannot follow xform, its own box transformed.
Yqx::ErrorStatus addEntityExtents(const YqDbEntity& entity, const YqGeMatrix3d& xform,
                                  YqDbExtents& ext);

Yqx::ErrorStatus addReferenceExtents(const YqDbBlockReference& ref, const YqGeMatrix3d& xform,
                                     YqDbExtents& ext);

}  // namespace yqent
