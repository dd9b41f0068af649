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

// Liang-Barsky: the part of a -> b inside [x0, x1) x [y0, y1); false if none.
bool clipLine(double& ax, double& ay, double& bx, double& by, const QRectF& r) {
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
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
  bx = ax + dx * t1;
  by = ay + dy * t1;
  ax += dx * t0;
  ay += dy * t0;
  return true;
}

}  // namespace

void YqUiLineBatch::plot(double ax, double ay, double bx, double by) {
  // Whole inside (most lines): no clipping, no bounds to keep.
  const bool inside = std::min(ax, bx) >= m_clip.left() && std::max(ax, bx) < m_clip.right() &&
                      std::min(ay, by) >= m_clip.top() && std::max(ay, by) < m_clip.bottom();
  if (!inside && !clipLine(ax, ay, bx, by, m_clip)) return;
  ax += m_offset.x(), bx += m_offset.x();
  ay += m_offset.y(), by += m_offset.y();
  const double dx = bx - ax, dy = by - ay;
  const int steps = static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy))));
  const double sx = steps ? dx / steps : 0.0, sy = steps ? dy / steps : 0.0;
  if (inside) {
    for (int i = 0; i <= steps; ++i)
      m_bits[static_cast<qsizetype>(ay + sy * i) * m_stride + static_cast<qsizetype>(ax + sx * i)] =
          m_colour;
    return;
  }
  // Clipped ends stay inside; rounding can touch the edge pixel only.
  for (int i = 0; i <= steps; ++i) {
    const int x = std::clamp(static_cast<int>(ax + sx * i), m_pixels.left(), m_pixels.right());
    const int y = std::clamp(static_cast<int>(ay + sy * i), m_pixels.top(), m_pixels.bottom());
    m_bits[static_cast<qsizetype>(y) * m_stride + x] = m_colour;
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
