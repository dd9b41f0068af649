#pragma once
// Layout-manager reactor: the current layout of the working drawing changes.
#include "YqDbObjectId.h"
#include "YqRxObject.h"

class YqDbLayoutManagerReactor : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqDbLayoutManagerReactor)
 public:
  virtual void layoutToBeSwitched(const YqString& oldLayoutName, const YqString& newLayoutName) {}
  virtual void layoutSwitched(const YqString& newLayoutName, YqDbObjectId newLayoutId) {}
};
