/*
 * Placeholder for a non-entity object of a class with no mapping, holding only its DXF name, which
 * can be changed while the object is open for write.
 */
#include "YqDbUnmappedObject.h"

YQRX_DEFINE_MEMBERS(YqDbUnmappedObject, YqDbObject, nullptr)

YqDbUnmappedObject::YqDbUnmappedObject() = default;
YqDbUnmappedObject::YqDbUnmappedObject(YqStringView dxfName) : m_dxfName(dxfName) {}
YqDbUnmappedObject::~YqDbUnmappedObject() = default;

Yqx::ErrorStatus YqDbUnmappedObject::setDxfName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dxfName = YqString(name);
  return Yqx::eOk;
}
