#pragma once
// Walks the entities of a block table record in order. Made by
// YqDbBlockTableRecord::newIterator; independent of the record's open state.
// On a reader thread use it only while holding the database's read lock.
#include <cstddef>
#include <memory>
#include <vector>

#include "YqDb.h"
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"

class YqDbEntity;

class YqDbBlockTableRecordIterator {
 public:
  // Goes to the first (or last) entity.
  void start(bool atBeginning = true);
  bool done() const;
  // Moves to the next (or previous) entity.
  void step(bool forward = true);
  YqDbObjectId getEntityId() const;  // null when done()
  Yqx::ErrorStatus getEntityId(YqDbObjectId& id) const;
  // Opens the current entity; eInvalidIndex when done().
  Yqx::ErrorStatus getEntity(YqDbEntity*& entity, YqDb::OpenMode mode,
                             bool openErased = false) const;

 private:
  friend class YqDbBlockTableRecord;
  YqDbBlockTableRecordIterator(std::shared_ptr<const std::vector<YqDbObjectId>> list,
                               size_t count, bool skipErased);
  void skip(bool forward);

  std::shared_ptr<const std::vector<YqDbObjectId>> m_list;
  ptrdiff_t m_count;
  ptrdiff_t m_pos = 0;  // -1 or m_count when done
  bool m_skipErased;
};
