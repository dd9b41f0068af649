/*
 * Setters for a view record's centre, height, width, target, direction and twist. Each one first
 * calls assertWriteEnabled and returns eNotOpenForWrite, changing nothing, when the record is not
 * open for write. It then checks the input where a rule applies and stores it, returning eOk.
 */
#include "YqDbViewTableRecord.h"

#include <cmath>

YQRX_DEFINE_MEMBERS(YqDbViewTableRecord, YqDbSymbolTableRecord, "VIEW")

YqDbViewTableRecord::YqDbViewTableRecord() = default;
YqDbViewTableRecord::~YqDbViewTableRecord() = default;

Yqx::ErrorStatus YqDbViewTableRecord::setCenterPoint(const YqGePoint2d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewTableRecord::setHeight(double h) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // NaN, infinities, zero and negatives are refused with eInvalidInput and the old height stays;
  // 2.5 is stored.
  if (!std::isfinite(h) || h <= 0) return Yqx::eInvalidInput;
  m_height = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewTableRecord::setWidth(double w) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Width follows the same rule as height, so a view can never hold a zero or negative extent.
  if (!std::isfinite(w) || w <= 0) return Yqx::eInvalidInput;
  m_width = w;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewTableRecord::setTarget(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_target = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewTableRecord::setViewDirection(const YqGeVector3d& v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Only a zero vector is refused, since it points nowhere; the direction is stored as given, not
  // normalised.
  if (v.isZeroLength()) return Yqx::eInvalidInput;
  m_direction = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewTableRecord::setViewTwist(double angle) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Any finite angle is kept as given; it is not reduced to a single turn.
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  m_twist = angle;
  return Yqx::eOk;
}
