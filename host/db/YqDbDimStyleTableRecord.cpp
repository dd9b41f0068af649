/*
 * Setters for a dimension style's variables. Each first requires write mode, so a read-only record
 * reports eNotOpenForWrite even for an invalid value. Scale and size lengths must be finite and
 * non-negative. Formatting variables are checked by yqent::isValidDimVar under their group code,
 * while the text style id and the suffix string are stored unchecked. A rejected value leaves the
 * field unchanged.
 */
#include "YqDbDimStyleTableRecord.h"

#include <cmath>

#include "entities/DimFormat.h"

YQRX_DEFINE_MEMBERS(YqDbDimStyleTableRecord, YqDbSymbolTableRecord, "DIMSTYLE")

YqDbDimStyleTableRecord::YqDbDimStyleTableRecord() = default;
YqDbDimStyleTableRecord::~YqDbDimStyleTableRecord() = default;

namespace {
Yqx::ErrorStatus setNonNegative(double& field, double v) {
  // NaN and infinities are rejected while zero is accepted: -0.5 gives eInvalidInput and 0 is
  // stored.
  if (!std::isfinite(v) || v < 0) return Yqx::eInvalidInput;
  field = v;
  return Yqx::eOk;
}

// A formatting variable of DXF group code (range checks in DimFormat).
template <class T>
Yqx::ErrorStatus setDimVar(T& field, int code, double v) {
  // Values arrive as double, which holds every int exactly, and are cast back to the field type
  // only after validation.
  if (!yqent::isValidDimVar(code, v)) return Yqx::eInvalidInput;
  field = static_cast<T>(v);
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

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimlunit(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimlunit, 277, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimdec(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimdec, 271, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimzin(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimzin, 78, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimrnd(double v) {
  return assertWriteEnabled() ? setDimVar(m_dimrnd, 45, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimlfac(double v) {
  return assertWriteEnabled() ? setDimVar(m_dimlfac, 144, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimpost(YqStringView v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Any text is accepted, including an empty string.
  m_dimpost.assign(v);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimdsep(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimdsep, 278, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimaunit(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimaunit, 275, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimadec(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimadec, 179, v) : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbDimStyleTableRecord::setDimazin(int v) {
  return assertWriteEnabled() ? setDimVar(m_dimazin, 79, v) : Yqx::eNotOpenForWrite;
}
