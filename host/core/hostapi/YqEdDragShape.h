#pragma once
// What the window draws while a point is asked for, from the cursor: a
// rubber line from a base point, a rectangle from a first corner, the
// polygon so far (closed back to its first point), a jig's entity as it
// stands with a rubber line from the point it asks from, or the pick box of an object pick with the
// object it would take. Requests set it while they wait
// (YqEdDragScope); the window reads it.
//
// Threads: main thread only.
#include <vector>

#include "YqGePoint3d.h"

class YqEdJig;

struct YqEdDragShape {
  enum Kind { kNone, kLine, kRectangle, kPolygon, kJig, kPick };
  Kind kind = kNone;
  std::vector<YqGePoint3d> points;  // the base, the first corner, the polygon's points
  YqEdJig* jig = nullptr;           // kJig
};

// Half the side of the pick box, in world units: the tolerance a pick at a
// point takes its object with.
double yqedPickBoxHalfSize();

// The shape of the waiting request (kNone when none waits or it has none).
const YqEdDragShape& yqedWaitingDrag();

// Sets the waiting request's shape while it lives, then the one before.
class YqEdDragScope {
 public:
  explicit YqEdDragScope(YqEdDragShape shape);
  ~YqEdDragScope();
  YqEdDragScope(const YqEdDragScope&) = delete;
  YqEdDragScope& operator=(const YqEdDragScope&) = delete;
  // Points added while it waits (a polygon growing).
  void setPoints(std::vector<YqGePoint3d> points);

 private:
  YqEdDragShape m_saved;
};
