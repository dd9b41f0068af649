#pragma once
// A selection filter that drops block references from every selection and
// prints how many it dropped.
#include "YqEdSelection.h"

class TestReferenceFilter : public YqEdSSGetFilter {
 public:
  void ssgetAddFilter(int ssgetFlags, YqEdSelectionSetService& service,
                      const std::vector<YqDbObjectId>& selectionSet,
                      const std::vector<YqDbObjectId>& added) override;
};
