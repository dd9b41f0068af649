/*
 * Tries each supported entity kind in turn, and the first cast that succeeds decides the point.
 * Entities of any other kind return false and leave point untouched.
 */
#include "FindEntIndexPoint.h"

#include "YqDbArc.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"

bool findEntIndexPoint(const YqDbEntity* ent, YqGePoint3d& point) {
  if (const YqDbLine* line = YqDbLine::cast(ent)) {
    point = line->startPoint();
    return true;
  }
  if (const YqDbArc* arc = YqDbArc::cast(ent)) {
    point = arc->startPoint();
    return true;
  }
  if (const YqDbCircle* circle = YqDbCircle::cast(ent)) {
    point = circle->center();
    return true;
  }
  if (const YqDbEllipse* ellipse = YqDbEllipse::cast(ent)) {
    point = ellipse->center();
    return true;
  }
  if (const YqDbBlockReference* ref = YqDbBlockReference::cast(ent)) {
    point = ref->position();
    return true;
  }
  if (const YqDbPolyline* pline = YqDbPolyline::cast(ent)) {
    const unsigned int n = pline->numVerts();
    // A closed polyline already has a segment with one vertex, while an open one needs two. For
    // example, n = 1 gives an index point only when the polyline is closed.
    const bool hasSegment = pline->isClosed() ? n >= 1 : n >= 2;
    return hasSegment && pline->getPointAt(0, point) == Yqx::eOk;
  }
  return false;
}
