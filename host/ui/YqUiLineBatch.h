#pragma once
// YqUiLineBatch: one-pixel lines collected by colour and painted a colour at
// a time, as the scene paints what it knows without opening entities (lines,
// circles, sketches, text bars). Colours are painted in the order they were
// first used since the last flush; one-pixel lines of two colours may thus
// cross in another order than they were drawn in, which shows on their
// common pixel only. Whatever an entity draws itself (fills, texts, wide
// lines) flushes the batch first and so keeps its place.
//
// Into a 32-bit image the lines are plotted straight into its pixels (one
// pixel per step along the longer axis, clipped to the target's rectangle),
// as Qt's one-pixel pen plots them but without its cost per line; any other
// target is painted through the painter.
// Threads: the GUI thread only.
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
  void line(const QPointF& a, const QPointF& b) { m_current->lines.emplace_back(a, b); }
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
  void plot(const Run& run);

  std::vector<Run> m_runs;
  size_t m_used = 0;  // runs in use: m_runs[0, m_used)
  Run* m_current = nullptr;
  uint32_t* m_bits = nullptr;  // the target's pixels, when plotted into
  qsizetype m_stride = 0;      // in pixels
  QRectF m_clip;               // in the lines' coordinates, right and bottom open
  QRect m_pixels;              // in the image's
  QPoint m_offset;
};
