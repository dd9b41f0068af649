#pragma once
// What both bind reactors share: the mark they move, the object it marks,
// following that object's erasing (the mark is erased and unerased with
// it), and letting go when the object leaves memory. A reactor acts only
// while MarkBindings holds it for its mark.
#include "YqDbObjectId.h"
#include "YqDbObjectReactor.h"

class MarkFollowReactor : public YqDbObjectReactor {
 public:
  MarkFollowReactor(YqDbObjectId mark, YqDbObjectId bound) : m_mark(mark), m_bound(bound) {}

  YqDbObjectId markId() const { return m_mark; }
  YqDbObjectId boundId() const { return m_bound; }

  void erased(const YqDbObject* obj, bool erasing) override;
  void goodbye(const YqDbObject* obj) override;

 protected:
  bool speaks() const;

  YqDbObjectId m_mark;
  YqDbObjectId m_bound;
};
