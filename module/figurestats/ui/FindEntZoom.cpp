/*
 * Steps the view to one occurrence. The entities highlighted for the previous step are redrawn
 * back. The new occurrence's entities are redrawn and remembered in a file-wide list, then the
 * view is centred on the middle of its box and a red frame is drawn around it. The panel's search
 * also calls clearOccurrenceHighlight to empty that list.
 */
#include "FindEntZoom.h"

#include <cmath>
#include <vector>

#include "FindEntHit.h"
#include "YqEdDisplay.h"
#include "YqEdInput.h"
#include "YqEdResult.h"
#include "YqEdSelection.h"
#include "YqResBuf.h"

namespace {
std::vector<YqDbObjectId>& highlighted() {
  static std::vector<YqDbObjectId> ids;
  return ids;
}

void redrawEntity(YqDbObjectId id, int mode) {
  yqds_name name;
  if (yqdbGetGdsName(name, id) == Yqx::eOk) yqedRedraw(name, mode);
}

// A world point in the current UCS.
YqGePoint3d toUser(const YqGePoint3d& p) {
  YqResBuf world, user;
  world.restype = YqRbShort;
  world.value = int64_t{0};
  user.restype = YqRbShort;
  user.value = int64_t{1};
  YqGePoint3d out = p;
  yqedTrans(p, &world, &user, 0, out);
  return out;
}
}  // namespace

void clearOccurrenceHighlight() {
  for (YqDbObjectId id : highlighted()) redrawEntity(id, 4);
  highlighted().clear();
}

void zoomToOccurrence(const FindEntHit& hit, bool enlarge) {
  clearOccurrenceHighlight();
  for (YqDbObjectId id : hit.m_setEntities) {
    redrawEntity(id, 3);
    highlighted().push_back(id);
  }
  YqGePoint3d center((hit.m_ptMin.x + hit.m_ptMax.x) / 2, (hit.m_ptMin.y + hit.m_ptMax.y) / 2,
                     (hit.m_ptMin.z + hit.m_ptMax.z) / 2);
  // The box's centre is converted to the current UCS when the hit is flagged for it.
  if (hit.m_bUcs) center = toUser(center);
  // Only x and y set the zoom: a 30 by 40 box has a diagonal of 50, so the value passed is 100
  // unless enlarge passes 0.
  const double diagonal = std::hypot(hit.m_ptMax.x - hit.m_ptMin.x, hit.m_ptMax.y - hit.m_ptMin.y);
  yqedZoomCenter(center, enlarge ? 0.0 : 2 * diagonal);
  yqedUpdateDisplay();
  // The red rectangle around the occurrence.
  const YqGePoint3d corners[4] = {hit.m_ptMin, YqGePoint3d(hit.m_ptMax.x, hit.m_ptMin.y, hit.m_ptMin.z), hit.m_ptMax,
                                  YqGePoint3d(hit.m_ptMin.x, hit.m_ptMax.y, hit.m_ptMax.z)};
  // Each edge runs from corner i to corner (i + 1) % 4, so the fourth edge closes the frame back
  // at hit.m_ptMin.
  for (int i = 0; i < 4; ++i) yqedGrDraw(corners[i], corners[(i + 1) % 4], 1, 1);
}
