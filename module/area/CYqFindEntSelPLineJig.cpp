/*
 * Runs the host's polyline jig for the area polygon with the module's prompts: run fixes the start
 * point and ELEVATION, styles the new polyline, then loops on drag until a close keyword, Enter or
 * cancel. The overrides refuse points off the polyline's plane, report when undo has removed every
 * segment, and refuse to close with fewer than three vertices, discarding the entity.
 */
#include "CYqFindEntSelPLineJig.h"

#include <cmath>

#include "CCommonFun.h"
#include "FindEntVariableGuard.h"
#include "YqApDocument.h"
#include "YqDbDatabase.h"
#include "YqDbLinetypeTable.h"
#include "YqDbPolyline.h"
#include "YqEdCommandLine.h"
#include "YqEdInput.h"
#include "YqFindRes.h"
#include "YqUiService.h"

namespace {
// Null id when the table cannot be opened or has no Continuous entry; the caller then leaves the
// linetype alone.
YqDbObjectId continuousLinetype(YqDbDatabase& db) {
  YqDbObjectId id;
  YqDbObjectPointer<YqDbLinetypeTable> table(db.linetypeTableId(), YqDb::kForRead);
  if (table) table->getAt(u"Continuous", id);
  return id;
}
}  // namespace

int CYqFindEntSelPLineJig::run(const YqGePoint3d* start) {
  // Restores ELEVATION on every return, a cancelled prompt included.
  FindEntVariableGuard elevation({u"ELEVATION"});
  YqGePoint3d first;
  if (start) {
    first = *start;
  } else {
    yqedInitGet(RSG_TRACKUCS, u"");
    if (yqedGetPoint(nullptr, findResText(YqFindText::PolygonStartPrompt), first) != RTNORM) return RTCAN;
  }
  // ELEVATION takes the start point's height so the jig runs at that height.
  CCommonFun::yqedSetVarEx(u"ELEVATION", first.z);
  startPolyline(first, first.z);
  YqDbPolyline* pl = polyline();
  // Layer, Continuous linetype and weight 0 are set only when both the polyline and a database
  // exist.
  if (YqDbDatabase* db = curDatabase(); pl && db) {
    pl->setLayer(db->clayer());
    if (const YqDbObjectId continuous = continuousLinetype(*db); !continuous.isNull())
      pl->setLinetype(continuous);
    pl->setLineWeight(0);
  }
  offerUndoAndClose();
  for (;;) {
    setDispPrompt(findResText(YqFindText::PolygonNextPrompt));
    // kNormal and kNoChange keep dragging; keyword 1 undoes a vertex; keyword 2 or Enter tries to
    // close; any other result drops the entity and cancels.
    switch (drag()) {
      case kNormal:
      case kNoChange:
        break;
      case kKW1:
        undoStep();
        break;
      case kKW2:
      case kNull:
        return closeStep();
      default:
        discardEntity();
        return RTCAN;
    }
  }
}

bool CYqFindEntSelPLineJig::isCoplanar(const YqGePoint3d& p) const {
  YqDbPolyline* pl = polyline();
  if (!pl) return false;
  const YqGeVector3d n = pl->normal();
  // The plane test: n·p must equal the elevation within 1e-9; e.g. normal (0,0,1), elevation 5: a
  // point at z 5 passes, one at z 5.001 is refused with a message.
  if (std::fabs(n.x * p.x + n.y * p.y + n.z * p.z - pl->elevation()) <= 1e-9) return true;
  yqutPrintW(findResText(YqFindText::LinesNotCoplanar) + u"\n");
  return false;
}

int CYqFindEntSelPLineJig::undoStep() {
  const int rc = CYqEdPLineJig::undoStep();
  // Only the start point is left: every segment is gone.
  if (polyline() && polyline()->numVerts() <= 1)
    yqutPrintW(findResText(YqFindText::AllSegmentsUndone) + u"\n");
  return rc;
}

int CYqFindEntSelPLineJig::closeStep() {
  // More than two vertices lets the base close it; with two, e.g., the entity is discarded, a
  // message shown and RTREJ returned.
  if (polyline() && polyline()->numVerts() > 2) return CYqEdPLineJig::closeStep();
  discardEntity();
  YqUiMessageBox(findResText(YqFindText::DrawClosedArea), u"", YQMB_OK);
  return RTREJ;
}
