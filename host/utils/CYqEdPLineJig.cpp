/*
 * Builds a polyline by dragging one vertex at a time. run takes a start point, given or asked for,
 * makes a one-vertex polyline whose plane passes through it, then loops on drag. Each accepted
 * sample is appended by update; the first keyword undoes the last vertex, the second closes the
 * shape, an empty response ends it, and any other status discards it. The polyline stays owned by
 * the jig until appendEntity puts it in the drawing.
 */
#include "CYqEdPLineJig.h"

#include <cmath>

#include "YqDbPolyline.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqGePoint2d.h"
#include "YqHostText.h"

namespace {
// Prints a host text on a line of its own.
void say(YqHostText id) { yqutPrintW(YqString(yqHostText(id)) + u"\n"); }
}  // namespace

CYqEdPLineJig::CYqEdPLineJig() = default;
CYqEdPLineJig::~CYqEdPLineJig() = default;

// Null when there is no entity or it is not a polyline.
YqDbPolyline* CYqEdPLineJig::polyline() const { return YqDbPolyline::cast(entity()); }

void CYqEdPLineJig::startPolyline(const YqGePoint3d& start, double elevation,
                                  const YqGeVector3d& normal) {
  auto* pl = new YqDbPolyline;
  pl->setNormal(normal);
  pl->setElevation(elevation);
  // Only x and y are stored; the point's height lives in the elevation.
  pl->addVertexAt(0, YqGePoint2d(start.x, start.y));
  setEntity(pl);
}

void CYqEdPLineJig::offerUndoAndClose() {
  setKeywordList(YqString(yqHostText(YqHostText::kPlineKeywords)) + u" _Undo Close");
  // Accepting a null response lets a bare Enter end the polyline through the kNull case of run.
  setUserInputControls(userInputControls() | kNullResponseAccepted);
}

YqGePoint3d CYqEdPLineJig::lastVertex() const {
  YqGePoint3d p;
  // With no polyline or no vertex, p is returned as constructed.
  if (YqDbPolyline* pl = polyline(); pl && pl->numVerts() > 0) pl->getPointAt(pl->numVerts() - 1, p);
  return p;
}

YqEdJig::DragStatus CYqEdPLineJig::sampler() {
  // The last vertex is the base point for the rubber band.
  const DragStatus status = acquirePoint(m_sample, lastVertex());
  // A refused point changes nothing; the user is asked again.
  if (status == kNormal && !isCoplanar(m_sample)) return kNoChange;
  return status;
}

bool CYqEdPLineJig::update() {
  YqDbPolyline* pl = polyline();
  if (!pl) return false;
  // The sample becomes the new last vertex; its z is dropped since the plane gives the height.
  return pl->addVertexAt(pl->numVerts(), YqGePoint2d(m_sample.x, m_sample.y)) == Yqx::eOk;
}

bool CYqEdPLineJig::isCoplanar(const YqGePoint3d& p) const {
  YqDbPolyline* pl = polyline();
  if (!pl) return false;
  // The plane: normal n at distance elevation from the origin.
  const YqGeVector3d n = pl->normal();
  // The signed distance of p from the plane when n has unit length: with n = (0,0,1) and elevation
  // 5, p.z = 5 gives 0 and is taken, while p.z = 5.1 gives 0.1 and is refused with a message.
  const double d = n.x * p.x + n.y * p.y + n.z * p.z - pl->elevation();
  if (std::fabs(d) <= 1e-9) return true;
  say(YqHostText::kPointNotInPlane);
  return false;
}

int CYqEdPLineJig::undoStep() {
  YqDbPolyline* pl = polyline();
  // The start vertex is never removed; RTREJ makes run report that there is nothing to undo.
  if (!pl || pl->numVerts() <= 1) return RTREJ;
  pl->removeVertexAt(pl->numVerts() - 1);
  return RTNORM;
}

int CYqEdPLineJig::closeStep() {
  YqDbPolyline* pl = polyline();
  // A closed shape needs three vertices; RTREJ lets run say so and keep dragging.
  if (!pl || pl->numVerts() < 3) return RTREJ;
  pl->setClosed(true);
  setPolylineId(appendEntity());
  return polylineId().isNull() ? RTERROR : RTNORM;
}

int CYqEdPLineJig::endStep() {
  YqDbPolyline* pl = polyline();
  // Fewer than two vertices make no line, so the polyline is dropped rather than appended.
  if (!pl || pl->numVerts() < 2) {
    discardEntity();
    return RTNONE;
  }
  setPolylineId(appendEntity());
  return polylineId().isNull() ? RTERROR : RTNORM;
}

int CYqEdPLineJig::run(const YqGePoint3d* start) {
  YqGePoint3d first;
  if (start) {
    first = *start;
  } else if (yqedGetPoint(nullptr, yqHostText(YqHostText::kStartPointPrompt), first) != RTNORM) {
    return RTCAN;
  }
  // The first point's z becomes the elevation of the plane.
  startPolyline(first, first.z);
  offerUndoAndClose();
  for (;;) {
    setDispPrompt(yqHostText(YqHostText::kPlineNextPointPrompt));
    switch (drag()) {
      case kNormal:
      // A refused or unchanged sample just prompts again.
      case kNoChange:
        break;
      case kKW1:
        if (undoStep() != RTNORM) say(YqHostText::kNothingToUndo);
        break;
      case kKW2: {
        const int rc = closeStep();
        // Only a rejection keeps the loop going; success or a failed append ends the run.
        if (rc != RTREJ) return rc;
        say(YqHostText::kCloseNeedsThree);
        break;
      }
      case kNull:
        return endStep();
      // A cancel or any other status drops the unfinished polyline.
      default:
        discardEntity();
        return RTCAN;
    }
  }
}
