#pragma once
// YqUiDragDraw: paints, over the drawing, what the waiting request drags
// from the cursor (YqEdDragShape.h): the rubber line, the rectangle, the
// polygon closed back to its first point, or the jig's entity as the jig
// makes it for the cursor.
// Threads: the GUI thread only.
#include "YqGePoint3d.h"

class QPainter;
class YqGiViewport;

// cursor: the world point under the mouse.
void yquiPaintDrag(QPainter& painter, const YqGiViewport& viewport, const YqGePoint3d& cursor);
