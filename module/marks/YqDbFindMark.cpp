/*
 * Gives find marks their run-time class, their field setters and their binding. bindObject records
 * the text and, for nested text, the block reference it sits in, and takes the layer. It then
 * calls follow(), which hangs the reactor from newBindReactor on followed(): the container when
 * one was set, else the text.
 */
#include "YqDbFindMark.h"

#include <memory>

#include "BindObjectReactor.h"
#include "MarkBindings.h"
#include "YqDbBlockReference.h"
#include "YqFindModule.h"

YqDbFindMark::YqDbFindMark() = default;
YqDbFindMark::~YqDbFindMark() = default;

// Before the module's class is registered, the mark reports YqDbMark's class.
YqRxClass* YqDbFindMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbFindMark);
  return cls ? cls : YqDbMark::desc();
}

YqRxClass* YqDbFindMark::isA() const { return desc(); }

Yqx::ErrorStatus YqDbFindMark::setFoundText(YqStringView text) {
  return setField(m_foundText, YqString(text));
}
Yqx::ErrorStatus YqDbFindMark::setMatchStart(int start) {
  return setField(m_matchStart, start);
}
Yqx::ErrorStatus YqDbFindMark::setMatchLength(int length) {
  return setField(m_matchLength, length);
}
Yqx::ErrorStatus YqDbFindMark::setLabelStyle(YqDbObjectId style) {
  return setField(m_labelStyle, style);
}
Yqx::ErrorStatus YqDbFindMark::setLabelText(YqStringView text) {
  return setField(m_labelText, YqString(text));
}
Yqx::ErrorStatus YqDbFindMark::setShowLabel(bool show) {
  return setField(m_showLabel, show);
}
Yqx::ErrorStatus YqDbFindMark::setShowPin(bool show) {
  return setField(m_showPin, show);
}
Yqx::ErrorStatus YqDbFindMark::setTransform(const YqGeMatrix3d& xform) {
  return setField(m_xform, xform);
}

Yqx::ErrorStatus YqDbFindMark::bindObject(YqDbObjectId bound, YqDbObjectId container, bool attribute) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  MarkBindings& bindings = MarkBindings::instance();
  // An invalid target also answers eAlreadyBound, so the caller cannot tell it from a real second
  // bind.
  if (bindings.isBound(objectId()) || !bound.isValid()) return Yqx::eAlreadyBound;
  m_attribute = attribute;
  if (container.isValid()) {
    m_container = container;
    m_bound = bound;
    YqDbObjectPointer<YqDbEntity> ref(container, YqDb::kForRead);
    if (!ref) return ref.openStatus();
    if (!YqDbBlockReference::cast(ref.get())) return Yqx::eOk;  // nothing to follow
    setLayer(ref->layerId());
  } else {
    // m_bound is set only after the text opens, so a failed open leaves the mark unbound.
    YqDbObjectPointer<YqDbEntity> text(bound, YqDb::kForRead);
    if (!text) return text.openStatus();
    setLayer(text->layerId());
    m_bound = bound;
  }
  return follow();
}

std::unique_ptr<YqDbObjectReactor> YqDbFindMark::newBindReactor() const {
  // The reactor always gets the mark and the text ids, even when it hangs on the container.
  return std::make_unique<BindObjectReactor>(objectId(), m_bound);
}
