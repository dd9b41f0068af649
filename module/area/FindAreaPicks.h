#pragma once
// The two area picks of FINDENTSELENT. Each first erases the area drawn
// before, then asks for the area, draws its outline and fill (kept in the
// area-object list) and writes the area into the requester's target.
//
// Threads: main thread only, from inside a command.
#include "FindEntAreaPick.h"

// A rectangle by two corners. RTNORM with the corners written; RTREJ when
// no entity lies inside (the requester keeps its corners); RTCAN when a
// corner was not given.
int pickFindAreaRectangle(FindAreaRequester who);
// A closed polygon drawn with CYqFindEntSelPLineJig, on the current layer
// even when it is locked. RTNORM with the polygon written; RTREJ for fewer
// than three vertices; RTCAN when cancelled.
int pickFindAreaPolygon(FindAreaRequester who);
