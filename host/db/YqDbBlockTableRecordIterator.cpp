/*
 * Walks a shared list of entity ids up to a fixed count, forwards or backwards, optionally
 * skipping erased ids. Positions -1 and count both mean done. start places the cursor at the first
 * or last id and skips in that direction. step moves one place and skips in the direction it
 * moved. The getters return a null id or eInvalidIndex once done.
 */
#include "YqDbBlockTableRecordIterator.h"

#include "YqDbEntity.h"

YqDbBlockTableRecordIterator::YqDbBlockTableRecordIterator(
    std::shared_ptr<const std::vector<YqDbObjectId>> list, size_t count, bool skipErased)
    : m_list(std::move(list)), m_count(static_cast<ptrdiff_t>(count)), m_skipErased(skipErased) {}

void YqDbBlockTableRecordIterator::skip(bool forward) {
  if (!m_skipErased) return;
  while (!done() && (*m_list)[static_cast<size_t>(m_pos)].isErased()) m_pos += forward ? 1 : -1;
}

void YqDbBlockTableRecordIterator::start(bool atBeginning) {
  m_pos = atBeginning ? 0 : m_count - 1;
  skip(atBeginning);
}

bool YqDbBlockTableRecordIterator::done() const { return m_pos < 0 || m_pos >= m_count; }

void YqDbBlockTableRecordIterator::step(bool forward) {
  if (done()) return;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

YqDbObjectId YqDbBlockTableRecordIterator::getEntityId() const {
  return done() ? YqDbObjectId() : (*m_list)[static_cast<size_t>(m_pos)];
}

Yqx::ErrorStatus YqDbBlockTableRecordIterator::getEntityId(YqDbObjectId& id) const {
  // The id is still written (as null) when the iterator is done.
  id = getEntityId();
  return done() ? Yqx::eInvalidIndex : Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockTableRecordIterator::getEntity(YqDbEntity*& entity, YqDb::OpenMode mode,
                                                         bool openErased) const {
  entity = nullptr;
  if (done()) return Yqx::eInvalidIndex;
  return yqdbOpenObject(entity, getEntityId(), mode, openErased);
}
