#pragma once
// YqDbSymbolTableRecord: a named entry of a symbol table. The flags are the
// record's DXF group 70; subclasses read their own bits from it.
#include "YqDbObject.h"

class YqDbSymbolTableRecord : public YqDbObject {
  YQRX_DECLARE_MEMBERS(YqDbSymbolTableRecord)
 public:
  YqDbSymbolTableRecord();
  ~YqDbSymbolTableRecord() override;

  const YqString& getName() const { return m_name; }
  Yqx::ErrorStatus getName(YqString& name) const;
  // eInvalidInput for an empty name; eDuplicateKey when another record of
  // the owning table has the name. REQUIRES: open for write.
  Yqx::ErrorStatus setName(YqStringView name);

  int flags() const { return m_flags; }
  Yqx::ErrorStatus setFlags(int flags);
  bool isDependent() const { return m_flags & 16; }  // comes from an external reference
  bool isResolved() const { return m_flags & 32; }

  YqDbSymbolTableRecord* clone() const override { return new YqDbSymbolTableRecord(*this); }

 protected:
  YqDbSymbolTableRecord(const YqDbSymbolTableRecord&) = default;
  YqDbSymbolTableRecord& operator=(const YqDbSymbolTableRecord&) = default;
  // Sets or clears flag bits. REQUIRES: open for write.
  Yqx::ErrorStatus setFlagBits(int bits, bool on);

 private:
  YqString m_name;
  int16_t m_flags = 0;
};
