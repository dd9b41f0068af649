#pragma once
// What the view tests share (the Qt application: KitTestSupport.h): entities of the
// tests' own that draw one shape with real extents, and pixel counts.
#include <QColor>
#include <QImage>
#include <QRect>
#include <string>

#include "KitTestSupport.h"
#include "YqDbEntity.h"
#include "YqUiTextMetrics.h"

class YqUiDrawingView;

namespace uitest {

// A shape entity: a circle (outline), a filled square, a text, or a line
// from centre - (size, size) to centre + (size, -size) (falling), about
// centre with size (radius, half side, text height, half width).
class Shape : public YqDbEntity {
 public:
  enum Kind { kCircle, kSquare, kText, kFallingLine };
  Shape(Kind kind, const YqGePoint3d& centre, double size, YqString text = {})
      : m_kind(kind), m_centre(centre), m_size(size), m_text(std::move(text)) {}
  YqDbEntity* clone() const override { return new Shape(*this); }
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;

 protected:
  bool subWorldDraw(YqGiWorldDraw* wd) override;

 private:
  Kind m_kind;
  YqGePoint3d m_centre;
  double m_size;
  YqString m_text;
};

// A filled square kSide pixels wide whose lower left corner is its anchor,
// drawn by the view at that size whatever the zoom (as a search's mark is:
// kDrawableViewDependentViewportDraw, nothing in worldDraw); its extents are
// the anchor.
class PixelSquare : public YqDbEntity {
 public:
  static constexpr int kSide = 15;
  // viewportDraw calls of every square so far.
  static inline int viewportDraws = 0;
  explicit PixelSquare(const YqGePoint3d& at) : m_at(at) {}
  YqDbEntity* clone() const override { return new PixelSquare(*this); }
  Yqx::ErrorStatus getGeomExtents(YqDbExtents& extents) const override;
  Yqx::ErrorStatus transformBy(const YqGeMatrix3d& xform) override;

 protected:
  uint32_t subSetAttributes(YqGiDrawableTraits* traits) override;
  bool subWorldDraw(YqGiWorldDraw*) override { return false; }
  void subViewportDraw(YqGiViewportDraw* vd) override;

 private:
  YqGePoint3d m_at;
};

// The Qt metrics as the current text-metrics service for a scope (as the
// window's process installs them: text boxes hold the painted ink).
struct QtMetrics {
  QtMetrics();
  ~QtMetrics();
  YqUiTextMetrics metrics;
};

// The picture a fresh view of db (as yqhost --png makes one) paints at the
// view view shows, the same size.
QImage freshPicture(YqUiDrawingView& view, YqDbDatabase* db);

// Where two pictures differ: "0 pixels differ", else the count and the
// first pixel (for a failure's message).
std::string difference(const QImage& a, const QImage& b);

// Pixels of rect (clipped to the image) within tolerance of colour, per
// channel.
int countColour(const QImage& image, const QRect& rect, QColor colour, int tolerance = 40);
// Pixels of rect that differ from the background colour.
int countInk(const QImage& image, const QRect& rect, QColor background);

}  // namespace uitest
