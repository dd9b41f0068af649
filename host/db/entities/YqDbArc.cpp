/*
 * Holds a circular arc: centre, unit normal, radius, start and end angles measured in the plane of
 * the normal, and thickness along the normal. The setters reject non-finite values, and the radius
 * must be positive. Angles are stored normalized and the sweep comes from sweepOf, so the end may
 * sit numerically below the start. transformBy accepts only similarities, moves the end points and
 * rebuilds the angles from them.
 */
#include "YqDbArc.h"

#include <cmath>
#include <utility>

#include "EntityGeom.h"
#include "YqGeCircArc3d.h"

YQRX_DEFINE_MEMBERS(YqDbArc, YqDbEntity, "ARC")

YqDbArc::YqDbArc() = default;
// A bad radius (non-finite or at most zero) falls back to 1.0, because a constructor cannot report
// an error.
YqDbArc::YqDbArc(const YqGePoint3d& center, const YqGeVector3d& normal, double radius,
                 double startAngle, double endAngle)
    : m_center(center),
      m_normal(yqent::unitNormal(normal)),
      m_radius(std::isfinite(radius) && radius > 0.0 ? radius : 1.0),
      m_startAngle(yqent::normalizedAngle(startAngle)),
      m_endAngle(yqent::normalizedAngle(endAngle)) {}
YqDbArc::~YqDbArc() = default;

Yqx::ErrorStatus YqDbArc::setCenter(const YqGePoint3d& c) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = c;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::setRadius(double radius) {
  if (!std::isfinite(radius) || radius <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_radius = radius;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::setStartAngle(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_startAngle = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::setEndAngle(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_endAngle = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::setThickness(double t) {
  if (!std::isfinite(t)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_thickness = t;
  return Yqx::eOk;
}

double YqDbArc::totalAngle() const { return yqent::sweepOf(m_startAngle, m_endAngle); }

// The point is found along the in-plane direction for the angle, scaled by the radius.
YqGePoint3d YqDbArc::pointAtAngle(double angle) const {
  return m_center + yqent::ocsDirection(angle, m_normal) * m_radius;
}
YqGePoint3d YqDbArc::startPoint() const { return pointAtAngle(m_startAngle); }
YqGePoint3d YqDbArc::endPoint() const { return pointAtAngle(m_endAngle); }

Yqx::ErrorStatus YqDbArc::getGeomExtents(YqDbExtents& extents) const {
  // The end is written as start plus sweep, so an arc that wraps past zero stays one piece. Start
  // 350° and end 10° become 350° to 370°.
  YqDbExtents ext =
      YqGeCircArc3d(m_center, m_normal, m_radius, m_startAngle, m_startAngle + totalAngle())
          .extents();
  yqent::addExtrusion(ext, m_normal, m_thickness);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbArc::transformBy(const YqGeMatrix3d& xform) {
  double scale = 1.0;
  bool mirror = false;
  // A non-uniform scale would turn the circle into an ellipse, so it is refused before anything
  // changes.
  if (!yqent::isSimilarity(xform, scale, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The sweep and both end points are taken before the centre, radius and normal are overwritten,
  // since the new angles are rebuilt from them.
  const double sweep = totalAngle();
  YqGePoint3d start = startPoint();
  YqGePoint3d end = endPoint();
  start.transformBy(xform);
  end.transformBy(xform);
  // The thickness is carried as a vector, so its sign against the new normal stays right when the
  // normal flips.
  const YqGeVector3d extrusion = xform * (m_normal * m_thickness);
  m_center.transformBy(xform);
  m_radius *= scale;
  m_normal = yqent::unitNormal(xform * m_normal);
  // A mirroring turns the image clockwise about the image of the normal:
  // counter-clockwise, it runs from the image of the end to that of the start.
  if (mirror) std::swap(start, end);
  m_startAngle = yqent::ocsAngle(start - m_center, m_normal);
  // A full circle keeps its end equal to its start. Normalizing start plus 2π would do the same,
  // but the test avoids depending on that.
  m_endAngle = sweep >= yqent::kTwoPi ? m_startAngle : yqent::normalizedAngle(m_startAngle + sweep);
  // The thickness is the transformed extrusion projected onto the new unit normal, so it picks up
  // the scale.
  m_thickness = extrusion.dotProduct(m_normal);
  return Yqx::eOk;
}
