#pragma once
// YqUiHighlightDraw: paints drawables as a CAD program shows a selection:
// every primitive's outline dashed, two pixels wide, in the colour it is
// drawn in (a text as the box of its lines, a fill as its boundary), over
// the picture.
// Threads: the GUI thread only.
#include <QPainter>
#include <vector>

#include "YqGiDrawContext.h"
#include "YqUiFontMap.h"

class YqUiHighlightDraw : public YqGiDrawContext {
 public:
  // Paints on painter through viewport until end().
  void begin(QPainter* painter, const YqGiViewport& viewport);
  void end() { m_painter = nullptr; }

 protected:
  bool outPolyline(const YqGePoint3d* points, uint32_t n, bool closed,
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
  QPointF toPixel(const YqGePoint3d& p) const;
  void stroke(const YqGiResolvedTraits& traits, bool closed);
  // Points of center + u cos t + v sin t, t from t0 over sweep.
  void curve(const YqGePoint3d& center, const YqGeVector3d& u, const YqGeVector3d& v, double t0,
             double sweep);

  QPainter* m_painter = nullptr;
  std::vector<QPointF> m_px;
  YqUiFontMap m_fonts;
  std::vector<double> m_lengths;
};
