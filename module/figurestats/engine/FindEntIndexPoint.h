#pragma once
// The point under which the search files an entity of a matched kind in its
// spatial index: line and arc start point, circle and ellipse center, block
// insertion point, polyline vertex 0 (when it has a segment).
//
// Invariant the search relies on: whenever a matcher's coincidence test
// holds for a moved copy and a candidate, their index points are equal
// within the tolerance in every coordinate. An entity without an index
// point (a polyline without segments) coincides only with others without
// one, which the index returns for every lookup.
class YqDbEntity;
class YqGePoint3d;

bool findEntIndexPoint(const YqDbEntity* ent, YqGePoint3d& point);
