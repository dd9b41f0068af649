#pragma once
// StatisticsBindObjectReactor: keeps a statistics mark on the shape it
// counts: erased and unerased with it, and at the upper left corner of the
// shape's extents (on its layer) whenever the shape changes.
#include "MarkFollowReactor.h"

class StatisticsBindObjectReactor : public MarkFollowReactor {
 public:
  using MarkFollowReactor::MarkFollowReactor;

  void modified(const YqDbObject* obj) override;
};
