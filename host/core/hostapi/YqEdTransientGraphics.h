#pragma once
// The editor's temporary vectors (yqedGrDraw) as one transient drawable, so
// the view draws them through the same calls as entities, over the drawing.
// Not persistent: null id and stub. Each vector is a two-point polyline in
// its colour (ACI; a negative colour, the XOR ink, is drawn in its absolute
// value; 0 and 256 draw white); highlighted ones draw on the thick line
// weight 0.50 mm.
//
// Threads: main thread only (it reads the display model).
#include "YqGiDrawable.h"

class YqEdTransientGraphics : public YqGiDrawable {
 public:
  bool isPersistent() const override { return false; }
  YqDbObjectId id() const override { return YqDbObjectId(); }
  YqDbStub* getStub() const override { return nullptr; }

 protected:
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  bool subWorldDraw(YqGiWorldDraw* wd) override;
};
