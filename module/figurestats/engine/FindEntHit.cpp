/*
 * Orders occurrences with exact, untoleranced comparisons of their extents' maximum Y and minimum
 * X.
 */
#include "FindEntHit.h"

#include <algorithm>

void sortFindEntHits(std::vector<FindEntHit>& hits) {
  std::stable_sort(hits.begin(), hits.end(), [](const FindEntHit& a, const FindEntHit& b) {
    if (a.m_ptMax.y != b.m_ptMax.y) return a.m_ptMax.y > b.m_ptMax.y;
    return a.m_ptMin.x < b.m_ptMin.x;
  });
}
