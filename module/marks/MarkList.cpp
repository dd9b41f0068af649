#include "MarkList.h"

#include "MarkBindings.h"
#include "YqDbFindMark.h"
#include "YqDbStatisticsMark.h"

namespace {
// Runs change on the mark open for write. A mark is no part of the drawing:
// it opens on a locked layer as on any other, and nothing it does is undone.
template <class Change>
bool writeMark(YqDbObjectId id, Change&& change) {
  if (!id.isValid() || id.isErased()) return false;
  YqDbObjectPointer<YqDbMark> mark(id, YqDb::kForWrite);
  return mark && change(*mark.get());
}

template <class Show>
void setShow(const std::vector<YqDbObjectId>& ids, Show&& show) {
  for (YqDbObjectId id : ids)
    writeMark(id, [&](YqDbMark& mark) {
      if (auto* find = YqDbFindMark::cast(&mark)) show(*find);
      if (auto* stats = YqDbStatisticsMark::cast(&mark)) show(*stats);
      return true;
    });
}
}  // namespace

size_t MarkList::eraseAll() {
  size_t erased = 0;
  for (YqDbObjectId id : m_ids) {
    if (writeMark(id, [](YqDbMark& mark) { return mark.erase() == Yqx::eOk; })) ++erased;
    // One erased with its object still follows it (to come back with it):
    // it stops now.
    else if (id.isValid() && id.isErased()) MarkBindings::instance().detach(id);
  }
  m_ids.clear();
  return erased;
}

void MarkList::setShowPin(bool show) {
  setShow(m_ids, [show](auto& mark) { mark.setShowPin(show); });
}

void MarkList::setShowLabel(bool show) {
  setShow(m_ids, [show](auto& mark) { mark.setShowLabel(show); });
}
