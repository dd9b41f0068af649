#include "YqDbEllipse.h"

#include <algorithm>
#include <cmath>

#include "EntityGeom.h"
#include "YqGeEllipArc3d.h"

YQRX_DEFINE_MEMBERS(YqDbEllipse, YqDbEntity, "ELLIPSE")

namespace {

bool finite(const YqGeVector3d& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool validShape(const YqGeVector3d& normal, const YqGeVector3d& major, double ratio) {
  if (!finite(normal) || !finite(major) || !std::isfinite(ratio)) return false;
  if (normal.isZeroLength() || major.isZeroLength()) return false;
  if (!(ratio > 0.0 && ratio <= 1.0)) return false;
  // Perpendicular within a relative tolerance of the lengths.
  return std::fabs(normal.dotProduct(major)) <= 1e-9 * normal.length() * major.length();
}

}  // namespace

YqDbEllipse::YqDbEllipse() = default;
YqDbEllipse::YqDbEllipse(const YqGePoint3d& center, const YqGeVector3d& normal,
                         const YqGeVector3d& majorAxis, double radiusRatio, double startParam,
                         double endParam) {
  if (validShape(normal, majorAxis, radiusRatio)) {
    m_center = center;
    m_normal = yqent::unitNormal(normal);
    m_majorAxis = majorAxis;
    m_radiusRatio = radiusRatio;
    m_startParam = std::isfinite(startParam) ? startParam : 0.0;
    m_endParam = std::isfinite(endParam) ? endParam : yqent::kTwoPi;
  }
}
YqDbEllipse::~YqDbEllipse() = default;

Yqx::ErrorStatus YqDbEllipse::set(const YqGePoint3d& center, const YqGeVector3d& normal,
                                  const YqGeVector3d& majorAxis, double radiusRatio,
                                  double startParam, double endParam) {
  if (!validShape(normal, majorAxis, radiusRatio) || !std::isfinite(startParam) ||
      !std::isfinite(endParam))
    return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = center;
  m_normal = yqent::unitNormal(normal);
  // Remove the rounding part along the normal so the invariant holds exactly
  // enough for the frame computations.
  m_majorAxis = majorAxis - m_normal * m_normal.dotProduct(majorAxis);
  m_radiusRatio = radiusRatio;
  m_startParam = startParam;
  m_endParam = endParam;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEllipse::setCenter(const YqGePoint3d& c) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = c;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEllipse::setRadiusRatio(double ratio) {
  if (!std::isfinite(ratio) || !(ratio > 0.0 && ratio <= 1.0)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_radiusRatio = ratio;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEllipse::setStartParam(double param) {
  if (!std::isfinite(param)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_startParam = param;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEllipse::setEndParam(double param) {
  if (!std::isfinite(param)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_endParam = param;
  return Yqx::eOk;
}

YqGeVector3d YqDbEllipse::minorAxis() const {
  return m_normal.crossProduct(m_majorAxis) * m_radiusRatio;
}

double YqDbEllipse::startAngle() const {
  return yqent::normalizedAngle(YqGeEllipArc3d::angleOf(m_startParam, m_radiusRatio));
}
double YqDbEllipse::endAngle() const {
  return yqent::normalizedAngle(YqGeEllipArc3d::angleOf(m_endParam, m_radiusRatio));
}

double YqDbEllipse::sweep() const { return yqent::sweepOf(m_startParam, m_endParam); }
bool YqDbEllipse::isClosed() const { return sweep() >= yqent::kTwoPi; }

YqGePoint3d YqDbEllipse::pointAtParam(double param) const {
  return m_center + m_majorAxis * std::cos(param) + minorAxis() * std::sin(param);
}

double YqDbEllipse::length() const {
  return YqGeEllipArc3d(m_center, m_majorAxis, m_radiusRatio, m_normal, m_startParam,
                        m_startParam + sweep())
      .length();
}

Yqx::ErrorStatus YqDbEllipse::getGeomExtents(YqDbExtents& extents) const {
  const YqDbExtents ext = YqGeEllipArc3d(m_center, m_majorAxis, m_radiusRatio, m_normal,
                                         m_startParam, m_startParam + sweep())
                              .extents();
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbEllipse::transformBy(const YqGeMatrix3d& xform) {
  if (!yqent::isFiniteAffine(xform)) return Yqx::eInvalidInput;
  // The image is c' + A cos t + B sin t with the conjugate semi-diameters A
  // and B. With t = u + t0 and tan(2 t0) = 2 A.B / (|A|^2 - |B|^2) the new
  // semi-axes U = A cos t0 + B sin t0 (the major one) and
  // V = -A sin t0 + B cos t0 are perpendicular, and U x V = A x B.
  const YqGeVector3d a = xform * m_majorAxis;
  const YqGeVector3d b = xform * minorAxis();
  const YqGeVector3d axb = a.crossProduct(b);
  if (!(axb.length() > 0.0) || !std::isfinite(axb.length()) || xform.isSingular())
    return Yqx::eDegenerateGeometry;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  const double t0 = 0.5 * std::atan2(2.0 * a.dotProduct(b), a.lengthSqrd() - b.lengthSqrd());
  const YqGeVector3d u = a * std::cos(t0) + b * std::sin(t0);
  const YqGeVector3d v = b * std::cos(t0) - a * std::sin(t0);
  const bool closed = isClosed();
  double start = m_startParam - t0;
  double end = m_endParam - t0;
  YqGeVector3d normal = axb / axb.length();
  // A mirroring would turn the normal away from the image of the old one;
  // keep it on that side and run the parameters the other way: with
  // V'' = -V, c + U cos u + V sin u = c + U cos(-u) + V'' sin(-u).
  if (xform.det() < 0.0) {
    normal.negate();
    const double s = -end;
    end = -start;
    start = s;
  }
  m_center.transformBy(xform);
  m_majorAxis = u - normal * normal.dotProduct(u);
  m_normal = normal;
  m_radiusRatio = std::min(1.0, v.length() / u.length());
  if (closed) {
    m_startParam = 0.0;
    m_endParam = yqent::kTwoPi;
  } else {
    m_startParam = yqent::normalizedAngle(start);
    m_endParam = m_startParam + yqent::sweepOf(start, end);
    if (m_endParam > yqent::kTwoPi) m_endParam -= yqent::kTwoPi;
  }
  return Yqx::eOk;
}
