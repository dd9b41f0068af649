#pragma once
// YqUiDragDraw: paints, over the drawing, what the waiting request drags
// from the cursor (YqEdDragShape.h): the rubber line, the rectangle, the
// polygon closed back to its first point, or the jig's entity as it stands
// with a rubber line from the point it asks from.
// Threads: the GUI thread only.
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

class QPainter;
class YqGiViewport;

// cursor: the world point under the mouse. An object pick's box is painted
// by yquiPaintPick.
void yquiPaintDrag(QPainter& painter, const YqGiViewport& viewport, const YqGePoint3d& cursor);

// The pick box (halfSize world units about cursor) and, highlighted, the
// object a click there would take (null: none).
void yquiPaintPick(QPainter& painter, const YqGiViewport& viewport, const YqGePoint3d& cursor, double halfSize,
                   YqDbObjectId hovered);
