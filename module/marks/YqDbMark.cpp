/*
 * Provides the base of every mark: the anchor is its only geometry, so its extents are a single
 * point and a transform moves only that point. DXF filing reads and writes nothing beyond checking
 * the open state. follow() and subErase work with the MarkBindings singleton to attach, detach and
 * reattach the bind reactor across erase and unerase.
 */
#include "YqDbMark.h"

#include "MarkBindings.h"
#include "YqDbObjectReactor.h"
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
  // These are zero-size extents at the anchor.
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

Yqx::ErrorStatus YqDbMark::follow() {
  std::unique_ptr<YqDbObjectReactor> reactor = newBindReactor();
  // A plain YqDbMark has no reactor and no followed object, so it is never bound. This still
  // counts as success.
  if (!reactor || !followed().isValid()) return Yqx::eOk;
  return MarkBindings::instance().attach(objectId(), followed(), std::move(reactor));
}

Yqx::ErrorStatus YqDbMark::subErase(bool erasing) {
  MarkBindings& bindings = MarkBindings::instance();
  // When MarkBindings reports that the mark is following, the erase comes through its followed
  // object. The reactor stays attached so that unerasing the object brings the mark back.
  if (bindings.isFollowing(objectId())) return YqDbEntity::subErase(erasing);
  if (erasing) bindings.detach(objectId());
  else if (!bindings.isBound(objectId())) follow();
  return YqDbEntity::subErase(erasing);
}
