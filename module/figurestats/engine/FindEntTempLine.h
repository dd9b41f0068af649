#pragma once
// FindEntTempLine: a line a circle figure is turned through while a figure
// search runs (FindEntEngineCircles.cpp). It lives only in memory
// (YqDbObject.h, rule 10): adding and erasing it is no undo step and no
// change of the drawing, and a locked current layer does not stand in the
// way. The search erases it before it ends, so no file ever holds one.
#include "YqDbLine.h"

class FindEntTempLine : public YqDbLine {
 public:
  using YqDbLine::YqDbLine;
  bool isMemoryOnly() const override { return true; }
  FindEntTempLine* clone() const override { return new FindEntTempLine(*this); }
};
