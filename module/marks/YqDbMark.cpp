#include "YqDbMark.h"

#include "YqFindModule.h"

YqDbMark::YqDbMark() { setColorIndex(1); }
YqDbMark::~YqDbMark() = default;

YqRxClass* YqDbMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbMark);
  return cls ? cls : YqDbEntity::desc();
}

YqRxClass* YqDbMark::isA() const { return desc(); }

Yqx::ErrorStatus YqDbMark::setAnchor(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_anchor = p;
  return Yqx::eOk;
}
