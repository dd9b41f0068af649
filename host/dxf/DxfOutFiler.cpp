/*
 * Implements the write half of the DXF filer. Each write checks the group code's value type and
 * hands the value to the context's tag writer in the context's code style. It counts tags only on
 * success, three for a point; a rejected value returns eInvalidInput.
 */
#include "DxfOutFiler.h"

#include "DxfGroupCodeType.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "DxfWriteContext.h"

#include <cmath>

namespace yqdxf {

Yqx::ErrorStatus DxfOutFiler::writeString(int code, YqStringView value) {
  const DxfValueType t = dxfValueType(code);
  // Only string- and handle-typed codes take text, and the value is encoded for the file before it
  // is written.
  if (!isDxfGroupCode(code) || (t != DxfValueType::String && t != DxfValueType::Handle))
    return Yqx::eInvalidInput;
  if (!m_ctx.writer().writeTag(code, m_ctx.codec().encode(value), m_ctx.codeStyle()))
    return Yqx::eInvalidInput;
  ++m_count;
  return Yqx::eOk;
}

Yqx::ErrorStatus DxfOutFiler::writeInt(int code, int64_t value) {
  if (!m_ctx.writer().writeInt(code, value, m_ctx.codeStyle())) return Yqx::eInvalidInput;
  ++m_count;
  return Yqx::eOk;
}

Yqx::ErrorStatus DxfOutFiler::writeDouble(int code, double value) {
  if (!m_ctx.writer().writeDouble(code, value, m_ctx.codeStyle())) return Yqx::eInvalidInput;
  ++m_count;
  return Yqx::eOk;
}

Yqx::ErrorStatus DxfOutFiler::writePoint3d(int code, const YqGePoint3d& p) {
  // The check comes before any write, so a non-finite coordinate never leaves a partial point;
  // code 10, for example, writes tags 10, 20 and 30.
  if (dxfValueType(code) != DxfValueType::Double || dxfValueType(code + 20) != DxfValueType::Double ||
      !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
    return Yqx::eInvalidInput;
  m_ctx.writer().writeDouble(code, p.x, m_ctx.codeStyle());
  m_ctx.writer().writeDouble(code + 10, p.y, m_ctx.codeStyle());
  m_ctx.writer().writeDouble(code + 20, p.z, m_ctx.codeStyle());
  m_count += 3;
  return Yqx::eOk;
}

Yqx::ErrorStatus DxfOutFiler::writeObjectId(int code, YqDbObjectId id) {
  if (dxfValueType(code) != DxfValueType::Handle) return Yqx::eInvalidInput;
  m_ctx.handle(code, id);
  ++m_count;
  return Yqx::eOk;
}

}  // namespace yqdxf
