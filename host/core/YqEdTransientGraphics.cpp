/*
 * Draws the editor's temporary vectors as two-point polylines, each in its own colour. Highlighted
 * ones get a heavier weight, and the caller's weight is restored afterwards.
 */
#include "YqEdTransientGraphics.h"

#include <cstdlib>

#include "YqEdDisplay.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

namespace {

constexpr int kHighlightWeight = 50;  // 1/100 mm

uint16_t vectorColor(int color) {
  // A negative colour uses its absolute value. 0, or anything above 255, falls back to 7.
  const int aci = std::abs(color);
  return static_cast<uint16_t>(aci >= 1 && aci <= 255 ? aci : 7);
}

}  // namespace

uint32_t YqEdTransientGraphics::subSetAttributes(YqGiDrawableTraits* traits) {
  if (traits) traits->setColor(7);
  return kDrawableNone;
}

bool YqEdTransientGraphics::subWorldDraw(YqGiWorldDraw* wd) {
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  const int weight = traits.lineWeight();
  for (const YqEdGrVector& v : yqedGrVectors()) {
    traits.setColor(vectorColor(v.color));
    traits.setLineWeight(v.highlight ? kHighlightWeight : weight);
    const YqGePoint3d pts[] = {v.from, v.to};
    // A true return from polyline stops the remaining vectors.
    if (wd->geometry().polyline(2, pts)) break;
  }
  traits.setLineWeight(weight);
  return true;
}
