#pragma once
// The fill that shows a picked area: a white solid hatch, 80 per cent
// transparent, over the area polygon, in the current space (drawn while
// FindAreaHatchVariables holds the hatch variables).
//
// Threads: main thread only.
#include <vector>

#include "YqCmColor.h"
#include "YqDbObjectId.h"
#include "YqGePoint2d.h"
#include "YqString.h"

// A transparency as text: "ByLayer", "ByBlock" (any case) or a percentage n,
// alpha (100 - n) / 100 x 255.
YqCmTransparency findAreaTransparency(YqStringView text);

// Adds the fill over the closed polygon through vertices (segments shorter
// than 1e-10 left out) to the current space; null with fewer than three
// vertices or when the host refuses it.
YqDbObjectId addFindAreaFill(const std::vector<YqGePoint2d>& vertices);
