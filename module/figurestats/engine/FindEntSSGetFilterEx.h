#pragma once
// The selection filter of the sample pick: while FINDENTSELENT runs, block
// references that the host's constraint tools report as constrained
// (status 0, 1 or 2) are dropped from the selection.
#include <optional>

#include "YqEdSelection.h"

class FindEntSSGetFilterEx : public YqEdSSGetFilter {
 public:
  void ssgetAddFilter(int ssgetFlags, YqEdSelectionSetService& service,
                      const std::vector<YqDbObjectId>& selectionSet,
                      const std::vector<YqDbObjectId>& added) override;

 protected:
  // The constraint status of a block reference; nothing when the host has
  // no constraint tools (then no reference is dropped).
  virtual std::optional<int> constraintStatus(YqDbObjectId blockReference) const;
};
