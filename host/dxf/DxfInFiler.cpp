/*
 * Hands a custom class's dxfInFields the tags of one record as typed items. Each tag is converted
 * with the read context's format, codec and handle table, and the reader may step back one item.
 */
#include "DxfInFiler.h"

#include "DxfGroupCodeType.h"
#include "DxfReadContext.h"

namespace yqdxf {
namespace {

bool isPointCode(int code) {
  return (code >= 10 && code <= 18) || (code >= 110 && code <= 112) || code == 210 ||
         (code >= 1010 && code <= 1013);
}

}  // namespace

DxfInFiler::DxfInFiler(DxfReadContext& ctx, std::vector<DxfTag> tags)
    : m_ctx(ctx), m_tags(std::move(tags)) {}

Yqx::ErrorStatus DxfInFiler::readItem(Item& item) {
  if (atEnd()) return Yqx::eBadDxfFile;
  // m_last remembers where this item began, so pushBackItem can return to it, with a whole point
  // read again.
  m_last = m_pos;
  const DxfTag& tag = m_tags[m_pos++];
  item = Item();
  item.code = tag.code;
  const DxfValueType type = dxfValueType(tag.code);
  const DxfFormat format = m_ctx.format();
  if (isPointCode(tag.code)) {
    if (!toDouble(tag, format, item.point.x)) return Yqx::eBadDxfFile;
    // Takes y and z only from tags that follow at once with code+10 and code+20. For example, 10,
    // 20, 30 make one item, but 10 followed by 40 leaves y and z at their defaults.
    for (int k = 1; k <= 2 && m_pos < m_tags.size() && m_tags[m_pos].code == tag.code + 10 * k; ++k)
      if (!toDouble(m_tags[m_pos++], format, item.point[k])) return Yqx::eBadDxfFile;
    item.real = item.point.x;
    return Yqx::eOk;
  }
  switch (type) {
    case DxfValueType::Double:
      return toDouble(tag, format, item.real) ? Yqx::eOk : Yqx::eBadDxfFile;
    case DxfValueType::Int16:
    case DxfValueType::Int32:
    case DxfValueType::Int64:
    case DxfValueType::Bool:
      if (!toInt(tag, format, item.integer)) return Yqx::eBadDxfFile;
      item.real = static_cast<double>(item.integer);
      return Yqx::eOk;
    case DxfValueType::Handle: {
      uint64_t h = 0;
      toHandle(tag, format, h);
      item.id = m_ctx.idOfHandle(h);
      item.integer = static_cast<int64_t>(h);
      return Yqx::eOk;
    }
    case DxfValueType::Binary:
      item.string = YqString(tag.value.begin(), tag.value.end());
      return Yqx::eOk;
    default: {
      std::string why;
      return m_ctx.decode(tag, item.string) ? Yqx::eOk : Yqx::eBadDxfFile;
    }
  }
}

Yqx::ErrorStatus DxfInFiler::pushBackItem() {
  // Only one step back is possible: after a pushBackItem, or before any read, m_last equals m_pos.
  if (m_last >= m_pos) return Yqx::eNotApplicable;
  m_pos = m_last;
  return Yqx::eOk;
}

}  // namespace yqdxf
