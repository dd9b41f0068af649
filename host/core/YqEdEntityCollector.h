#pragma once
// YqEdEntityCollector: the candidate entities of the selection modes that
// walk a drawing: "X" (all) and the window, crossing and polygon modes.
//
// Only entities of spaces are ever collected: model space and the paper
// spaces of layouts, never the entities of block definitions, and never
// attributes on their own (they belong to their block reference). Erased
// entities are skipped. Every object these functions open is closed again
// before they return, on every path; objects that cannot be opened for read
// (open for write elsewhere, say) are left out.
//
// Threads: main thread, or a reader holding the database's read lock.
#include <vector>

#include "YqDbObjectId.h"

class YqDbDatabase;
class YqEdSelectionArea;
class YqEdSelectionFilter;

class YqEdEntityCollector {
 public:
  YqEdEntityCollector() = delete;

  // The space blocks in selection order: model space, then the paper space
  // of every layout by tab order (layouts with equal tab order in the order
  // of the layout dictionary), then the active paper space if no layout
  // names it (a drawing without layout objects).
  static std::vector<YqDbObjectId> spaceBlocks(YqDbDatabase& db);

  // Mode "X": every entity of the space blocks, block by block in
  // spaceBlocks order, each block's entities in its order, that filter
  // accepts (all of them for a null filter).
  static std::vector<YqDbObjectId> collectAll(YqDbDatabase& db, const YqEdSelectionFilter* filter);

  // The entities of the one space spaceId, in its order, whose extents lie
  // wholly inside area (wholly: window and WP modes) or cross it (crossing
  // and CP modes), and that filter accepts. Entities without extents are
  // never collected. Empty when spaceId is no space block of db.
  static std::vector<YqDbObjectId> collectInArea(YqDbDatabase& db, YqDbObjectId spaceId,
                                                 const YqEdSelectionArea& area, bool wholly,
                                                 const YqEdSelectionFilter* filter);
};
