#pragma once
// YqDbUnmappedObject: an object of a kind the host does not model, kept whole
// by the file layer (its tags are the object's filer data). It knows only its
// DXF type name.
#include "YqDbObject.h"

class YqDbUnmappedObject : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbUnmappedObject)
 public:
  YqDbUnmappedObject();
  explicit YqDbUnmappedObject(YqStringView dxfName);
  ~YqDbUnmappedObject() override;

  const YqString& dxfName() const { return m_dxfName; }
  Yqx::ErrorStatus setDxfName(YqStringView name);

  YqDbUnmappedObject* clone() const override { return new YqDbUnmappedObject(*this); }

 protected:
  YqDbUnmappedObject(const YqDbUnmappedObject&) = default;
  YqDbUnmappedObject& operator=(const YqDbUnmappedObject&) = default;

 private:
  YqString m_dxfName;
};
