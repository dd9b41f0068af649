#pragma once
// FindEntDatabaseSource: a fake candidate source for the tests and the
// benchmark, which run the figure search on a bare database (no document,
// no editor). It asks the collector behind yqedSSGet, YqEdEntityCollector,
// directly, so it selects what "X", "W" and "WP" select without a filter:
//  - selectAll: every entity of the spaces (model space and the paper space
//    of every layout);
//  - selectWindow, selectPolygon: the entities of the current space whose
//    extents lie wholly inside the area, judged by YqEdSelectionArea (edges
//    count as inside); a polygon of fewer than three vertices, or an invalid
//    area, selects nothing.
#include "FindEntCandidateSource.h"

class YqDbDatabase;

class FindEntDatabaseSource : public FindEntCandidateSource {
 public:
  explicit FindEntDatabaseSource(YqDbDatabase& db) : m_db(db) {}

  bool selectAll(std::vector<YqDbObjectId>& ids) override;
  bool selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                    std::vector<YqDbObjectId>& ids) override;
  bool selectPolygon(const std::vector<YqGePoint3d>& polygon,
                     std::vector<YqDbObjectId>& ids) override;

 private:
  YqDbDatabase& m_db;
};
