#pragma once
// YqDbRegAppTableRecord: a registered application name, which extended data
// (xdata) groups start with (DXF APPID).
#include "YqDbSymbolTableRecord.h"

class YqDbRegAppTableRecord : public YqDbSymbolTableRecord {
  YQRX_DECLARE_MEMBERS(YqDbRegAppTableRecord)
 public:
  YqDbRegAppTableRecord();
  ~YqDbRegAppTableRecord() override;
  YqDbRegAppTableRecord* clone() const override { return new YqDbRegAppTableRecord(*this); }

 protected:
  YqDbRegAppTableRecord(const YqDbRegAppTableRecord&) = default;
  YqDbRegAppTableRecord& operator=(const YqDbRegAppTableRecord&) = default;
};
