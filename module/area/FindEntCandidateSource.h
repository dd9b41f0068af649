#pragma once
// FindEntCandidateSource: where the figure search takes its candidate
// entities from: "X" for the whole drawing and for the current space (the
// search itself drops entities of other layouts), "W" for a rectangle and
// "WP" for a polygon. The commands use FindEntSelectionSource (the host's
// yqedSSGet); the tests and the benchmark hand in a fake of their own.
//
// Each call fills ids (in any order, duplicates allowed) and answers false
// when the selection failed; an empty selection answers false as well.
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

class FindEntCandidateSource {
 public:
  virtual ~FindEntCandidateSource() = default;

  // Every entity of every layout (mode "X").
  virtual bool selectAll(std::vector<YqDbObjectId>& ids) = 0;
  // Entities of the current space wholly inside the rectangle of two
  // opposite corners (mode "W").
  virtual bool selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                            std::vector<YqDbObjectId>& ids) = 0;
  // Entities of the current space wholly inside the polygon (mode "WP"); a
  // polygon of fewer than three vertices selects nothing.
  virtual bool selectPolygon(const std::vector<YqGePoint3d>& polygon,
                             std::vector<YqDbObjectId>& ids) = 0;
};
