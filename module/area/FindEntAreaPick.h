#pragma once
// The area picks of FINDENTSELENT as the windows that ask for them see them:
// each requesting window registers a target for the rectangle corners or the
// polygon it is given, and the module keeps the entities that show the area
// last drawn (its outline and fill) until the next pick or a window drops
// them.
//
// Threads: main thread only (commands and window handlers).
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

enum class FindAreaRequester { kStatistics, kText };

// A window's area fields, written by the picks.
class FindAreaTarget {
 public:
  virtual ~FindAreaTarget() = default;
  virtual void setAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite) = 0;
  virtual void setAreaPolygon(const std::vector<YqGePoint3d>& points) = 0;  // replaces the points
  virtual void focusAreaWindow() {}  // give the keyboard focus back to the requesting window
};

// Registered by a window while it exists (null unregisters); a pick with no
// target still draws.
void setFindAreaTarget(FindAreaRequester who, FindAreaTarget* target);

// The outline and fill entities drawn for the current area; erased (through
// a locked layer) and forgotten. Those of a drawing closed since are only
// forgotten.
void eraseFindAreaObjects();
const std::vector<YqDbObjectId>& findAreaObjects();
