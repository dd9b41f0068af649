#pragma once
// YqGiRecorder: the headless implementation of the draw calls. It keeps every
// primitive drawn as a flat list, in world coordinates, with the properties
// it was drawn with, for tests and for the console. Not the view's fast path:
// the Qt painter paints from the same calls without records.
#include <vector>

#include "YqGiDrawContext.h"
#include "YqString.h"

struct YqGiPrimitive {
  enum Kind : uint8_t { kPolyline, kPolygon, kPolyPolygon, kCircle, kArc, kEllipse, kText };
  Kind kind = kPolyline;
  bool filled = false;
  int16_t colorIndex = 7;
  int16_t lineWeight = -3;
  uint32_t rgb = 0xFFFFFF;
  YqDbObjectId layer;
  YqDbObjectId linetype;  // null: continuous
  YqDbObjectId drawable;  // the persistent drawable that drew it
  YqDbObjectId top;       // the outermost one (a block reference for its block's entities)
  double size = 0.0;      // radius of a circle or arc, height of a text
  // kPolyline, kPolygon: the vertices. kPolyPolygon: the loops' vertices,
  // one loop after another (loopSizes). kCircle: the centre. kArc: centre,
  // start, middle and end. kEllipse: centre, major and minor axis ends, start
  // and end. kText: the position, the end of one em along the baseline and
  // the top of one em.
  std::vector<YqGePoint3d> points;
  YqString text;  // kText: the string as given
  std::vector<uint32_t> loopSizes;  // kPolyPolygon
};

class YqGiRecorder : public YqGiDrawContext {
 public:
  const std::vector<YqGiPrimitive>& primitives() const { return m_primitives; }
  void clear() { m_primitives.clear(); }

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
  YqGiPrimitive& add(YqGiPrimitive::Kind kind, const YqGiResolvedTraits& traits);
  std::vector<YqGiPrimitive> m_primitives;
};
