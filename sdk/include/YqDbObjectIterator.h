#pragma once
// Walks a fixed list of object ids (the attributes of a block reference, as
// YqDbBlockReference::attributeIterator makes it). The list is a snapshot:
// ids added later are not visited. Erased objects are skipped when asked.
#include <vector>

#include "YqDbObjectId.h"

class YqDbObjectIterator {
 public:
  explicit YqDbObjectIterator(std::vector<YqDbObjectId> ids, bool skipErased = true);

  // Goes to the first (or last) id.
  void start(bool atBeginning = true);
  bool done() const;
  // Moves to the next (or previous) id.
  void step(bool forward = true);
  // The current id; null when done().
  YqDbObjectId objectId() const;
  size_t size() const { return m_ids.size(); }

 private:
  void skip(bool forward);

  std::vector<YqDbObjectId> m_ids;
  long m_pos = 0;  // -1 or size() when done
  bool m_skipErased;
};
