#pragma once
// The properties that the next primitives of a drawable are drawn with. A
// drawable sets them in setAttributes and may change them while it draws (a
// mark saves the fill type and line weight, changes them and restores them).
// Colours and linetypes may be ByLayer or ByBlock; the drawing context
// resolves them against the layer and the enclosing block reference.
#include <cstdint>

#include "YqCmColor.h"
#include "YqDbObjectId.h"

enum YqGiFillType : uint8_t {
  kYqGiFillAlways = 1,  // polygons are filled
  kYqGiFillNever = 2,   // polygons are outlines
};

class YqGiSubEntityTraits {
 public:
  virtual ~YqGiSubEntityTraits();

  // ACI 0 ByBlock, 1..255, 256 ByLayer; sets the colour method to kByAci
  // (or kByBlock / kByLayer).
  virtual void setColor(uint16_t colorIndex) = 0;
  virtual void setTrueColor(const YqCmColor& color) = 0;
  virtual void setLayer(YqDbObjectId layerId) = 0;
  // Null: ByLayer; the linetype table's ByBlock record: ByBlock.
  virtual void setLineType(YqDbObjectId linetypeId) = 0;
  virtual void setLineTypeScale(double scale) = 0;
  // YqDb::LineWeight or 1/100 mm.
  virtual void setLineWeight(int weight) = 0;
  virtual void setFillType(YqGiFillType type) = 0;
  virtual void setTransparency(const YqCmTransparency& transparency) = 0;
  // Handed back by picks that hit the primitives drawn after it.
  virtual void setSelectionMarker(intptr_t marker) = 0;

  virtual uint16_t color() const = 0;
  virtual YqCmColor trueColor() const = 0;
  virtual YqDbObjectId layerId() const = 0;
  virtual YqDbObjectId lineTypeId() const = 0;
  virtual double lineTypeScale() const = 0;
  virtual int lineWeight() const = 0;
  virtual YqGiFillType fillType() const = 0;
  virtual YqCmTransparency transparency() const = 0;
  virtual intptr_t selectionMarker() const = 0;
};

// What setAttributes is given: the sub-entity traits of the drawable as a
// whole.
class YqGiDrawableTraits : public YqGiSubEntityTraits {
 public:
  ~YqGiDrawableTraits() override;
};
