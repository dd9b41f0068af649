#pragma once
// YqUiPainterDraw: the Qt implementation of the draw calls. It paints the
// primitives the drawing context hands on (world coordinates, properties
// resolved) with a QPainter, through the view data of the viewport being
// drawn:
//  - colour and transparency as resolved, line weights in pixels (96 dpi;
//    0.25 mm and thinner: one pixel);
//  - linetype dash patterns laid out along each polyline and arc in pixels,
//    scaled by the resolved linetype scale; a pattern shorter than two
//    pixels on screen draws continuous;
//  - arcs and ellipses as polylines fine enough for the pixel size;
//  - texts in the face YqUiFontMap gives their style; texts lower than
//    kMinTextPx pixels are drawn as a bar of their length (level of detail);
//  - filled loops together by the even-odd rule (a hatch with islands);
//  - a primitive smaller than a pixel as a dot.
// Threads: the GUI thread only.
#include <QColor>
#include <QPainter>
#include <QPen>
#include <unordered_map>
#include <vector>

#include "YqGiDrawContext.h"
#include "YqUiFontMap.h"

class YqUiPainterDraw : public YqGiDrawContext {
 public:
  static constexpr double kMinTextPx = 3.0;

  YqUiPainterDraw();
  ~YqUiPainterDraw() override;

  // Paints on painter through viewport from now on (both must outlive the
  // drawing; the painter's own transform is left as it is).
  void begin(QPainter* painter, const YqGiViewport& viewport);
  void end();
  void clearCaches();

  // Someone else set the painter's pen: set ours again before painting.
  void penChanged() { m_penAlpha = -1; }
  // Pixel coordinates of a world point.
  QPointF toPixel(const YqGePoint3d& p) const {
    return {m_a * p.x + m_b * p.y + m_c, m_d * p.x + m_e * p.y + m_f};
  }

 protected:
  bool outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
                   const YqGiResolvedTraits& traits) override;
  bool outPolyPolygon(uint32_t numLoops, const uint32_t* loopSizes, const YqGePoint3d* points,
                      const YqGiResolvedTraits& traits) override;
  bool outArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
              const YqGeVector3d& startVector, double sweep, YqGiArcType type,
              const YqGiResolvedTraits& traits) override;
  bool outEllipticArc(const YqGeEllipArc3d& arc, YqGiArcType type,
                      const YqGiResolvedTraits& traits) override;
  bool outText(const YqGePoint3d& position, const YqGeVector3d& direction, const YqGeVector3d& up,
               YqStringView string, bool raw, const YqGiTextStyle& style,
               const YqGiResolvedTraits& traits) override;

 private:
  struct Dashes {
    std::vector<double> lengths;  // > 0 dash, < 0 gap, 0 dot (drawing units)
    double pattern = 0.0;         // sum of the absolute lengths
  };

  const Dashes& dashes(YqDbObjectId linetype);
  void usePen(const YqGiResolvedTraits& traits);
  // Strokes (and fills, when traits.filled) the pixel points in m_px.
  void paintPixels(bool closed, const YqGiResolvedTraits& traits);
  void strokeDashed(const Dashes& d, double scalePx, bool closed);
  // Pixel points of a curve c(t) = center + u cos t + v sin t for t in
  // [t0, t0 + sweep], fine enough for its radius in pixels.
  void curvePixels(const YqGePoint3d& center, const YqGeVector3d& u, const YqGeVector3d& v,
                   double t0, double sweep, double radiusPx);
  QColor colorOf(const YqGiResolvedTraits& traits) const;

  QPainter* m_painter = nullptr;
  double m_a = 1, m_b = 0, m_c = 0, m_d = 0, m_e = -1, m_f = 0;  // world to pixel
  double m_ppu = 1.0;                                             // pixels per unit
  std::vector<QPointF> m_px;
  std::vector<QLineF> m_lines;
  std::vector<double> m_barLengths;
  std::vector<YqUiFontMap::Run> m_runs;
  std::unordered_map<YqDbStub*, Dashes> m_dashes;
  YqUiFontMap m_fonts;
  uint32_t m_penRgb = 0;
  int m_penAlpha = -1;
  int m_penWeight = -100;
};
