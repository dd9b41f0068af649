/*
 * Drops block references from each batch of entities added to a selection, but only while the
 * FINDENTSELENT command runs and only when constraintStatus reports 0, 1 or 2 for one. With the
 * default constraintStatus, which gives nothing, no entity is dropped.
 */
#include "FindEntSSGetFilterEx.h"

#include "CUtilsFunc.h"
#include "YqDbBlockReference.h"

void FindEntSSGetFilterEx::ssgetAddFilter(int, YqEdSelectionSetService& service,
                                          const std::vector<YqDbObjectId>&,
                                          const std::vector<YqDbObjectId>& added) {
  if (CUtilsFunc::GetCurCommandNames() != u"FINDENTSELENT") return;
  // Counting down, so removing index i leaves the positions of the entries still to visit
  // unchanged.
  for (size_t i = added.size(); i-- > 0;) {
    {
      // The reference is opened only to test its kind, and its scope closes it again before
      // constraintStatus runs.
      YqDbObjectPointer<YqDbBlockReference> ref(added[i], YqDb::kForRead);
      if (!ref) continue;
    }
    const std::optional<int> status = constraintStatus(added[i]);
    if (status && *status >= 0 && *status <= 2) service.remove(i);
  }
}

std::optional<int> FindEntSSGetFilterEx::constraintStatus(YqDbObjectId) const {
  return std::nullopt;
}
