#include "MarkFollowReactor.h"

#include "MarkBindings.h"
#include "YqDbMark.h"

bool MarkFollowReactor::speaks() const { return MarkBindings::instance().speaksFor(m_mark, this); }

void MarkFollowReactor::erased(const YqDbObject* obj, bool erasing) {
  if (!speaks()) return;
  const YqDbObjectId mark = m_mark;
  {
    // Undo brings a mark and its object back each in its own entry: the
    // mark may be there already.
    YqDbObjectPointer<YqDbMark> m(mark, YqDb::kForRead, true);
    if (!m || m->isErased() == erasing) return;
  }
  if (erasing) {
    // The object is open for write by whoever erases it: it lets the reactor
    // go here, since the mark's erasing cannot open it.
    obj->removeReactor(this);
    MarkBindings::instance().hostLetGo(mark);
  }
  YqDbMark* m = nullptr;
  if (yqdbOpenObject(m, mark, YqDb::kForWrite, true) != Yqx::eOk) return;
  m->erase(erasing);  // erasing deletes this reactor (the mark unbinds)
  m->close();
}

void MarkFollowReactor::goodbye(const YqDbObject*) {
  MarkBindings::instance().reactorGone(m_mark, this);  // deletes this
}
