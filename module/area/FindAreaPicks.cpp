/*
 * Carries out the two area picks: each erases the previous area's entities, prompts for the area,
 * posts outline and fill while recording their ids in the area-object list, then hands the result
 * to the registered target if there is one. The rectangle pick also checks with a window selection
 * that something besides its own entities lies inside. The polygon pick unlocks the current layer
 * for the jig and restores LASTANGLE, both on every way out.
 */
#include "FindAreaPicks.h"

#include <algorithm>

#include "CCommonFun.h"
#include "CYqFindEntSelPLineJig.h"
#include "FindAreaFill.h"
#include "FindAreaHatchVariables.h"
#include "FindAreaObjects.h"
#include "FindAreaOutline.h"
#include "FindEntVariableGuard.h"
#include "YqDbPolyline.h"
#include "YqEdInput.h"
#include "YqEdSelection.h"
#include "YqFindRes.h"
#include "YqGePoint2d.h"
#include "YqUiService.h"

namespace {
// Whether the window between the corners holds an entity other than the
// area's own outline and fill.
bool windowHoldsEntities(const YqGePoint3d& first, const YqGePoint3d& opposite) {
  yqds_name ss;
  // Mode W counts only entities wholly inside; a failed selection counts as empty.
  if (yqedSSGet(u"W", &first, &opposite, nullptr, ss) != RTNORM) return false;
  int32_t length = 0;
  yqedSSLength(ss, &length);
  const std::vector<YqDbObjectId>& own = findAreaObjects();
  bool found = false;
  // Stops at the first id not in the area-object list, since the outline and fill just drawn lie
  // inside the window and must not count.
  for (int32_t i = 0; i < length && !found; ++i) {
    yqds_name ent;
    YqDbObjectId id;
    if (yqedSSName(ss, i, ent) == RTNORM && yqdbGetYqDbObjectId(id, ent) == Yqx::eOk)
      found = std::find(own.begin(), own.end(), id) == own.end();
  }
  yqedSSFree(ss);
  return found;
}

// The current layer unlocked for the pick and locked again after it when
// it was locked.
class CurrentLayerUnlocked {
 public:
  // unLockCurLayer's result records whether to lock again; the destructor runs on every return,
  // cancel included.
  CurrentLayerUnlocked() : m_wasLocked(CCommonFun::unLockCurLayer()) {}
  ~CurrentLayerUnlocked() {
    if (m_wasLocked) CCommonFun::lockCurLayer();
  }
  CurrentLayerUnlocked(const CurrentLayerUnlocked&) = delete;
  CurrentLayerUnlocked& operator=(const CurrentLayerUnlocked&) = delete;

 private:
  bool m_wasLocked;
};
}  // namespace

int pickFindAreaRectangle(FindAreaRequester who) {
  // The previous area is erased before any prompt, so a cancelled pick leaves no area drawn.
  eraseFindAreaObjects();
  YqGePoint3d first;
  YqGePoint3d opposite;
  if (yqedGetPoint(nullptr, findResText(YqFindText::AreaFirstCorner), first) != RTNORM)
    return RTCAN;
  if (yqedGetCorner(first, findResText(YqFindText::AreaOppositeCorner), opposite) != RTNORM)
    return RTCAN;
  // Outline and fill are drawn before the check, so on RTREJ they stay drawn and recorded.
  recordFindAreaObject(addFindAreaRectangle(first, opposite));
  {
    // The hatch variables are set only while the fill is made; the inner scope gives them back
    // before the window selection.
    const FindAreaHatchVariables hatchVariables;
    recordFindAreaObject(addFindAreaFill({{first.x, first.y},
                                          {opposite.x, first.y},
                                          {opposite.x, opposite.y},
                                          {first.x, opposite.y}}));
  }
  // e.g. an empty window selects only the new outline and fill, so the pick is rejected and the
  // target keeps its old corners.
  if (!windowHoldsEntities(first, opposite)) {
    YqUiMessageBox(findResText(YqFindText::NoObjectsInPickedArea), u"", YQMB_OK);
    return RTREJ;
  }
  if (FindAreaTarget* target = findAreaTarget(who)) target->setAreaRectangle(first, opposite);
  return RTNORM;
}

int pickFindAreaPolygon(FindAreaRequester who) {
  eraseFindAreaObjects();
  // Unlocked before the jig so the polygon can be added on the current layer even when it is
  // locked.
  const CurrentLayerUnlocked layer;
  const FindEntVariableGuard lastAngle({u"LASTANGLE"});
  YqGePoint3d first;
  if (yqedGetPoint(nullptr, findResText(YqFindText::PolygonFirstPointPrompt), first) != RTNORM) return RTCAN;
  CYqFindEntSelPLineJig jig;
  const int rc = jig.run(&first);
  // RTREJ or RTCAN ends the pick; the jig has already dropped its polyline.
  if (rc != RTNORM) return rc;
  const FindAreaHatchVariables hatchVariables;
  // The list was emptied at the start, so this polyline is its only entry when the loop below
  // reads the vertices back.
  recordFindAreaObject(jig.polylineId());
  colorFindAreaOutline(jig.polylineId());
  std::vector<YqGePoint3d> polygon;
  std::vector<YqGePoint2d> plan;
  for (YqDbObjectId id : findAreaObjects()) {
    YqDbObjectPointer<YqDbPolyline> outline(id, YqDb::kForRead);
    if (!outline) continue;
    for (unsigned i = 0; i < outline->numVerts(); ++i) {
      YqGePoint3d p;
      outline->getPointAt(i, p);
      polygon.push_back(p);
      plan.emplace_back(p.x, p.y);
    }
  }
  // The fill uses plan coordinates while the target gets the 3D points.
  recordFindAreaObject(addFindAreaFill(plan));
  if (FindAreaTarget* target = findAreaTarget(who)) target->setAreaPolygon(polygon);
  return RTNORM;
}
