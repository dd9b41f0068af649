#include "YqDbMark.h"

#include "YqFindModule.h"

YqDbMark::YqDbMark() { setColorIndex(1); }
YqDbMark::~YqDbMark() = default;

YqRxClass* YqDbMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbMark);
  return cls ? cls : YqDbEntity::desc();
}

YqRxClass* YqDbMark::isA() const { return desc(); }

Yqx::ErrorStatus YqDbMark::setAnchor(const YqGePoint3d& p) { return setField(m_anchor, p); }

Yqx::ErrorStatus YqDbMark::getGeomExtents(YqDbExtents& extents) const {
  if (!assertReadEnabled()) return Yqx::eNotOpenForRead;
  extents = YqDbExtents(m_anchor, m_anchor);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMark::transformBy(const YqGeMatrix3d& xform) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_anchor.transformBy(xform);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbMark::dxfInFields(YqDbDxfFiler*) {
  return assertWriteEnabled() ? Yqx::eOk : Yqx::eNotOpenForWrite;
}

Yqx::ErrorStatus YqDbMark::dxfOutFields(YqDbDxfFiler*) const {
  return assertReadEnabled() ? Yqx::eOk : Yqx::eNotOpenForRead;
}
