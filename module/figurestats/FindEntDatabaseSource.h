#pragma once
// FindEntDatabaseSource: candidate selection straight from a drawing
// database, standing in for the host selection service.
//  - selectAll: every entity that is not erased in the block of every layout
//    (model space and the paper spaces; model space and the active paper
//    space also in a drawing without layout objects).
//  - selectWindow: entities of the current space whose exact geometric
//    extents lie inside the rectangle in X and Y (boundary included).
//  - selectPolygon: entities of the current space whose extents rectangle
//    lies inside the polygon (closed by joining its last vertex to its
//    first; boundary included).
// Entities without extents are never inside an area.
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
