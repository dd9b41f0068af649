#pragma once
// The primitives a drawable draws with. Points are in the drawable's model
// coordinates: world coordinates transformed by every pushed model transform
// (a block reference pushes its block transform and draws its block's
// entities inside it). Each call answers true when the view cancelled the
// draw (see regenAbort): the caller should stop drawing then.
//
// Threads: main thread only, inside worldDraw or viewportDraw.
#include <cstdint>

#include "YqGeMatrix3d.h"
#include "YqString.h"

class YqGeEllipArc3d;
class YqGiDrawable;
class YqGiTextStyle;

enum YqGiArcType : uint8_t {
  kYqGiArcSimple = 0,  // the arc alone
  kYqGiArcSector = 1,  // closed through the centre
  kYqGiArcChord = 2,   // closed by its chord
};

class YqGiGeometry {
 public:
  virtual ~YqGiGeometry();

  // An open polyline through n points. normal (may be null) is the plane's
  // normal; marker -1 keeps the current selection marker.
  virtual bool polyline(uint32_t n, const YqGePoint3d* points, const YqGeVector3d* normal = nullptr,
                        intptr_t marker = -1) = 0;
  // A closed polygon through n points, filled when the fill type is
  // kYqGiFillAlways, else its outline.
  virtual bool polygon(uint32_t n, const YqGePoint3d* points) = 0;
  // Closed loops that fill together by the even-odd rule (a hatch and its
  // islands): loopSizes[i] points each, one after another in points. Their
  // outlines when the fill type is kYqGiFillNever.
  virtual bool polyPolygon(uint32_t numLoops, const uint32_t* loopSizes,
                           const YqGePoint3d* points) = 0;
  virtual bool circle(const YqGePoint3d& center, double radius, const YqGeVector3d& normal) = 0;
  // From center + radius * unit(startVector), sweeping counter-clockwise about
  // normal by sweepAngle radians (negative: clockwise).
  virtual bool circularArc(const YqGePoint3d& center, double radius, const YqGeVector3d& normal,
                           const YqGeVector3d& startVector, double sweepAngle,
                           YqGiArcType arcType = kYqGiArcSimple) = 0;
  virtual bool ellipticArc(const YqGeEllipArc3d& arc, YqGiArcType arcType = kYqGiArcSimple) = 0;
  // A line of text whose baseline starts at position, along direction, in the
  // plane of normal. height is the cap height in drawing units, widthFactor
  // stretches along direction, oblique (radians) slants the glyphs. raw: the
  // string is drawn as it is; else MTEXT-like format codes (\P, \~, %%c, …)
  // are interpreted.
  virtual bool text(const YqGePoint3d& position, const YqGeVector3d& normal,
                    const YqGeVector3d& direction, double height, double widthFactor,
                    double oblique, YqStringView string, bool raw, const YqGiTextStyle& style) = 0;

  // Model transforms nest: points drawn after a push go through xform first,
  // then through the transforms pushed before it. Every push is matched by a
  // pop before the drawable returns.
  virtual bool pushModelTransform(const YqGeMatrix3d& xform) = 0;
  virtual bool popModelTransform() = 0;
  // The current model-to-world transform (the product of the pushed ones).
  virtual YqGeMatrix3d getModelToWorldTransform() const = 0;

  // Draws a nested drawable (an entity of a block, an attribute) with its own
  // attributes, inheriting ByBlock properties from the one drawing it.
  virtual bool draw(YqGiDrawable* drawable) = 0;
};
