/*
 * Records each draw call as a YqGiPrimitive appended to m_primitives, in call order. Each out*
 * override goes through add, which copies the resolved traits, then fills in the geometry for its
 * kind and returns false.
 */
#include "YqGiRecorder.h"

#include <cmath>
#include <numbers>

YqGiPrimitive& YqGiRecorder::add(YqGiPrimitive::Kind kind, const YqGiResolvedTraits& traits) {
  // The returned reference points into the vector, so the next emplace_back can invalidate it;
  // each caller finishes filling p before any further add.
  YqGiPrimitive& p = m_primitives.emplace_back();
  p.kind = kind;
  p.filled = traits.filled;
  p.colorIndex = traits.colorIndex;
  p.lineWeight = traits.lineWeight;
  p.rgb = traits.rgb;
  p.layer = traits.layer;
  p.linetype = traits.linetype;
  p.drawable = traits.drawable;
  p.top = traits.topDrawable;
  return p;
}

bool YqGiRecorder::outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                               const YqGiResolvedTraits& traits) {
  YqGiPrimitive& p = add(closed ? YqGiPrimitive::kPolygon : YqGiPrimitive::kPolyline, traits);
  p.points.assign(points, points + n);
  return false;
}

bool YqGiRecorder::outPolyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                                  const YqGePoint3d* points, const YqGiResolvedTraits& traits) {
  YqGiPrimitive& p = add(YqGiPrimitive::kPolyPolygon, traits);
  p.loopSizes.assign(loopSizes, loopSizes + numLoops);
  size_t total = 0;
  // The loops' vertices lie one after another, so their count is the sum of the sizes: loops of 4
  // and 3 copy 7 points.
  for (uint32_t n : p.loopSizes) total += n;
  p.points.assign(points, points + total);
  return false;
}

bool YqGiRecorder::outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                          const YqGeVector3d& startVector, double sweep, YqGiArcType,
                          const YqGiResolvedTraits& traits) {
  // The 1e-12 tolerance lets a sweep computed as 2π with rounding still count as a circle; a sweep
  // of π records an arc with points at angles 0, π/2 and π.
  const bool full = sweep >= 2.0 * std::numbers::pi - 1e-12;
  YqGiPrimitive& p = add(full ? YqGiPrimitive::kCircle : YqGiPrimitive::kArc, traits);
  p.size = radius;
  p.points.push_back(center);
  if (full) return false;
  // The angle is measured from startVector toward y, a vector perpendicular to both normal and
  // startVector.
  const YqGeVector3d y = normal.crossProduct(startVector);
  for (double a : {0.0, sweep / 2.0, sweep})
    p.points.push_back(center + (startVector * std::cos(a) + y * std::sin(a)) * radius);
  return false;
}

bool YqGiRecorder::outEllipticArc(const YqGeEllipArc3d& arc, YqGiArcType,
                                  const YqGiResolvedTraits& traits) {
  YqGiPrimitive& p = add(YqGiPrimitive::kEllipse, traits);
  p.size = arc.majorRadius();
  p.points = {arc.center(), arc.center() + arc.majorAxis() * arc.majorRadius(),
              arc.center() + arc.minorAxis() * arc.minorRadius(), arc.startPoint(), arc.endPoint()};
  return false;
}

bool YqGiRecorder::outText(const YqGePoint3d& position, const YqGeVector3d& direction,
                           const YqGeVector3d& up, YqStringView string, bool, const YqGiTextStyle&,
                           const YqGiResolvedTraits& traits) {
  YqGiPrimitive& p = add(YqGiPrimitive::kText, traits);
  // A zero-length direction falls back to the X axis, so normal() is never taken of a zero vector.
  const YqGeVector3d along = direction.length() > 0.0 ? direction.normal() : YqGeVector3d::kXAxis;
  p.size = (up - along * up.dotProduct(along)).length();  // the height, without the slant
  // Direction and up are added at their given lengths, not normalized.
  p.points = {position, position + direction, position + up};
  p.text = YqString(string);
  return false;
}
