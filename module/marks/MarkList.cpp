#include "MarkList.h"

#include "TextWriteOpen.h"
#include "YqDbFindMark.h"
#include "YqDbStatisticsMark.h"

namespace {
bool always() { return true; }

// Runs change on the mark open for write (through a locked layer).
template <class Change>
bool writeMark(YqDbObjectId id, Change&& change) {
  if (!id.isValid() || id.isErased()) return false;
  TextWriteOpen open(id, always);
  YqDbMark* mark = YqDbMark::cast(open.entity());
  return mark && change(*mark);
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
  for (YqDbObjectId id : m_ids)
    if (writeMark(id, [](YqDbMark& mark) { return mark.erase() == Yqx::eOk; })) ++erased;
  m_ids.clear();
  return erased;
}

void MarkList::setShowPin(bool show) {
  setShow(m_ids, [show](auto& mark) { mark.setShowPin(show); });
}

void MarkList::setShowLabel(bool show) {
  setShow(m_ids, [show](auto& mark) { mark.setShowLabel(show); });
}
