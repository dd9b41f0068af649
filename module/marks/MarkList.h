#pragma once
// The marks one search made, kept by id and erased together. Marks live
// only in memory: they are written on locked layers as on any other, and
// none of it is an undo step or a change of the drawing.
//
// Threads: main thread only.
#include <cstddef>
#include <vector>

#include "YqDbObjectId.h"

class MarkList {
 public:
  void add(YqDbObjectId mark) { m_ids.push_back(mark); }
  const std::vector<YqDbObjectId>& ids() const { return m_ids; }
  bool empty() const { return m_ids.empty(); }
  size_t size() const { return m_ids.size(); }

  // Erases every mark not erased yet and empties the list; answers how many
  // were erased.
  size_t eraseAll();
  // Shows or hides every mark's pin, or its label.
  void setShowPin(bool show);
  void setShowLabel(bool show);

 private:
  std::vector<YqDbObjectId> m_ids;
};
