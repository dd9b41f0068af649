/*
 * Setters for a viewport record's corners, centre, height, aspect ratio, target and view
 * direction. Every setter returns eNotOpenForWrite, changing nothing, unless the record is open
 * for write. Otherwise it refuses invalid input where a check applies, stores the value and
 * returns eOk.
 */
#include "YqDbViewportTableRecord.h"

#include <cmath>

YQRX_DEFINE_MEMBERS(YqDbViewportTableRecord, YqDbSymbolTableRecord, "VPORT")

YqDbViewportTableRecord::YqDbViewportTableRecord() = default;
YqDbViewportTableRecord::~YqDbViewportTableRecord() = default;

Yqx::ErrorStatus YqDbViewportTableRecord::setLowerLeftCorner(const YqGePoint2d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_lowerLeft = p;
  return Yqx::eOk;
}

// Each corner is stored on its own, with no check against the lower-left corner, so callers keep
// the pair ordered themselves.
Yqx::ErrorStatus YqDbViewportTableRecord::setUpperRightCorner(const YqGePoint2d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_upperRight = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewportTableRecord::setCenterPoint(const YqGePoint2d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_center = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewportTableRecord::setHeight(double h) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The height must be finite and above zero: 3.0 is stored, while 0, -1 or NaN return
  // eInvalidInput.
  if (!std::isfinite(h) || h <= 0) return Yqx::eInvalidInput;
  m_height = h;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewportTableRecord::setAspectRatio(double r) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The ratio must be finite and positive: 1.5 is kept, while 0 or NaN return eInvalidInput and
  // leave the old ratio.
  if (!std::isfinite(r) || r <= 0) return Yqx::eInvalidInput;
  m_aspect = r;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewportTableRecord::setTarget(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_target = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbViewportTableRecord::setViewDirection(const YqGeVector3d& v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Only a zero-length vector is refused; any other direction is stored without normalising.
  if (v.isZeroLength()) return Yqx::eInvalidInput;
  m_direction = v;
  return Yqx::eOk;
}
