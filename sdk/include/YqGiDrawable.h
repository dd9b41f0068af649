#pragma once
// YqGiDrawable: anything the drawing view draws. Entities (YqDbEntity and the
// classes a module adds) and transient graphics draw through the same calls.
//
// Drawing protocol, as a view (or the headless recorder) runs it:
//  1. setAttributes(traits): the drawable puts its colour, layer, linetype,
//     line weight and transparency into traits and answers SetAttributesFlags.
//  2. worldDraw(wd): the drawable draws what looks the same in every view;
//     true when that is all of it.
//  3. Only when worldDraw answered false: viewportDraw(vd) once for every
//     viewport that shows the drawable, with that viewport's view data.
// A drawable with kDrawableViewDependentViewportDraw is drawn again (steps 1
// to 3) whenever its viewport's view changes, not only when it is modified.
//
// Threads: main thread only, during a redraw.
#include <cstdint>

#include "YqDbObjectId.h"

class YqGiDrawableTraits;
class YqGiWorldDraw;
class YqGiViewportDraw;
struct YqDbStub;

class YqGiDrawable {
 public:
  enum SetAttributesFlags : uint32_t {
    kDrawableNone = 0,
    // Not drawn at all (an entity made invisible, DXF group 60).
    kDrawableIsInvisible = 0x2,
    // Sized in pixels (a mark's pin): its viewport draw depends on the view.
    kDrawableViewDependentViewportDraw = 0x100,
  };

  virtual ~YqGiDrawable();

  uint32_t setAttributes(YqGiDrawableTraits* traits) { return subSetAttributes(traits); }
  bool worldDraw(YqGiWorldDraw* wd) { return subWorldDraw(wd); }
  void viewportDraw(YqGiViewportDraw* vd) { subViewportDraw(vd); }

  // Persistent drawables live in a database: id() and getStub() name them.
  // Transient ones answer false, the null id and a null stub.
  virtual bool isPersistent() const = 0;
  virtual YqDbObjectId id() const = 0;
  virtual YqDbStub* getStub() const = 0;

 protected:
  YqGiDrawable() = default;
  YqGiDrawable(const YqGiDrawable&) = default;
  YqGiDrawable& operator=(const YqGiDrawable&) = default;

  virtual uint32_t subSetAttributes(YqGiDrawableTraits* traits) = 0;
  virtual bool subWorldDraw(YqGiWorldDraw* wd) = 0;
  virtual void subViewportDraw(YqGiViewportDraw* vd) {}
};
