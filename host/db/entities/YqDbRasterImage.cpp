/*
 * Holds a raster image placed by a position and two vectors: u is the world step of one pixel
 * along x and v of one pixel along y. It also keeps an image size in pixels and an optional clip
 * outline in pixel space. Setters that take geometry reject non-finite values, and negative sizes,
 * before the write check. frame turns the clip, or the whole image, into world corners, and
 * getGeomExtents is built from those corners alone.
 */
#include "YqDbRasterImage.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbRasterImage, YqDbEntity, "IMAGE")

namespace {

bool finite(const YqGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool finite(const YqGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

YqDbRasterImage::YqDbRasterImage() = default;
YqDbRasterImage::~YqDbRasterImage() = default;

Yqx::ErrorStatus YqDbRasterImage::setOrientation(const YqGePoint3d& position, const YqGeVector3d& u,
                                                 const YqGeVector3d& v) {
  if (!finite(position) || !finite(u) || !finite(v)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position = position;
  m_u = u;
  m_v = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRasterImage::setImageSize(const YqGeVector2d& size) {
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0 || size.y < 0.0)
    return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_size = size;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRasterImage::setClipBoundary(int type, const std::vector<YqGePoint2d>& points) {
  for (const YqGePoint2d& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_clipType = type;
  m_clip = points;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRasterImage::setClipped(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_clipped = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRasterImage::setImageDefId(YqDbObjectId id) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_imageDef = id;
  return Yqx::eOk;
}

// A two-point clip is read as opposite corners of an axis-aligned box and expanded to four points.
// A clip that still has fewer than three points gives the full image, whose edges lie half a pixel
// outside the pixel centers 0 to size - 1.
std::vector<YqGePoint3d> YqDbRasterImage::frame() const {
  std::vector<YqGePoint2d> pixels = m_clip;
  if (pixels.size() == 2) {
    const YqGePoint2d a = pixels[0], b = pixels[1];
    pixels = {a, YqGePoint2d(b.x, a.y), b, YqGePoint2d(a.x, b.y)};
  }
  if (pixels.size() < 3) {
    const double w = m_size.x - 0.5, h = m_size.y - 0.5;
    pixels = {YqGePoint2d(-0.5, -0.5), YqGePoint2d(w, -0.5), YqGePoint2d(w, h), YqGePoint2d(-0.5, h)};
  }
  // Pixel (-0.5, -0.5) is the upper-left corner: y runs down from the top.
  std::vector<YqGePoint3d> out;
  out.reserve(pixels.size());
  // Example: with size 100 by 50, pixel (-0.5, -0.5) maps to position + 50v and pixel (99.5, 49.5)
  // maps to position + 100u, so position is the image's bottom-left corner.
  for (const YqGePoint2d& p : pixels)
    out.push_back(m_position + m_u * (p.x + 0.5) + m_v * (m_size.y - 0.5 - p.y));
  return out;
}

Yqx::ErrorStatus YqDbRasterImage::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  for (const YqGePoint3d& p : frame()) ext.addPoint(p);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbRasterImage::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_position.transformBy(xform);
  m_u = xform * m_u;
  m_v = xform * m_v;
  return Yqx::eOk;
}
