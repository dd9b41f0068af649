#include "MarkFollowReactor.h"

#include "MarkBindings.h"
#include "YqDbMark.h"

bool MarkFollowReactor::speaks() const { return MarkBindings::instance().speaksFor(m_mark, this); }

void MarkFollowReactor::erased(const YqDbObject*, bool erasing) {
  if (!speaks()) return;
  const YqDbObjectId mark = m_mark;
  {
    // Nothing to follow when the mark is so already.
    YqDbObjectPointer<YqDbMark> m(mark, YqDb::kForRead, true);
    if (!m || m->isErased() == erasing) return;
  }
  // The mark stays bound while erased so: when the object comes back (undo
  // or redo), so does the mark.
  const MarkBindings::Following following(mark);
  YqDbMark* m = nullptr;
  if (yqdbOpenObject(m, mark, YqDb::kForWrite, true) != Yqx::eOk) return;
  m->erase(erasing);
  m->close();
}

void MarkFollowReactor::goodbye(const YqDbObject*) {
  MarkBindings::instance().reactorGone(m_mark, this);  // deletes this
}
