/*
 * Setters for a layout's name, tab position and block record; each one refuses unless the layout
 * is open for write.
 */
#include "YqDbLayout.h"

YQRX_DEFINE_MEMBERS(YqDbLayout, YqDbObject, "LAYOUT")

YqDbLayout::YqDbLayout() = default;
YqDbLayout::~YqDbLayout() = default;

Yqx::ErrorStatus YqDbLayout::setLayoutName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // An empty name is refused; any other name is copied into the layout.
  if (name.empty()) return Yqx::eInvalidInput;
  m_name = YqString(name);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayout::setTabOrder(int order) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Tab order 0 is allowed; only negative positions are refused.
  if (order < 0) return Yqx::eInvalidInput;
  m_tabOrder = order;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbLayout::setBlockTableRecordId(YqDbObjectId block) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_blockId = block;
  return Yqx::eOk;
}
