#pragma once
// Walks the entries of a dictionary in order, over a copy of the entries
// taken when the iterator was made.
#include <cstddef>
#include <vector>

#include "YqDb.h"
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"
#include "YqString.h"

class YqDbObject;

struct YqDbDictionaryEntry {
  YqString name;  // as written
  YqDbObjectId id;
};

class YqDbDictionaryIterator {
 public:
  explicit YqDbDictionaryIterator(std::vector<YqDbDictionaryEntry> entries)
      : m_entries(std::move(entries)) {}

  bool done() const { return m_pos >= m_entries.size(); }
  // Moves on; false when it has passed the last entry.
  bool next();
  const YqString& name() const;  // empty when done()
  YqDbObjectId objectId() const;  // null when done()
  // Opens the current object; eInvalidIndex when done().
  Yqx::ErrorStatus getObject(YqDbObject*& obj, YqDb::OpenMode mode) const;

 private:
  std::vector<YqDbDictionaryEntry> m_entries;
  size_t m_pos = 0;
};
