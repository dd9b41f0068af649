/*
 * Gives statistics marks their run-time class, their setters and their binding. bindObject takes
 * the counted entity's layer, records the entity, and calls follow(), so a
 * StatisticsBindObjectReactor built by newBindReactor keeps the mark on that shape.
 */
#include "YqDbStatisticsMark.h"

#include <memory>

#include "MarkBindings.h"
#include "StatisticsBindObjectReactor.h"
#include "YqFindModule.h"

YqDbStatisticsMark::YqDbStatisticsMark() = default;
YqDbStatisticsMark::~YqDbStatisticsMark() = default;

// Before the module's class is registered, the mark reports YqDbMark's class.
YqRxClass* YqDbStatisticsMark::desc() {
  YqRxClass* cls = yqfind::classOf(yqfind::kYqDbStatisticsMark);
  return cls ? cls : YqDbMark::desc();
}

YqRxClass* YqDbStatisticsMark::isA() const { return desc(); }

Yqx::ErrorStatus YqDbStatisticsMark::setLabelStyle(YqDbObjectId style) { return setField(m_labelStyle, style); }

Yqx::ErrorStatus YqDbStatisticsMark::setLabelText(YqString text) { return setField(m_labelText, std::move(text)); }

Yqx::ErrorStatus YqDbStatisticsMark::setShowLabel(bool show) { return setField(m_showLabel, show); }

Yqx::ErrorStatus YqDbStatisticsMark::setShowPin(bool show) { return setField(m_showPin, show); }

Yqx::ErrorStatus YqDbStatisticsMark::bindObject(YqDbObjectId object) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  MarkBindings& bindings = MarkBindings::instance();
  // An invalid object also answers eAlreadyBound.
  if (bindings.isBound(objectId()) || !object.isValid()) return Yqx::eAlreadyBound;
  {
    // The entity is closed at the end of this scope, before follow() runs. A failed open returns
    // before m_bound is set, so the mark stays unbound.
    YqDbObjectPointer<YqDbEntity> ent(object, YqDb::kForRead);
    if (!ent) return ent.openStatus();
    setLayer(ent->layerId());
  }
  m_bound = object;
  return follow();
}

std::unique_ptr<YqDbObjectReactor> YqDbStatisticsMark::newBindReactor() const {
  return std::make_unique<StatisticsBindObjectReactor>(objectId(), m_bound);
}
