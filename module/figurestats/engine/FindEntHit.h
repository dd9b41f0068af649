#pragma once
// FindEntHit: one occurrence of a figure found by the search engine.
#include <set>
#include <vector>

#include "YqDbObjectId.h"
#include "YqGePoint3d.h"
#include "YqString.h"

struct FindEntHit {
  // "X = %0.0f,  Y = %0.0f" of the midpoint of the extents in the current
  // UCS; empty when the extents could not be computed.
  YqString m_strPosition;
  // The occurrence's entities (the search's temporary lines excluded).
  std::set<YqDbObjectId> m_setEntities;
  // Layout of the first entity; the model layout shows as its resource text.
  YqString m_strLayout;
  // Extents in WCS.
  YqGePoint3d m_ptMin;
  YqGePoint3d m_ptMax;
  // The 1-based number the statistics panel gives the occurrence; empty here.
  YqString m_strNumber;
  // Set when the current UCS differs from the WCS at either extents point.
  bool m_bUcs = false;

  // The entity a statistics mark is bound to: the first one, or null.
  YqDbObjectId firstEntity() const {
    return m_setEntities.empty() ? YqDbObjectId() : *m_setEntities.begin();
  }
  // Where its mark stands: the upper left corner of the extents.
  YqGePoint3d upperLeft() const { return {m_ptMin.x, m_ptMax.y, 0.0}; }
};

// The listing order of occurrences: larger maximum Y first (top to bottom),
// then smaller minimum X (left to right); equal keys keep their order.
void sortFindEntHits(std::vector<FindEntHit>& hits);
