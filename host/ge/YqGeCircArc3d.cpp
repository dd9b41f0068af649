#include "YqGeCircArc3d.h"

#include <algorithm>
#include <cfloat>
#include <numbers>

#include "YqGeEllipArc3d.h"
#include "YqGeExtents3d.h"
#include "YqGeMatrix3d.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr YqGeTol kExact(0.0, 0.0);

// The counter-clockwise sweep from start to end, in (0, 2pi]. Equal angles
// (up to the rounding of their difference) and non-finite ones give 2pi.
double sweepOf(double start, double end) {
  if (!std::isfinite(start) || !std::isfinite(end)) return kTwoPi;
  double d = std::fmod(end - start, kTwoPi);
  if (d < 0.0) d += kTwoPi;
  const double roundoff = 8.0 * DBL_EPSILON * std::max({kTwoPi, std::fabs(start), std::fabs(end)});
  if (d <= roundoff || d >= kTwoPi - roundoff) return kTwoPi;
  return d;
}

}  // namespace

YqGeCircArc3d::YqGeCircArc3d() = default;

YqGeCircArc3d::YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal, double radius) {
  set(center, normal, normal.perpVector(), radius, 0.0, kTwoPi);
}

YqGeCircArc3d::YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal, double radius,
                             double startAng, double endAng) {
  set(center, normal, normal.perpVector(), radius, startAng, endAng);
}

YqGeCircArc3d::YqGeCircArc3d(const YqGePoint3d& center, const YqGeVector3d& normal,
                             const YqGeVector3d& refVec, double radius, double startAng,
                             double endAng) {
  set(center, normal, refVec, radius, startAng, endAng);
}

void YqGeCircArc3d::set(const YqGePoint3d& center, const YqGeVector3d& normal,
                        const YqGeVector3d& refVec, double radius, double startAng, double endAng) {
  m_center = center;
  m_normal = normal.normal(kExact);
  if (m_normal.isZeroLength(kExact)) m_normal = YqGeVector3d::kZAxis;
  // The part of refVec in the plane; a refVec (nearly) along the normal has
  // no usable direction there.
  const YqGeVector3d inPlane = refVec - m_normal * m_normal.dotProduct(refVec);
  if (inPlane.length() > 1e-12 * refVec.length())
    m_refVec = inPlane.normal(kExact);
  else
    m_refVec = m_normal.perpVector();
  setRadius(radius);
  setAngles(startAng, endAng);
}

void YqGeCircArc3d::setAngles(double startAng, double endAng) {
  m_startAng = std::isfinite(startAng) ? startAng : 0.0;
  m_sweep = sweepOf(startAng, endAng);
}

bool YqGeCircArc3d::isClosed() const { return m_sweep == kTwoPi; }

YqGePoint3d YqGeCircArc3d::evalPoint(double angle) const {
  const YqGeVector3d v = m_normal.crossProduct(m_refVec);
  return m_center + (m_refVec * std::cos(angle) + v * std::sin(angle)) * m_radius;
}

YqGeExtents3d YqGeCircArc3d::extents() const {
  if (m_radius == 0.0) {
    YqGeExtents3d ext;
    return ext.addPoint(m_center);
  }
  // A circle is the ellipse of ratio 1 whose parameter is the angle.
  const YqGeEllipArc3d ellipse(m_center, m_refVec * m_radius, 1.0, m_normal, m_startAng,
                               isClosed() ? m_startAng : endAng());
  return ellipse.extents();
}

Yqx::ErrorStatus YqGeCircArc3d::transformBy(const YqGeMatrix3d& m) {
  if (!m.isUniScaledOrtho()) return Yqx::eCannotScaleNonUniformly;
  YqGeVector3d normal = (m * m_normal).normal(kExact);
  // A mirroring reverses the turning sense of the image of refVec towards the
  // image of normal x refVec; flipping the normal keeps the angles valid.
  if (m.det() < 0.0) normal.negate();
  m_center.transformBy(m);
  m_refVec = (m * m_refVec).normal(kExact);
  m_normal = normal;
  m_radius *= m.scale();
  return Yqx::eOk;
}
