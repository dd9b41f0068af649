#pragma once
// Polyline segments with a bulge.
//
// A segment runs from its start vertex to its end vertex. Its bulge is the
// tangent of a quarter of the included angle: 0 is a straight segment, 1 a
// semicircle, tan(pi/8) a quarter circle. A positive bulge turns
// counter-clockwise (the arc's midpoint lies to the right of the chord, looking
// from start to end), a negative one clockwise. The sagitta is |bulge| * chord / 2.
// All values are in the segment's own plane (a polyline's OCS).
#include "YqGePoint2d.h"

class YqGeExtents3d;

namespace YqGeBulge {

struct Arc {
  YqGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;  // direction of the start vertex from the center, [0, 2pi)
  double endAngle = 0.0;    // direction of the end vertex from the center, [0, 2pi)
  bool clockwise = false;   // bulge < 0: the arc runs clockwise from start to end
  double sweep = 0.0;       // signed included angle 4 atan(bulge), in (-2pi, 2pi)
  double length = 0.0;      // radius * |sweep|

  // The same arc as a counter-clockwise one (as an ARC entity stores it).
  double ccwStartAngle() const { return clockwise ? endAngle : startAngle; }
  double ccwEndAngle() const { return clockwise ? startAngle : endAngle; }
};

// The arc of a segment. Returns false (arc unchanged) when the segment is
// straight (bulge 0), its vertices coincide, or an input is not finite.
bool toArc(const YqGePoint2d& start, const YqGePoint2d& end, double bulge, Arc& arc);

// The bulge of an arc from startAngle to endAngle running clockwise or
// counter-clockwise: tan(sweep / 4), negative when clockwise. Equal angles
// (modulo 2pi) give 0.
double bulgeFromArc(double startAngle, double endAngle, bool clockwise);

// Length along the segment: the arc length, or the chord for a straight one.
double segmentLength(const YqGePoint2d& start, const YqGePoint2d& end, double bulge);

// The point halfway along the segment.
YqGePoint2d midPoint(const YqGePoint2d& start, const YqGePoint2d& end, double bulge);

// The exact box of the segment (Z = 0): its vertices plus the quadrant points
// (center +- radius along X or Y) the arc passes through. A segment with a
// non-finite input gives an invalid box.
YqGeExtents3d segmentExtents(const YqGePoint2d& start, const YqGePoint2d& end, double bulge);

}  // namespace YqGeBulge
