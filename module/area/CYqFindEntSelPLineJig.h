#pragma once
// The polygon jig of the area pick: the host's polyline jig with the
// module's prompts and messages. Enter and "Close" both end the polygon:
// with more than two vertices it is closed and added to the current space,
// else it is dropped ("请绘制封闭区域。") and the pick yields no area.
// ELEVATION is the start point's height while the jig runs.
//
// Threads: main thread only, from inside a command.
#include "CYqEdPLineJig.h"

class CYqFindEntSelPLineJig : public CYqEdPLineJig {
 public:
  // RTNORM when a closed polygon was added (polylineId() names it), RTREJ
  // when it had too few vertices, RTCAN when cancelled.
  int run(const YqGePoint3d* start = nullptr) override;

 protected:
  bool isCoplanar(const YqGePoint3d& p) const override;
  int undoStep() override;
  int closeStep() override;
};
