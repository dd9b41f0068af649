/*
 * Linetype records keep comments, a pattern length and a list of dash lengths; each setter needs
 * the record open for write.
 */
#include "YqDbLinetypeTableRecord.h"

#include <cmath>

YQRX_DEFINE_MEMBERS(YqDbLinetypeTableRecord, YqDbSymbolTableRecord, "LTYPE")

YqDbLinetypeTableRecord::YqDbLinetypeTableRecord() = default;
YqDbLinetypeTableRecord::~YqDbLinetypeTableRecord() = default;

Yqx::ErrorStatus YqDbLinetypeTableRecord::setComments(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_comments = YqString(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLinetypeTableRecord::setPatternLength(double length) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // NaN, infinities and negatives are refused; zero is accepted.
  if (!std::isfinite(length) || length < 0) return Yqx::eInvalidInput;
  m_patternLength = length;
  return Yqx::eOk;
}

double YqDbLinetypeTableRecord::dashLengthAt(int index) const {
  // An index outside the dash list answers 0.0 instead of failing.
  return index >= 0 && index < numDashes() ? m_dashes[static_cast<size_t>(index)] : 0.0;
}

Yqx::ErrorStatus YqDbLinetypeTableRecord::setDashes(std::vector<double> dashes) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // The whole list is checked before it replaces the old one, so a rejected list leaves the dashes
  // unchanged; only finiteness is checked.
  for (double d : dashes)
    if (!std::isfinite(d)) return Yqx::eInvalidInput;
  m_dashes = std::move(dashes);
  return Yqx::eOk;
}
