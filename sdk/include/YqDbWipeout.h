#pragma once
// YqDbWipeout: an area that masks what lies below it (DXF WIPEOUT), held as
// an image whose clip boundary is the area. The host draws its frame.
#include "YqDbRasterImage.h"

class YqDbWipeout : public YqDbRasterImage {
  YQRX_DECLARE_MEMBERS(YqDbWipeout)
 public:
  YqDbWipeout();
  YqDbWipeout(const YqDbWipeout&) = default;
  YqDbWipeout& operator=(const YqDbWipeout&) = default;
  ~YqDbWipeout() override;

  YqDbWipeout* clone() const override { return new YqDbWipeout(*this); }
};
