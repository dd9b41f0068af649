#pragma once
// Drawing a block definition's entities inside a transform (internal to
// yqdb): block references, arrays, dimensions, tables and multileaders use it.
#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"

class YqGiWorldDraw;

namespace yqent {

// Pushes xform and draws every entity of block, nested. false when the block
// cannot be read, is being drawn already further out (a block inside
// itself), or the draw was cancelled.
bool drawBlockContents(YqGiWorldDraw* wd, YqDbObjectId block, const YqGeMatrix3d& xform);

}  // namespace yqent
