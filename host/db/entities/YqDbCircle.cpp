/*
 * Keeps a circle as a center, a unit normal, a positive radius and a thickness. Extents come from
 * a 3D circular arc, widened by the thickness along the normal. transformBy accepts only
 * similarity matrices, because any other affine image of a circle is not a circle. Radius and
 * thickness scale with the factor that the similarity check reports.
 */
#include "YqDbCircle.h"

#include <cmath>

#include "EntityGeom.h"
#include "YqGeCircArc3d.h"

YQRX_DEFINE_MEMBERS(YqDbCircle, YqDbEntity, "CIRCLE")

YqDbCircle::YqDbCircle() = default;
YqDbCircle::YqDbCircle(const YqGePoint3d& center, const YqGeVector3d& normal, double radius)
    : m_center(center),
      m_normal(yqent::unitNormal(normal)),
      m_radius(std::isfinite(radius) && radius > 0.0 ? radius : 1.0) {}
YqDbCircle::~YqDbCircle() = default;

Yqx::ErrorStatus YqDbCircle::setCenter(const YqGePoint3d& c) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = c;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbCircle::setRadius(double radius) {
  // This keeps the same rule as the constructor: the radius must be finite and strictly positive.
  if (!std::isfinite(radius) || radius <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_radius = radius;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbCircle::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbCircle::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

double YqDbCircle::circumference() const { return yqent::kTwoPi * m_radius; }
double YqDbCircle::area() const { return yqent::kPi * m_radius * m_radius; }

Yqx::ErrorStatus YqDbCircle::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext = YqGeCircArc3d(m_center, m_normal, m_radius).extents();
  // The box of the flat circle is stretched along the normal by the thickness, so a thick circle
  // bounds a cylinder.
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbCircle::transformBy(const YqGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, scale, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center.transformBy(xform);
  m_normal = yqent::unitNormal(xform * m_normal);
  // Example with a similarity of scale 3: radius 2 becomes 6 and thickness 0.5 becomes 1.5. The
  // center moves through the full matrix.
  m_radius *= scale;
  m_thickness *= scale;
  return Yqx::eOk;
}
