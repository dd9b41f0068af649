/*
 * Text style record setters: each one needs the record open for write and checks its value before
 * storing it, so a rejected call leaves the old value in place.
 */
#include "YqDbTextStyleTableRecord.h"

#include <cmath>

YQRX_DEFINE_MEMBERS(YqDbTextStyleTableRecord, YqDbSymbolTableRecord, "STYLE")

YqDbTextStyleTableRecord::YqDbTextStyleTableRecord() = default;
YqDbTextStyleTableRecord::~YqDbTextStyleTableRecord() = default;

Yqx::ErrorStatus YqDbTextStyleTableRecord::setFileName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_fileName = YqString(name);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTextStyleTableRecord::setBigFontFileName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_bigFontFileName = YqString(name);
  return Yqx::eOk;
}

// Zero is allowed, but negative, NaN and infinite sizes are rejected.
Yqx::ErrorStatus YqDbTextStyleTableRecord::setTextSize(double size) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!std::isfinite(size) || size < 0) return Yqx::eInvalidInput;
  m_textSize = size;
  return Yqx::eOk;
}

// Must be strictly positive: 0 and -1 are both rejected.
Yqx::ErrorStatus YqDbTextStyleTableRecord::setXScale(double factor) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!std::isfinite(factor) || factor <= 0) return Yqx::eInvalidInput;
  m_xScale = factor;
  return Yqx::eOk;
}

// Any finite angle is stored as given, with no normalization into a range.
Yqx::ErrorStatus YqDbTextStyleTableRecord::setObliquingAngle(double angle) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  m_obliquingAngle = angle;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbTextStyleTableRecord::setPriorSize(double size) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!std::isfinite(size) || size < 0) return Yqx::eInvalidInput;
  m_priorSize = size;
  return Yqx::eOk;
}

// Unlike setFlags, negative values are rejected here, so the range is 0 to INT16_MAX.
Yqx::ErrorStatus YqDbTextStyleTableRecord::setTextGenerationFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (flags < 0 || flags > INT16_MAX) return Yqx::eOutOfRange;
  m_generationFlags = static_cast<int16_t>(flags);
  return Yqx::eOk;
}

// Shape file and vertical are bits 1 and 4 of the base flags, set through setFlagBits, so the
// other bits keep their values.
Yqx::ErrorStatus YqDbTextStyleTableRecord::setIsShapeFile(bool on) { return setFlagBits(1, on); }

Yqx::ErrorStatus YqDbTextStyleTableRecord::setIsVertical(bool on) { return setFlagBits(4, on); }
