/*
 * Walks a fixed list of object ids forwards or backwards. When enabled, it skips null and erased
 * ids, so objectId() returns only live ids until done().
 */
#include "YqDbObjectIterator.h"

YqDbObjectIterator::YqDbObjectIterator(std::vector<YqDbObjectId> ids, bool skipErased)
    : m_ids(std::move(ids)), m_skipErased(skipErased) {
  start(true);
}

void YqDbObjectIterator::start(bool atBeginning) {
  // m_pos is signed, so -1 marks the position before the start and done() holds for an empty list.
  m_pos = atBeginning ? 0 : static_cast<long>(m_ids.size()) - 1;
  skip(atBeginning);
}

bool YqDbObjectIterator::done() const {
  return m_pos < 0 || m_pos >= static_cast<long>(m_ids.size());
}

void YqDbObjectIterator::step(bool forward) {
  if (done()) return;
  m_pos += forward ? 1 : -1;
  skip(forward);
}

YqDbObjectId YqDbObjectIterator::objectId() const { return done() ? YqDbObjectId() : m_ids[m_pos]; }

void YqDbObjectIterator::skip(bool forward) {
  if (!m_skipErased) return;
  while (!done() && (m_ids[m_pos].isNull() || m_ids[m_pos].isErased())) m_pos += forward ? 1 : -1;
}
