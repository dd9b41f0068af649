#pragma once
// An independent statement of what a figure search must find, for checking
// the engine on random drawings. It works on the plain shapes the drawing
// was built from and enumerates every placement by brute force:
//
//  - a placement is the rigid motion (turn, then shift) that carries the key
//    sample exactly onto a candidate of its kind, taken in candidate id
//    order; for a figure of circles with more than one center, the motion
//    that carries the first two distinct sample centers onto an ordered pair
//    of candidate circles with the same radii and distance;
//  - a placement yields an occurrence when every sample's image coincides
//    with an unused candidate, each sample taking the first such candidate
//    in id order (with ExcludeCounted, not one whose geometry equals
//    something already counted);
//  - the samples themselves are the first occurrence.
//
// Lines coincide start on start and end on end; arcs by center, radius and
// end points; circles by center and radius; ellipses by center and axes
// (and elliptical arcs by their end points too);
// polylines vertex by vertex with equal bulges. The tolerance is loose
// (1e-6): the drawings keep every near miss at least 1e-4 away.
#include <vector>

#include "FigureTestSupport.h"

struct OracleEntity {
  YqDbObjectId id;
  Shape shape;
};

std::vector<std::vector<YqDbObjectId>> oracleOccurrences(const std::vector<OracleEntity>& drawing,
                                                         const std::vector<YqDbObjectId>& samples,
                                                         bool excludeCounted);
