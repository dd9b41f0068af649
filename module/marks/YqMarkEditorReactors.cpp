/*
 * Strips marks out of the pickfirst set: each change reads the set, drops the entities the
 * subclass's isMark accepts, and writes the rest back.
 */
#include "YqMarkEditorReactors.h"

#include <vector>

#include "YqDbFindMark.h"
#include "YqDbStatisticsMark.h"
#include "YqEdSelection.h"

void YqMarkEditorReactor::pickfirstModified() {
  if (!m_enabled) return;
  // Writing the reduced set fires pickfirstModified again, and this flag makes that nested call
  // return at once.
  m_enabled = false;
  yqds_name pset = {0, 0};
  if (yqedSSGetFirst(nullptr, pset) == RTNORM && pset[0] != 0) {
    std::vector<YqDbObjectId> ids = yqedSSIds(pset);
    bool removed = false;
    // The loop walks backwards, so erasing by index never shifts an entry not yet visited. For [A,
    // M, B], B is kept, then M is erased, leaving [A, B].
    for (size_t i = ids.size(); i-- > 0;) {
      YqDbObjectPointer<YqDbEntity> ent(ids[i], YqDb::kForRead);
      if (ent && isMark(ent.get())) {
        ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(i));
        removed = true;
      }
    }
    // Only a set that held marks is rewritten.
    if (removed) {
      yqds_name reduced = {0, 0};
      if (ids.empty()) {
        yqedSSSetFirst(nullptr, nullptr);
      } else if (yqedSSFromIds(ids, reduced) == RTNORM) {
        yqedSSSetFirst(reduced, nullptr);
        yqedSSFree(reduced);
      }
    }
  }
  // The set is freed whenever one was obtained, even if it was empty of marks.
  if (pset[0] != 0) yqedSSFree(pset);
  m_enabled = true;
}

bool YqTextMarkEditorReactor::isMark(const YqRxObject* obj) const { return YqDbFindMark::cast(obj) != nullptr; }

bool YqStatisticsMarkEditorReactor::isMark(const YqRxObject* obj) const {
  return YqDbStatisticsMark::cast(obj) != nullptr;
}
