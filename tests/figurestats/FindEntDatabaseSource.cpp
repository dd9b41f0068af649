/*
 * Answers the candidate source's three selections by asking YqEdEntityCollector directly.
 * selectAll collects from every space, while selectWindow and selectPolygon build a
 * YqEdSelectionArea and collect from the current space only.
 */
#include "FindEntDatabaseSource.h"

#include "YqDbDatabase.h"
#include "YqEdEntityCollector.h"
#include "YqEdSelectionArea.h"

namespace {

// Overwrites the caller's ids with the collector's result, so nothing from an earlier call
// survives, and reports false when the result is empty.
bool take(std::vector<YqDbObjectId> found, std::vector<YqDbObjectId>& ids) {
  ids = std::move(found);
  return !ids.empty();
}

bool takeInArea(YqDbDatabase& db, const YqEdSelectionArea& area, std::vector<YqDbObjectId>& ids) {
  return take(YqEdEntityCollector::collectInArea(db, db.currentSpaceId(), area, true, nullptr),
              ids);
}

}  // namespace

bool FindEntDatabaseSource::selectAll(std::vector<YqDbObjectId>& ids) {
  return take(YqEdEntityCollector::collectAll(m_db, nullptr), ids);
}

bool FindEntDatabaseSource::selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                                         std::vector<YqDbObjectId>& ids) {
  return takeInArea(m_db, YqEdSelectionArea::window(corner1, corner2), ids);
}

bool FindEntDatabaseSource::selectPolygon(const std::vector<YqGePoint3d>& polygon,
                                          std::vector<YqDbObjectId>& ids) {
  ids.clear();
  // Clearing first means a polygon of fewer than three vertices leaves the caller an empty list as
  // well as false.
  if (polygon.size() < 3) return false;
  return takeInArea(m_db, YqEdSelectionArea::polygon(polygon), ids);
}
