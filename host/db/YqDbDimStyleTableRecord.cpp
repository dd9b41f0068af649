#include "YqDbDimStyleTableRecord.h"

#include <cmath>

YQRX_DEFINE_MEMBERS(YqDbDimStyleTableRecord, YqDbSymbolTableRecord, "DIMSTYLE")

YqDbDimStyleTableRecord::YqDbDimStyleTableRecord() = default;
YqDbDimStyleTableRecord::~YqDbDimStyleTableRecord() = default;

namespace {
Yqx::ErrorStatus setNonNegative(double& field, double v) {
  if (!std::isfinite(v) || v < 0) return Yqx::eInvalidInput;
  field = v;
  return Yqx::eOk;
}
}  // namespace

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimscale(double v) {
  return assertWriteEnabled() ? setNonNegative(m_dimscale, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimasz(double v) {
  return assertWriteEnabled() ? setNonNegative(m_dimasz, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimtxt(double v) {
  return assertWriteEnabled() ? setNonNegative(m_dimtxt, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimtxsty(YqDbObjectId style) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dimtxsty = style;
  return Yqx::eOk;
}
