#pragma once
// What worldDraw is given: the geometry to draw with, the traits of the next
// primitives, and whether the view wants the draw cancelled (a long drawing
// checks regenAbort between its parts and stops when it answers true).
class YqGiGeometry;
class YqGiSubEntityTraits;

class YqGiWorldDraw {
 public:
  virtual ~YqGiWorldDraw();
  virtual YqGiGeometry& geometry() = 0;
  virtual YqGiSubEntityTraits& subEntityTraits() = 0;
  virtual bool regenAbort() const = 0;
};
