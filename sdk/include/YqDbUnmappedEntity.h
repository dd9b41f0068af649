#pragma once
// YqDbUnmappedEntity: an entity of a kind the host does not model, kept whole
// by the file layer. It has no extents (eInvalidExtents) and cannot be
// transformed (eNotApplicable).
#include "YqDbEntity.h"

class YqDbUnmappedEntity : public YqDbEntity {
  YQRX_DECLARE_MEMBERS(YqDbUnmappedEntity)
 public:
  YqDbUnmappedEntity();
  explicit YqDbUnmappedEntity(YqStringView dxfName);
  ~YqDbUnmappedEntity() override;

  const YqString& dxfName() const { return m_dxfName; }
  Yqx::ErrorStatus setDxfName(YqStringView name);

  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;
  Yqx::ErrorStatus getTransformedCopy(const YqGeMatrix3d& xform, YqDbEntity*& copy) const override;

  YqDbUnmappedEntity* clone() const override { return new YqDbUnmappedEntity(*this); }

 protected:
  YqDbUnmappedEntity(const YqDbUnmappedEntity&) = default;
  YqDbUnmappedEntity& operator=(const YqDbUnmappedEntity&) = default;

 private:
  YqString m_dxfName;
};
