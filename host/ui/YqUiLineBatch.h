#pragma once
// YqUiLineBatch: the one-pixel lines the scene paints without opening
// entities (lines, circles, sketches, text bars).
//
// Into a 32-bit image each line is plotted at once, straight into its pixels
// (one pixel per step along the longer axis, clipped to the target's
// rectangle), as Qt's one-pixel pen plots it but without its cost per line;
// the drawing order is kept exactly. Any other target collects the lines by
// colour and paints them a colour at a time through the painter (colours in
// the order they were first used since the last flush: lines of two colours
// may then cross in another order than drawn, on their common pixel only).
// Whatever an entity draws itself flushes the batch first and so keeps its
// place.
// Threads: one batch per thread.
#include <QLineF>
#include <QRect>
#include <cstdint>
#include <vector>

class QPainter;

class YqUiLineBatch {
 public:
  // Lines from now on are of rgb (0xRRGGBB); paints what is collected when
  // too many colours are.
  void colour(QPainter& p, uint32_t rgb);
  void line(const QPointF& a, const QPointF& b) {
    if (m_bits)
      plot(a.x(), a.y(), b.x(), b.y());
    else
      m_current->lines.emplace_back(a, b);
  }
  // The curve c + u cos t + v sin t for t from t0 over sweep (pixels), in
  // chords whose sagitta stays under about a quarter pixel for radius
  // radiusPx.
  void curve(const QPointF& c, const QPointF& u, const QPointF& v, double t0, double sweep,
             double radiusPx);
  // Plots into the 32-bit pixels bits (stride pixels a row) from now on:
  // pixel (x, y) of a line is (x + offset.x, y + offset.y) there, kept inside
  // pixels (which must lie in the image). Null: paint through the painter.
  void setTarget(uint32_t* bits, qsizetype stride, const QRect& pixels, const QPoint& offset);
  // Paints what is collected (the painter's pen may then be any colour's).
  void flush(QPainter& p);

 private:
  struct Run {
    uint32_t rgb;
    std::vector<QLineF> lines;
  };
  static constexpr size_t kMaxColours = 16;
  void plot(double ax, double ay, double bx, double by);

  std::vector<Run> m_runs;
  size_t m_used = 0;  // runs in use: m_runs[0, m_used)
  Run* m_current = nullptr;
  uint32_t m_colour = 0xFF000000u;  // what is plotted
  uint32_t* m_bits = nullptr;        // the target's pixels, when plotted into
  qsizetype m_stride = 0;            // in pixels
  QRectF m_clip;                     // in the lines' coordinates, right and bottom open
  QRect m_pixels;                    // in the image's
  QPoint m_offset;
};
