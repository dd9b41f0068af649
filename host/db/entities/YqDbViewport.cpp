/*
 * Holds a viewport entity: a rectangle on the sheet, given by centre, width and height, plus the
 * view shown in it. The setters validate their value before checking write access. The on, off and
 * locked helpers all go through setStatusFlags and so share its write check. transformBy only
 * moves and scales the rectangle, which must stay axis-aligned.
 */
#include "YqDbViewport.h"

#include <cmath>

#include "EntityGeom.h"

YQRX_DEFINE_MEMBERS(YqDbViewport, YqDbEntity, "VIEWPORT")

namespace {
// Zero counts as valid, so a viewport may have zero width or height.
bool validLength(double v) { return std::isfinite(v) && v >= 0.0; }
}  // namespace

YqDbViewport::YqDbViewport() = default;
YqDbViewport::~YqDbViewport() = default;

// Takes the list by value and moves it in, replacing any previous list.
Yqx::ErrorStatus YqDbViewport::setFrozenLayers(std::vector<YqDbObjectId> layers) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_frozenLayers = std::move(layers);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setCenterPoint(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setWidth(double w) {
  if (!validLength(w)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_width = w;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setHeight(double h) {
  if (!validLength(h)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_height = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setNumber(int n) {
  if (n < 0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_number = n;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setViewCenter(const YqGePoint2d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_viewCenter = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setViewHeight(double h) {
  if (!std::isfinite(h) || h <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_viewHeight = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setViewTarget(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_viewTarget = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setViewDirection(const YqGeVector3d& dir) {
  if (dir.isZeroLength() || !std::isfinite(dir.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Stored as given, without scaling to unit length.
  m_viewDirection = dir;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setTwistAngle(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_twist = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::setLensLength(double length) {
  if (!std::isfinite(length) || length <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lensLength = length;
  return Yqx::eOk;
}

// Ratio of view height to sheet height: a view height of 100 in a viewport 50 high gives 2. A zero
// height gives 0 instead of dividing by zero.
double YqDbViewport::customScale() const { return m_height > 0.0 ? m_viewHeight / m_height : 0.0; }

// Each flag helper changes only its own bit and keeps the others.
Yqx::ErrorStatus YqDbViewport::setOn() { return setStatusFlags(m_statusFlags & ~kOff); }
Yqx::ErrorStatus YqDbViewport::setOff() { return setStatusFlags(m_statusFlags | kOff); }
Yqx::ErrorStatus YqDbViewport::setLocked(bool on) {
  return setStatusFlags(on ? (m_statusFlags | kLocked) : (m_statusFlags & ~kLocked));
}

Yqx::ErrorStatus YqDbViewport::setStatusFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_statusFlags = flags;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewport::getGeomExtents(YqDbExtents& extents) const {
  // Refused only when both sizes are zero or less; a single zero size gives a flat box. The box
  // has no depth and lies at the centre's z.
  if (m_width <= 0.0 && m_height <= 0.0) return Yqx::eInvalidExtents;
  const YqGeVector3d half(0.5 * m_width, 0.5 * m_height, 0.0);
  extents = YqDbExtents(m_center - half, m_center + half);
  return Yqx::eOk;
}

// Accepts only a similarity that maps X and Y onto themselves, that is a translation plus a
// uniform scale. A rotation or mirror gives eNotApplicable and a non-uniform scale gives
// eCannotScaleNonUniformly, both before the write check. Scaling by 2 about the origin doubles the
// centre's coordinates and turns width 10 into 20. The view parameters are left unchanged.
Yqx::ErrorStatus YqDbViewport::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  // Only X -> +X and Y -> +Y (scaled) keep the sheet rectangle axis-aligned.
  const YqGeVector3d x = xform * YqGeVector3d::kXAxis;
  const YqGeVector3d y = xform * YqGeVector3d::kYAxis;
  if (mirror || !x.isCodirectionalTo(YqGeVector3d::kXAxis) ||
      !y.isCodirectionalTo(YqGeVector3d::kYAxis))
    return Yqx::eNotApplicable;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center.transformBy(xform);
  m_width *= s;
  m_height *= s;
  return Yqx::eOk;
}
