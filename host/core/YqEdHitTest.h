#pragma once
// Which entity lies under a pick point. Headless picks use the entities'
// exact extents: among the entities of a block whose XY extents, grown by
// the pick tolerance, hold the point (as a window holds it, edges included:
// YqEdSelectionArea), the one with the smallest extents wins, the later one
// on a tie (drawn on top).
#include <vector>

#include "YqDbObjectId.h"
#include "YqGeMatrix3d.h"
#include "YqGePoint3d.h"
#include "YqString.h"

class YqDbDatabase;

struct YqEdHit {
  YqDbObjectId entity;
  YqGeMatrix3d xform;                   // entity coordinates -> world
  std::vector<YqDbObjectId> containers;  // block references, innermost first
};

// The entity of block blockId under worldPoint (null when none).
YqDbObjectId yqedHitEntity(YqDbObjectId blockId, const YqGePoint3d& worldPoint, double tolerance);
// The innermost entity under worldPoint, descending into block references
// (their attributes first) below the top-level entity of blockId.
YqEdHit yqedHitNested(YqDbObjectId blockId, const YqGePoint3d& worldPoint, double tolerance);
// The live entity named "#HEX" (its handle) in db, or null.
YqDbObjectId yqedEntityByHandle(YqDbDatabase& db, YqStringView text);
// The pick tolerance of the current view: a small part of its height.
double yqedPickTolerance();
