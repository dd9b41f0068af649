#pragma once
// The outline of a picked area: the rectangle's closed polyline, and the
// colour a drawn polygon's outline takes so that it stands out from the
// current colour.
//
// Threads: main thread only.
#include "YqCmColor.h"
#include "YqDbObjectId.h"
#include "YqGePoint3d.h"

// Adds the closed four-vertex polyline on the corners first and opposite
// (at the height of first) to the current space, on the current layer.
YqDbObjectId addFindAreaRectangle(const YqGePoint3d& first, const YqGePoint3d& opposite);

// The outline colour from a base colour 0xRRGGBB: red and blue 60 less
// (never below 0), green 60 more (never above 255).
YqCmColor findAreaOutlineColor(uint32_t rgb);
// The current entity colour (CECOLOR, ByLayer as the current layer's) as
// 0xRRGGBB; ByBlock is white.
uint32_t currentEntityRgb();
// Gives the outline the colour made from the current entity colour.
void colorFindAreaOutline(YqDbObjectId outline);
