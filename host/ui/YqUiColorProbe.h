#pragma once
// YqUiColorProbe: draws an entity into nothing to learn what the view needs
// of it without painting: whether it draws anything (layer visibility,
// invisibility) and the resolved colour of its first primitive, which is
// the colour of its dot when it is smaller than a pixel.
// Threads: the GUI thread only.
#include "YqGiDrawContext.h"

class YqUiColorProbe : public YqGiDrawContext {
 public:
  // Draws the entity; false when it drew nothing. rgb: 0xRRGGBB.
  bool probe(YqGiDrawable* drawable, uint32_t& rgb);

 protected:
  bool outPolyline(const YqGePoint3d*, uint32_t, bool, const YqGiResolvedTraits& t) override {
    return seen(t);
  }
  bool outArc(const YqGePoint3d&, double, const YqGeVector3d&, const YqGeVector3d&, double,
              YqGiArcType, const YqGiResolvedTraits& t) override {
    return seen(t);
  }
  bool outEllipticArc(const YqGeEllipArc3d&, YqGiArcType, const YqGiResolvedTraits& t) override {
    return seen(t);
  }
  bool outText(const YqGePoint3d&, const YqGeVector3d&, const YqGeVector3d&, YqStringView, bool,
               const YqGiTextStyle&, const YqGiResolvedTraits& t) override {
    return seen(t);
  }

 private:
  bool seen(const YqGiResolvedTraits& t) {
    if (!m_seen) m_rgb = t.rgb;
    m_seen = true;
    return false;
  }
  bool m_seen = false;
  uint32_t m_rgb = 0xFFFFFF;
};
