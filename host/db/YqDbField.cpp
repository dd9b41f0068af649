/*
 * Field object holding a code string, an evaluator id, a value text and lists of child and
 * referenced object ids. Setters require write mode and store values as given. fieldOfText finds a
 * text object's field by reading stubs without opening anything: from the object's extension
 * dictionary, to its "ACAD_FIELD" dictionary, to that dictionary's "TEXT" entry.
 */
#include "YqDbField.h"

#include "YqDbDictionary.h"
#include "YqDbStub.h"

YQRX_DEFINE_MEMBERS(YqDbField, YqDbObject, "FIELD")

YqDbField::YqDbField() = default;
YqDbField::~YqDbField() = default;

Yqx::ErrorStatus YqDbField::setFieldCode(YqStringView code) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_code = YqString(code);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbField::setEvaluatorId(YqStringView id) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_evaluatorId = YqString(id);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbField::setValueText(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_valueText = YqString(text);
  return Yqx::eOk;
}

YqDbObjectId YqDbField::getChild(int index) const {
  // An index outside 0 to childCount()-1 gives a null id.
  return index >= 0 && index < childCount() ? m_children[static_cast<size_t>(index)] : YqDbObjectId();
}

Yqx::ErrorStatus YqDbField::setChildIds(std::vector<YqDbObjectId> children) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_children = std::move(children);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbField::setObjectIds(std::vector<YqDbObjectId> objects) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_objects = std::move(objects);
  return Yqx::eOk;
}

YqDbObjectId YqDbField::fieldOfText(const YqDbObject* obj) {
  // Read through the stubs: the caller has obj open, and the dictionaries may
  // be open in any mode; nothing here changes them.
  auto dictOf = [](YqDbObjectId id) -> const YqDbDictionary* {
    YqDbStub* s = id.stub();
    // A missing or erased stub, or an object that is not a dictionary, counts as absent.
    return s && !s->erased() ? YqDbDictionary::cast(s->object) : nullptr;
  };
  if (!obj) return YqDbObjectId();
  const YqDbDictionary* ext = dictOf(obj->extensionDictionary());
  YqDbObjectId fieldDictId, fieldId;
  // Any missing link in the chain yields a null id.
  if (!ext || ext->getAt(u"ACAD_FIELD", fieldDictId) != Yqx::eOk) return YqDbObjectId();
  const YqDbDictionary* fields = dictOf(fieldDictId);
  if (!fields || fields->getAt(u"TEXT", fieldId) != Yqx::eOk) return YqDbObjectId();
  YqDbStub* s = fieldId.stub();
  // The "TEXT" entry must still be a live field object.
  return s && !s->erased() && YqDbField::cast(s->object) ? fieldId : YqDbObjectId();
}
