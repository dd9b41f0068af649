/*
 * Maps between world coordinates and an image's pixels: the constructor builds one world-to-pixel
 * matrix from a centre, a scale and a twist and keeps its inverse, and toWorld, toPixel and
 * getVisibleWorldRect apply one or the other. All three answer nothing while isValid() is false.
 * The UCS is only stored here; its Z axis is derived on each call.
 */
#include "YqGiViewport.h"

#include <algorithm>
#include <cmath>

YqGiViewport::YqGiViewport(const YqGePoint2d& worldCenter, double pixelsPerUnit, int widthPx,
                           int heightPx, double twist)
    : m_pixelsPerUnit(pixelsPerUnit > 0.0 && std::isfinite(pixelsPerUnit) ? pixelsPerUnit : 0.0),
      m_widthPx(std::max(widthPx, 0)),
      m_heightPx(std::max(heightPx, 0)) {
  if (!isValid()) return;
  // World → pixel: move the centre to the origin, turn by -twist, scale with
  // y flipped (pixel rows grow downwards), move to the image's middle.
  const double s = m_pixelsPerUnit;
  const double c = std::cos(twist), n = std::sin(twist);
  YqGeMatrix3d m;
  m.entry[0][0] = s * c;
  m.entry[0][1] = s * n;
  m.entry[1][0] = s * n;
  m.entry[1][1] = -s * c;
  m.entry[2][2] = s;
  const double cx = worldCenter.x, cy = worldCenter.y;
  // Example: width 800, height 600, scale 2, no twist, centre (10,5): entry[0][3] = 400 - 20 = 380
  // and entry[1][3] = 300 + 10 = 310, so world (10,5) lands on pixel (400,300), (11,5) on
  // (402,300) and (10,6) on (400,298).
  m.entry[0][3] = m_widthPx / 2.0 - (m.entry[0][0] * cx + m.entry[0][1] * cy);
  m.entry[1][3] = m_heightPx / 2.0 - (m.entry[1][0] * cx + m.entry[1][1] * cy);
  m_worldToPixel = m;
  m_pixelToWorld = m.inverse();
}

bool YqGiViewport::toWorld(const YqGePoint2d& pixel, YqGePoint3d& world) const {
  if (!isValid()) return false;
  // Points go in and come out on the z = 0 plane; the result's z is dropped.
  YqGePoint3d w = m_pixelToWorld * YqGePoint3d(pixel.x, pixel.y, 0.0);
  world = YqGePoint3d(w.x, w.y, 0.0);
  return true;
}

bool YqGiViewport::toPixel(const YqGePoint3d& world, YqGePoint2d& pixel) const {
  if (!isValid()) return false;
  YqGePoint3d p = m_worldToPixel * YqGePoint3d(world.x, world.y, 0.0);
  pixel = YqGePoint2d(p.x, p.y);
  return true;
}

void YqGiViewport::getVisibleWorldRect(YqGePoint2d& min, YqGePoint2d& max) const {
  min = max = YqGePoint2d();
  if (!isValid()) return;
  // With a twist the image's corners map to a turned rectangle, so all four are transformed and
  // the axis-aligned box around them is returned.
  const double xs[] = {0.0, static_cast<double>(m_widthPx)};
  const double ys[] = {0.0, static_cast<double>(m_heightPx)};
  bool first = true;
  for (double x : xs) {
    for (double y : ys) {
      YqGePoint3d w = m_pixelToWorld * YqGePoint3d(x, y, 0.0);
      if (first) {
        min = max = YqGePoint2d(w.x, w.y);
        first = false;
      }
      min.x = std::min(min.x, w.x);
      min.y = std::min(min.y, w.y);
      max.x = std::max(max.x, w.x);
      max.y = std::max(max.y, w.y);
    }
  }
}

void YqGiViewport::setUcs(const YqGePoint3d& origin, const YqGeVector3d& xAxis,
                          const YqGeVector3d& yAxis) {
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

// The axes need not be unit length; only their order fixes the sign of the normalised cross
// product.
YqGeVector3d YqGiViewport::ucsZAxis() const { return m_ucsX.crossProduct(m_ucsY).normal(); }
