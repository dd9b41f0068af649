/*
 * Drops each newly added entity that opens as a block reference and prints how many were dropped.
 */
#include "TestReferenceFilter.h"

#include "YqDbBlockReference.h"
#include "YqEdCommandLine.h"

void TestReferenceFilter::ssgetAddFilter(int, YqEdSelectionSetService& service,
                                         const std::vector<YqDbObjectId>&,
                                         const std::vector<YqDbObjectId>& added) {
  int dropped = 0;
  for (size_t i = 0; i < added.size(); ++i) {
    // An id that does not open as a block reference leaves ref null and is kept; only ids in added
    // are examined, not the existing selection.
    YqDbObjectPointer<YqDbBlockReference> ref(added[i], YqDb::kForRead);
    if (!ref) continue;
    service.remove(i);
    ++dropped;
  }
  if (dropped) yqutPrintf("[filter] dropped %d block reference(s)\n", dropped);
}
