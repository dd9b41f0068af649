#pragma once
// What viewportDraw is given: as for worldDraw, plus the view data of the
// one viewport being drawn (a drawable sized in pixels converts pixel points
// to world points through it).
class YqGiGeometry;
class YqGiSubEntityTraits;
class YqGiViewport;

class YqGiViewportDraw {
 public:
  virtual ~YqGiViewportDraw();
  virtual YqGiGeometry& geometry() = 0;
  virtual YqGiSubEntityTraits& subEntityTraits() = 0;
  virtual bool regenAbort() const = 0;
  virtual const YqGiViewport& viewport() const = 0;
};
