#pragma once
// FindEntSelectionSource: the figure search's candidates through the host's
// selection call: "X" for the whole drawing and the current space, "W" for
// a rectangle, "WP" for a polygon. The selection sets are freed at once.
#include "FindEntCandidateSource.h"

class FindEntSelectionSource : public FindEntCandidateSource {
 public:
  bool selectAll(std::vector<YqDbObjectId>& ids) override;
  bool selectWindow(const YqGePoint3d& corner1, const YqGePoint3d& corner2,
                    std::vector<YqDbObjectId>& ids) override;
  bool selectPolygon(const std::vector<YqGePoint3d>& polygon,
                     std::vector<YqDbObjectId>& ids) override;
};
