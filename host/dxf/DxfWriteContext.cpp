/*
 * Wraps one tag writer with the file's text codec, version and sample group-code line, so
 * attribute tables write tags that look like the file's and can read its tags back for comparison.
 * Write failures become warnings, or a zero value for reals. Handles of codes 5 and 105 and the
 * classes written are reported to sinks the caller sets, which outlive the context.
 */
#include "DxfWriteContext.h"

#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "YqDbDatabase.h"
#include "YqDbSymbolTableRecord.h"
#include "YqGePoint3d.h"

#include <algorithm>

namespace yqdxf {

DxfWriteContext::DxfWriteContext(DxfTagWriter& writer, const DxfTextCodec& codec, YqDbDatabase& db,
                                 int version, std::string codeStyle,
                                 std::vector<std::string>* warnings)
    : m_w(writer),
      m_codec(codec),
      m_db(db),
      m_version(version),
      m_codeStyle(std::move(codeStyle)),
      m_warnings(warnings) {}

DxfFormat DxfWriteContext::format() const { return m_w.options().format; }

void DxfWriteContext::text(int code, YqStringView value) { raw(code, m_codec.encode(value)); }

void DxfWriteContext::raw(int code, std::string_view valueText) {
  if (!m_w.writeTag(code, valueText, m_codeStyle))
    warn("value of group " + std::to_string(code) + " cannot be written");
}

void DxfWriteContext::real(int code, double value) {
  // A double the writer refuses is written again as 0.0 so the tag is still present; no warning is
  // added.
  if (!m_w.writeDouble(code, value, m_codeStyle)) m_w.writeDouble(code, 0.0, m_codeStyle);
}

void DxfWriteContext::integer(int code, int64_t value) {
  if (!m_w.writeInt(code, value, m_codeStyle))
    warn("value " + std::to_string(value) + " of group " + std::to_string(code) + " out of range");
}

void DxfWriteContext::point(int code, const YqGePoint3d& p, bool is2d) {
  real(code, p.x);
  real(code + 10, p.y);
  if (!is2d) real(code + 20, p.z);
}

void DxfWriteContext::handle(int code, YqDbObjectId id) {
  // Only record handles (5, 105) raise the sink, and only upward; references such as 330 do not
  // count.
  if (m_handleSink && (code == 5 || code == 105) && id.handle().value() > *m_handleSink)
    *m_handleSink = id.handle().value();
  m_w.writeTag(code, id.isNull() ? std::string("0") : id.handle().toString(), m_codeStyle);
}

YqString DxfWriteContext::nameOf(YqDbObjectId record) const {
  YqDbSymbolTableRecord* rec = nullptr;
  // A null or unopenable record gives an empty name.
  if (record.isNull() || yqdbOpenObject(rec, record, YqDb::kForRead, true) != Yqx::eOk) return {};
  YqString name = rec->getName();
  rec->close();
  return name;
}

bool DxfWriteContext::decode(const DxfTag& tag, YqString& out) const {
  std::string why;
  return m_codec.decode(tag.value, out, &why);
}

bool DxfWriteContext::real(const DxfTag& tag, double& out) const {
  return toDouble(tag, format(), out);
}

bool DxfWriteContext::integer(const DxfTag& tag, int64_t& out) const {
  // An integer the integer parse rejects is retried as a double and truncated: "3.7" gives 3,
  // "-2.9" gives -2.
  if (toInt(tag, format(), out)) return true;
  double d = 0;
  if (!toDouble(tag, format(), d) && !parseDxfDouble(tag.value, d)) return false;
  out = static_cast<int64_t>(d);
  return true;
}

uint64_t DxfWriteContext::handle(const DxfTag& tag) const {
  uint64_t h = 0;
  // A malformed handle reads as 0, the same as a null reference.
  return toHandle(tag, format(), h) ? h : 0;
}

void DxfWriteContext::noteClassWritten(const YqRxClass* cls) {
  // The linear search keeps the sink free of duplicates, in first-written order.
  if (m_classSink && std::find(m_classSink->begin(), m_classSink->end(), cls) == m_classSink->end())
    m_classSink->push_back(cls);
}

void DxfWriteContext::warn(std::string message) {
  if (m_warnings) m_warnings->push_back(std::move(message));
}

}  // namespace yqdxf
