// How marks draw themselves: per viewport, at a constant size in pixels.
#include <cmath>
#include <numbers>

#include "YqDbFindMark.h"
#include "YqDbMark.h"
#include "YqDbStatisticsMark.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiTextStyle.h"
#include "YqGiViewport.h"
#include "YqGiViewportDraw.h"

namespace {

// This is the number of corners of the polygon that stands in for the pin's circle.
constexpr int kPinSamples = 50;

// The pin's circle of radius 1 about the origin, worked out once: every pin
// of every redraw is this circle scaled.
struct UnitCircle {
  double cos[kPinSamples], sin[kPinSamples];
  UnitCircle() {
    for (int i = 0; i < kPinSamples; ++i) {
      // With 50 samples, i=0 gives angle 0 and i=25 gives pi.
      const double a = 2.0 * std::numbers::pi * i / kPinSamples;
      cos[i] = std::cos(a);
      sin[i] = std::sin(a);
    }
  }
};
const UnitCircle kUnitCircle;

}  // namespace

uint32_t YqDbMark::subSetAttributes(YqGiDrawableTraits* traits) {
  // The view-dependent flag makes subViewportDraw run per viewport and again when the view
  // changes, since subWorldDraw draws nothing.
  return YqDbEntity::subSetAttributes(traits) | kDrawableViewDependentViewportDraw;
}

double YqDbMark::viewRadius(YqGiViewportDraw* vd) {
  // The pixel size is truncated, so 15.0 gives 15 pixels.
  const double px = std::trunc(m_pixelSize);
  YqGePoint3d a, b;
  // A failed conversion leaves the point at the origin, so when both conversions fail the radius
  // is 0.
  if (!vd->viewport().toWorld({0.0, 0.0}, a)) a = YqGePoint3d();
  if (!vd->viewport().toWorld({px, 0.0}, b)) b = YqGePoint3d();
  m_radius = a.distanceTo(b);
  return m_radius;
}

void YqDbMark::drawPin(YqGiViewportDraw* vd, double r) const {
  YqGiSubEntityTraits& traits = vd->subEntityTraits();
  // The caller's fill type and line weight are saved here and restored at the end, so the rest of
  // the draw is unaffected.
  const YqGiFillType fill = traits.fillType();
  const int weight = traits.lineWeight();
  traits.setFillType(kYqGiFillAlways);
  traits.setLineWeight(0);
  const double x = m_anchor.x, y = m_anchor.y;
  YqGePoint3d circle[kPinSamples];
  for (int i = 0; i < kPinSamples; ++i)
    circle[i] = YqGePoint3d(x + r * kUnitCircle.cos[i], y + 2.0 * r + r * kUnitCircle.sin[i], 0.0);
  vd->geometry().polygon(kPinSamples, circle);
  // half is tan(60°)·r/2, about 0.866r. The chord 0.5r below the circle's centre has exactly that
  // half-width, so the triangle's upper corners lie on the circle.
  const double half = std::tan(std::numbers::pi / 3.0) * r / 2.0;
  const YqGePoint3d triangle[] = {{x - half, y + 1.5 * r, 0.0}, {x + half, y + 1.5 * r, 0.0}, {x, y, 0.0}};
  vd->geometry().polygon(3, triangle);
  traits.setLineWeight(weight);
  traits.setFillType(fill);
}

void YqDbMark::drawLabel(YqGiViewportDraw* vd, double r, YqDbObjectId styleId,
                         const YqString& text) const {
  // With no style or no text, the label is skipped and the pin alone is drawn.
  if (styleId.isNull() || text.empty()) return;
  YqGiTextStyle style;
  if (style.loadFromRecord(styleId) != Yqx::eOk) return;
  style.setTextSize(2.0 * r);
  const YqGiViewport& view = vd->viewport();
  // The label starts one radius right of the anchor and keeps the anchor's z, unlike the pin.
  const YqGePoint3d at(m_anchor.x + r, m_anchor.y, m_anchor.z);
  vd->geometry().text(at, view.ucsZAxis(), view.ucsXAxis(), 2.0 * r, style.xScale(), 0.0, text, true,
                      style);
}

void YqDbMark::subViewportDraw(YqGiViewportDraw* vd) { drawPin(vd, viewRadius(vd)); }

// The radius is recomputed even when nothing is shown, so symbolRadius() stays current.
void YqDbFindMark::subViewportDraw(YqGiViewportDraw* vd) {
  const double r = viewRadius(vd);
  if (m_showPin) drawPin(vd, r);
  if (m_showLabel) drawLabel(vd, r, m_labelStyle, m_labelText);
}

void YqDbStatisticsMark::subViewportDraw(YqGiViewportDraw* vd) {
  const double r = viewRadius(vd);
  if (m_showPin) drawPin(vd, r);
  if (m_showLabel) drawLabel(vd, r, m_labelStyle, m_labelText);
}
