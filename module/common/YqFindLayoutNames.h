#pragma once
// The name a layout or space shows in the result lists of both searches.
// A layout block shows its layout's name ("Model", any case, as the
// localised model name). A drawing without any layout object (DXF before
// R2000) shows its spaces instead: "*Model_Space" as the model layout,
// "*Paper_Space" as "Layout1", other paper spaces by their block names.
// REQUIRES: the objects may be opened for read.
#include "YqDbObjectId.h"
#include "YqString.h"

class YqDbBlockTableRecord;
class YqDbDatabase;

class YqFindLayoutNames {
 public:
  YqFindLayoutNames() = delete;

  // Empty for a block that is no layout (nor a space of a drawing without
  // layouts). REQUIRES: block open for read.
  static YqString ofBlock(const YqDbBlockTableRecord& block, YqStringView modelName);
  // The same for the block with id spaceId, found through the layout
  // dictionary (the block itself is not opened, so it may be open for
  // write); empty when no layout has that block.
  static YqString ofSpace(const YqDbDatabase& db, YqDbObjectId spaceId, YqStringView modelName);
  // Whether the drawing has no layout object at all.
  static bool drawingHasNoLayouts(const YqDbDatabase& db);
};
