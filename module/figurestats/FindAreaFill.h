#pragma once
// The fill that shows a picked area: a white solid hatch, 80 per cent
// transparent, over the area polygon, in the current space; and the hatch
// variables the module holds while it draws one.
//
// Threads: main thread only.
#include <vector>

#include "FindEntVariableGuard.h"
#include "YqCmColor.h"
#include "YqDbObjectId.h"
#include "YqGePoint2d.h"

// HPANG, HPASSOC, HPDOUBLE, HPDRAWORDER, HPGAPTOL, HPNAME, HPSCALE and
// CMDECHO saved, set for a plain solid fill (HPSCALE kept) and restored when
// this goes.
class FindAreaHatchVariables {
 public:
  FindAreaHatchVariables();

 private:
  FindEntVariableGuard m_saved;
};

// A transparency as text: "ByLayer", "ByBlock" (any case) or a percentage n,
// alpha (100 - n) / 100 x 255.
YqCmTransparency findAreaTransparency(YqStringView text);

// Adds the fill over the closed polygon through vertices (segments shorter
// than 1e-10 left out) to the current space; null with fewer than three
// vertices or when the host refuses it.
YqDbObjectId addFindAreaFill(const std::vector<YqGePoint2d>& vertices);
