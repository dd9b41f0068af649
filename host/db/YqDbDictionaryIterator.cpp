/*
 * Walks a dictionary's name/id entries in insertion order with the index m_pos. next stops at the
 * end and reports whether an entry is current. Once done() is true, name, objectId and getObject
 * return empty, null or eInvalidIndex instead of reading past the entries.
 */
#include "YqDbDictionaryIterator.h"

#include "YqDbObject.h"

bool YqDbDictionaryIterator::next() {
  if (m_pos < m_entries.size()) ++m_pos;
  return !done();
}

const YqString& YqDbDictionaryIterator::name() const {
  // A static empty string keeps the returned reference valid after the end is reached.
  static const YqString kEmpty;
  return done() ? kEmpty : m_entries[m_pos].name;
}

YqDbObjectId YqDbDictionaryIterator::objectId() const {
  return done() ? YqDbObjectId() : m_entries[m_pos].id;
}

Yqx::ErrorStatus YqDbDictionaryIterator::getObject(YqDbObject*& obj, YqDb::OpenMode mode) const {
  obj = nullptr;
  if (done()) return Yqx::eInvalidIndex;
  return yqdbOpenObject(obj, objectId(), mode);
}
