#pragma once
// YqDbTrace: a wide segment (DXF TRACE), held and drawn as a SOLID is.
#include "YqDbSolid.h"

class YqDbTrace : public YqDbSolid {
  YQRX_DECLARE_MEMBERS(YqDbTrace)
 public:
  YqDbTrace();
  YqDbTrace(const YqGePoint3d& p0, const YqGePoint3d& p1, const YqGePoint3d& p2, const YqGePoint3d& p3);
  YqDbTrace(const YqDbTrace&) = default;
  YqDbTrace& operator=(const YqDbTrace&) = default;
  ~YqDbTrace() override;

  YqDbTrace* clone() const override { return new YqDbTrace(*this); }
};
