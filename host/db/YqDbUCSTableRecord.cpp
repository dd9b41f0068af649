/*
 * UCS record holding an origin and two axes; each setter needs the record open for write.
 */
#include "YqDbUCSTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbUCSTableRecord, YqDbSymbolTableRecord, "UCS")

YqDbUCSTableRecord::YqDbUCSTableRecord() = default;
YqDbUCSTableRecord::~YqDbUCSTableRecord() = default;

Yqx::ErrorStatus YqDbUCSTableRecord::setOrigin(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_origin = p;
  return Yqx::eOk;
}

// Only zero-length axes are rejected; the X and Y axes are not checked against each other.
Yqx::ErrorStatus YqDbUCSTableRecord::setXAxis(const YqGeVector3d& v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (v.isZeroLength()) return Yqx::eInvalidInput;
  m_xAxis = v;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbUCSTableRecord::setYAxis(const YqGeVector3d& v) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (v.isZeroLength()) return Yqx::eInvalidInput;
  m_yAxis = v;
  return Yqx::eOk;
}
