#pragma once
// YqUiColorProbe: draws an entity into nothing to learn what the view needs
// of it without painting it again: whether it draws anything (layer
// visibility, invisibility), the resolved colour of its first primitive
// (the colour of its dot when it is smaller than a pixel), and whether it is
// one plain shape the view can paint from its box alone: a single line or a
// single circle, continuous, one pixel wide and opaque; or texts only; or,
// when every primitive is a plain polyline or an arc in the plan of one
// colour, a sketch (YqUiSketches) the view paints it from; texts are
// sketched as their bars (YqUiTextBars).
// Threads: one probe per thread.
#include <vector>

#include "YqGiDrawContext.h"
#include "YqUiFontMap.h"

class YqUiColorProbe : public YqGiDrawContext {
 public:
  enum Shape : uint8_t { kOther, kLineRising, kLineFalling, kCircle, kTextOnly, kSketch };
  struct Result {
    bool draws = false;
    uint32_t rgb = 0xFFFFFF;
    Shape shape = kOther;
    // It drew in viewportDraw (at a size in pixels): the view draws it every
    // time, whatever its first primitives were here.
    bool viewDependent = false;
  };
  // Draws the entity. box: its world extents (x0, y0, x1, y1), which a
  // plain shape must fill exactly.
  Result probe(YqGiDrawable* drawable, const double box[4]);
  // The sketch of the last probe answering kSketch (YqUiSketches' records).
  const std::vector<double>& sketch() const { return m_sketch; }

 protected:
  // What a drawable draws by the view is drawn anew in every view: nothing
  // of it is kept.
  bool drawsByTheView() const override { return false; }
  bool outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                   const YqGiResolvedTraits& t) override;
  bool outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
              const YqGeVector3d&, double sweep, YqGiArcType type,
              const YqGiResolvedTraits& t) override;
  bool outEllipticArc(const YqGeEllipArc3d&, YqGiArcType, const YqGiResolvedTraits& t) override {
    seen(t, kOther);
    unsketchable();
    return false;
  }
  bool outText(const YqGePoint3d& position, const YqGeVector3d& direction, const YqGeVector3d& up,
               YqStringView string, bool raw, const YqGiTextStyle& style,
               const YqGiResolvedTraits& t) override;

 private:
  static bool plain(const YqGiResolvedTraits& t);
  void seen(const YqGiResolvedTraits& t, Shape shape);
  // Adds to the sketch what can be sketched; anything else ends it.
  void sketchPolyline(const YqGePoint3d* points, uint32_t n, bool closed, const YqGiResolvedTraits& t);
  void sketchArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                 const YqGeVector3d& startVector, double sweep, YqGiArcType type,
                 const YqGiResolvedTraits& t);
  void unsketchable() { m_sketchable = false; }

  int m_count = 0;
  Result m_result;
  double m_geom[4] = {0, 0, 0, 0};  // the line's ends, or the circle's centre and radius
  bool m_sketchable = true;
  std::vector<double> m_sketch;
  double m_textHeight = 0.0;  // the greatest of the texts sketched
  YqUiFontMap m_fonts;
  std::vector<double> m_barLengths;
};
