/*
 * Placeholder for an entity of a class with no mapping, known only by its DXF name; it reports no
 * extents and refuses geometric operations.
 */
#include "YqDbUnmappedEntity.h"

YQRX_DEFINE_MEMBERS(YqDbUnmappedEntity, YqDbEntity, nullptr)

YqDbUnmappedEntity::YqDbUnmappedEntity() = default;
YqDbUnmappedEntity::YqDbUnmappedEntity(YqStringView dxfName) : m_dxfName(dxfName) {}
YqDbUnmappedEntity::~YqDbUnmappedEntity() = default;

Yqx::ErrorStatus YqDbUnmappedEntity::setDxfName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_dxfName = YqString(name);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbUnmappedEntity::getGeomExtents(YqDbExtents&) const {
  return Yqx::eInvalidExtents;
}

Yqx::ErrorStatus YqDbUnmappedEntity::transformBy(const YqGeMatrix3d&) { return Yqx::eNotApplicable; }

// copy is set to null so a caller never keeps a stale pointer after the failure.
Yqx::ErrorStatus YqDbUnmappedEntity::getTransformedCopy(const YqGeMatrix3d&, YqDbEntity*& copy) const {
  copy = nullptr;
  return Yqx::eNotApplicable;
}
