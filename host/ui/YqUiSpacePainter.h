#pragma once
// YqUiSpacePainter: paints the entities of one space that meet rectangles
// of an image, from the space's index, in drawing order, in one of two
// layers:
//  - the drawing (kDrawing): an entity smaller than a pixel is a dot of its
//    colour, written straight into the image without opening it (level of
//    detail); a plain line or circle is painted from its box, a sketched
//    entity from its sketch, without opening it, as one-pixel lines
//    (YqUiLineBatch); any other entity draws itself through the Qt painter
//    of the draw calls;
//  - what the view draws over it (kOver): the entities drawn at a size in
//    pixels (a search's marks), each drawing itself once a paint, clipped to
//    all the rectangles, whenever its box is within kViewMarginPx pixels of
//    one of them.
// Inside a layout's viewports (no shortcuts) every entity draws itself: the
// layers frozen there decide.
//
// Threads: one painter per thread. The scene runs one per band of a large
// image at once; a painter on a thread other than the database's main thread
// holds the database's read lock while it paints (entities drawing
// themselves open objects for read), and the index is not changed meanwhile.
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <span>
#include <vector>

#include "YqUiLineBatch.h"
#include "YqUiPainterDraw.h"

class QImage;
class QPainter;
class YqDbDatabase;
class YqUiSpaceIndex;

struct YqUiPaintStats {
  size_t candidates = 0;  // entities whose boxes met the rectangle
  size_t drawn = 0;       // drawn through the painter
  size_t dots = 0;        // drawn as a dot
  size_t plain = 0;       // lines, circles and sketches painted from the index
  size_t viewDrawn = 0;   // of drawn, those drawn by the view (a search's marks)

  void add(const YqUiPaintStats& o) {
    candidates += o.candidates;
    drawn += o.drawn;
    dots += o.dots;
    plain += o.plain;
    viewDrawn += o.viewDrawn;
  }
};

enum class YqUiLayer { kDrawing, kOver };

class YqUiSpacePainter {
 public:
  // How far beyond its box (its anchor) an entity drawn by the view may
  // paint: a mark's pin and label.
  static constexpr double kViewMarginPx = 512.0;

  // Paints the rectangles clips of image (already filled with the
  // background, or transparent for kOver) with the entities of idx in layer
  // as view shows them, view's pixel (0, 0) at offset. shortcuts: dots,
  // boxes and sketches allowed. db: the entities' database.
  void paint(QImage& image, std::span<const QRect> clips, const QPoint& offset,
             const YqUiSpaceIndex& idx, const YqGiViewport& view, bool shortcuts,
             const YqDbDatabase* db, YqUiLayer layer);
  const YqUiPaintStats& stats() const { return m_stats; }
  void clearCaches() { m_painter.clearCaches(); }
  size_t memoryBytes() const { return (m_hits.capacity() + m_more.capacity()) * sizeof(uint32_t); }

 private:
  // Paints a plain shape or a sketch from index entry i (into the line
  // batch); false when it cannot (floats too coarse for the zoom, texts big
  // enough to read): the entity draws itself then.
  bool paintPlain(QPainter& p, const YqUiSpaceIndex& idx, uint32_t i, double ppu);
  void paintSketch(std::span<const float> sketch, const QPointF& origin, double ppu);
  // bits: image's pixels.
  void paintDrawing(const QImage& image, uchar* bits, QPainter& p, const QRect& clip,
                    const QPoint& offset, const YqUiSpaceIndex& idx, const YqGiViewport& view,
                    bool shortcuts);
  void paintOver(QPainter& p, std::span<const QRect> clips, const QPoint& offset,
                 const YqUiSpaceIndex& idx, const YqGiViewport& view);

  YqUiPainterDraw m_painter;
  YqUiLineBatch m_batch;
  std::vector<uint32_t> m_hits, m_more;
  YqUiPaintStats m_stats;
  QPointF m_ux, m_uy;  // pixel vectors of the world's x and y units
};
