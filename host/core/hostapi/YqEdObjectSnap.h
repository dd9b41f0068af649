#pragma once
// Object snaps: the point of an entity near a world point that a picked
// point is moved to (an end, a midpoint, a centre, ...), chosen among the
// current space's entities whose extents come within the aperture.
//
// The modes are the bits of the system variable OSMODE; kSnapsOff set keeps
// the other bits but turns snapping off (F3 in the window flips it). Among
// the candidates within the aperture (a plan distance), the nearest of the
// kinds other than kNearest wins; kNearest only when no other kind is found.
// Entities: lines, light and old-style 2d polylines (segments and arc
// segments, vertices as ends), arcs, circles, ellipses (centre, ends,
// quadrants: the ends of its axes, nearest sampled), and the insertion
// point of texts, multi-line texts and block references.
//
// Threads: main thread only.
#include <optional>
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

class YqDbDatabase;

enum YqEdSnapMode : int {
  kSnapEndpoint = 1,
  kSnapMidpoint = 2,
  kSnapCenter = 4,
  kSnapQuadrant = 16,
  kSnapIntersection = 32,
  kSnapInsertion = 64,
  kSnapNearest = 512,
  kSnapsOff = 16384,
};

struct YqEdSnap {
  YqEdSnapMode kind = kSnapEndpoint;  // one bit
  YqGePoint3d point;                  // world
  YqDbObjectId entity;                // (the first of two for an intersection)
};

// The best snap of the entities of block spaceId near `world`, within
// `aperture` (world units), for the modes set in `modes` (nothing when
// kSnapsOff is set or no mode finds a point).
std::optional<YqEdSnap> yqedObjectSnap(YqDbDatabase& db, YqDbObjectId spaceId, const YqGePoint3d& world,
                                       double aperture, int modes);
// The grips of an entity selected with no command running: its ends,
// midpoints, centres, quadrants and insertion point, each once (none for
// an entity object snaps do not know).
std::vector<YqGePoint3d> yqedGripPoints(YqDbObjectId entity);
// Grips are shown for at most this many selected entities (more: none).
constexpr size_t kGripObjectLimit = 100;

// OSMODE as set (0 when unreadable).
int yqedOsmode();
// Flips kSnapsOff in OSMODE; answers true when snaps are now on.
bool yqedToggleObjectSnaps();
// True while a point or a corner is asked (yqedGetPoint, yqedGetCorner):
// the time a window snaps what the mouse picks.
bool yqedPointRequested();
