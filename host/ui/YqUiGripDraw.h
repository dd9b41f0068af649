#pragma once
// YqUiGripDraw: the grips of the objects selected with no command running,
// blue squares at their ends, midpoints, centres, quadrants and insertion
// points (none when more objects are selected than grips are shown for).
// Threads: the GUI thread only.
#include <vector>

#include "YqDbObjectId.h"

class QPainter;
class YqGiViewport;

void yquiPaintGrips(QPainter& painter, const YqGiViewport& viewport, const std::vector<YqDbObjectId>& selected);
