#include "YqUiLineBatch.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>

void YqUiLineBatch::colour(QPainter& p, uint32_t rgb) {
  m_colour = 0xFF000000u | rgb;
  if (m_bits) return;
  if (m_current && m_current->rgb == rgb) return;
  for (size_t i = 0; i < m_used; ++i) {
    if (m_runs[i].rgb == rgb) {
      m_current = &m_runs[i];
      return;
    }
  }
  if (m_used == kMaxColours) flush(p);
  if (m_runs.empty()) m_runs.resize(kMaxColours);  // never moves: m_current points in
  m_current = &m_runs[m_used++];
  m_current->rgb = rgb;
}

void YqUiLineBatch::curve(const QPointF& c, const QPointF& u, const QPointF& v, double t0,
                          double sweep, double radiusPx) {
  // Chord angle with a sagitta of a quarter pixel: 2 acos(1 - 1/(4r)),
  // about sqrt(2 / r) for any radius worth several chords.
  const double step = radiusPx > 0.5 ? std::sqrt(2.0 / radiusPx) : 2.0 * std::numbers::pi;
  const int n = std::clamp(static_cast<int>(std::ceil(std::abs(sweep) / step)), 2, 4096);
  // Rotated step by step. The step's sine and cosine by their series while
  // the step is small (about 1e-7 off at 0.8 radians), as it is for every
  // curve of more than a few pixels.
  const double ds = sweep / n;
  double cs, sn;
  if (std::abs(ds) <= 0.8) {
    const double d2 = ds * ds;
    cs = 1.0 - d2 / 2.0 * (1.0 - d2 / 12.0 * (1.0 - d2 / 30.0 * (1.0 - d2 / 56.0)));
    sn = ds * (1.0 - d2 / 6.0 * (1.0 - d2 / 20.0 * (1.0 - d2 / 42.0 * (1.0 - d2 / 72.0))));
  } else {
    cs = std::cos(ds);
    sn = std::sin(ds);
  }
  double co = 1.0, si = 0.0;
  if (t0 != 0.0) co = std::cos(t0), si = std::sin(t0);
  QPointF prev = c + u * co + v * si;
  for (int i = 1; i <= n; ++i) {
    const double nc = co * cs - si * sn;
    si = si * cs + co * sn;
    co = nc;
    const QPointF next = c + u * co + v * si;
    line(prev, next);
    prev = next;
  }
}

void YqUiLineBatch::setTarget(uint32_t* bits, qsizetype stride, const QRect& pixels,
                              const QPoint& offset) {
  m_bits = pixels.isEmpty() ? nullptr : bits;
  m_stride = stride;
  m_pixels = pixels;
  m_offset = offset;
  m_clip = QRectF(pixels.translated(-offset));
}

namespace {

// Liang-Barsky: the parameters [t0, t1] of a + t (b - a) inside
// [x0, x1) x [y0, y1); false if none.
bool clipRange(double ax, double ay, double dx, double dy, const QRectF& r, double& t0, double& t1) {
  t0 = 0.0;
  t1 = 1.0;
  // Just inside the open right and bottom edges.
  const double right = r.right() - 1e-6, bottom = r.bottom() - 1e-6;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - r.left(), right - ax, ay - r.top(), bottom - ay};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0.0) {
      if (t > t1) return false;
      t0 = std::max(t0, t);
    } else {
      if (t < t0) return false;
      t1 = std::min(t1, t);
    }
  }
  return true;
}

}  // namespace

// The pixels of a line are those of its whole length stepped from its start,
// whatever part of it a rectangle shows: a picture painted in parts is the
// picture painted whole.
void YqUiLineBatch::plot(double ax, double ay, double bx, double by) {
  const double dx = bx - ax, dy = by - ay;
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
  const double sx = steps ? dx / steps : 0.0, sy = steps ? dy / steps : 0.0;
  const int ox = m_offset.x(), oy = m_offset.y();
  // Whole inside (most lines): no clipping, no bounds to keep.
  if (std::min(ax, bx) >= m_clip.left() && std::max(ax, bx) < m_clip.right() &&
      std::min(ay, by) >= m_clip.top() && std::max(ay, by) < m_clip.bottom()) {
    for (int i = 0; i <= steps; ++i)
      m_bits[static_cast<qsizetype>(static_cast<int>(ay + sy * i) + oy) * m_stride +
             static_cast<int>(ax + sx * i) + ox] = m_colour;
    return;
  }
  double t0, t1;
  if (!clipRange(ax, ay, dx, dy, m_clip, t0, t1)) return;
  // The steps inside, and one more each side for rounding, each tested.
  const int first = std::max(0, static_cast<int>(std::floor(t0 * steps)) - 1);
  const int last = std::min(steps, static_cast<int>(std::ceil(t1 * steps)) + 1);
  for (int i = first; i <= last; ++i) {
    const double x = ax + sx * i, y = ay + sy * i;
    if (x < m_clip.left() || x >= m_clip.right() || y < m_clip.top() || y >= m_clip.bottom()) continue;
    m_bits[static_cast<qsizetype>(static_cast<int>(y) + oy) * m_stride + static_cast<int>(x) + ox] =
        m_colour;
  }
}

void YqUiLineBatch::flush(QPainter& p) {
  for (size_t i = 0; i < m_used; ++i) {
    Run& run = m_runs[i];
    if (run.lines.empty()) continue;
    p.setPen(QPen(QColor(QRgb(0xFF000000u | run.rgb)), 0.0));
    p.drawLines(run.lines.data(), static_cast<int>(run.lines.size()));
    run.lines.clear();
  }
  m_used = 0;
  m_current = nullptr;
}
