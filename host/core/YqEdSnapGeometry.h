#pragma once
// The curves object snaps work on, in the plan (XY) of world coordinates:
// straight pieces and circular ones (a full circle, or an arc with its start
// and signed sweep). Heights (Z) follow the pieces but every distance and
// every intersection is measured in the plan, as a plan view shows them.
#include <optional>
#include <vector>

#include "YqGePoint3d.h"

struct YqEdSnapPiece {
  enum Kind { kSegment, kArc, kCircle };
  Kind kind = kSegment;
  YqGePoint3d from, to;     // kSegment
  YqGePoint3d center;       // kArc, kCircle
  double radius = 0.0;
  double startAngle = 0.0;  // kArc: plan angle of its start, radians
  double sweep = 0.0;       // kArc: signed, counter-clockwise positive

  static YqEdSnapPiece segment(const YqGePoint3d& a, const YqGePoint3d& b);
  static YqEdSnapPiece circle(const YqGePoint3d& c, double r);
  static YqEdSnapPiece arc(const YqGePoint3d& c, double r, double startAngle, double sweep);

  YqGePoint3d start() const;  // kSegment, kArc
  YqGePoint3d end() const;
  YqGePoint3d midpoint() const;  // kSegment, kArc
  // The points at 0, 90, 180 and 270 degrees that lie on the piece (kArc, kCircle).
  std::vector<YqGePoint3d> quadrants() const;
  // The point of the piece nearest p in the plan.
  YqGePoint3d nearest(const YqGePoint3d& p) const;
  // The piece passes the plan angle (kCircle: always).
  bool holdsAngle(double angle) const;
};

// The plan points where two pieces meet (none for parallel or coincident
// segments and for concentric circles).
std::vector<YqGePoint3d> yqedSnapIntersections(const YqEdSnapPiece& a, const YqEdSnapPiece& b);

// Plan distance.
double yqedPlanDistance(const YqGePoint3d& a, const YqGePoint3d& b);
