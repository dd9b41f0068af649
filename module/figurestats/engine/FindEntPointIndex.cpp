/*
 * Builds a static grid by counting sort, then answers box queries by reading the cells between the
 * box's corner cells, or every point when that range is wide. A never-built or empty index returns
 * only the everywhere values.
 */
#include "FindEntPointIndex.h"

#include <algorithm>
#include <cmath>

namespace {

// Cells a query may visit before it reads every entry instead.
constexpr double kMaxScannedCells = 64.0;

}  // namespace

void FindEntPointIndex::build(std::vector<Point> points, std::vector<uint32_t> everywhere,
                              double minCellSize) {
  m_everywhere = std::move(everywhere);
  // Non-finite points go before the bounds are taken, so none of them can stretch the box.
  points.erase(
      std::remove_if(points.begin(), points.end(),
                     [](const Point& p) { return !std::isfinite(p.x) || !std::isfinite(p.y); }),
      points.end());
  m_points.clear();
  m_cellStart.clear();
  m_nx = m_ny = 0;
  if (points.empty()) return;

  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const double n = static_cast<double>(points.size());
  const double w = x1 - x0, h = y1 - y0;
  // Aims at two points per cell: sqrt(area / (n / 2)), or the longer side over n / 2 for a thin
  // box. For example, 100 points on a flat 100-long line give 100 / 50 = 2.
  double cell = std::max(std::sqrt(w * h / (0.5 * n)), std::max(w, h) / (0.5 * n));
  // Coincident points give w = h = 0 and cell 0, so 1 is used instead.
  if (!(cell > 0.0) || !std::isfinite(cell)) cell = 1.0;
  cell = std::max(cell, minCellSize);
  // Keep the cell table within about four cells per point.
  const auto count = [&](double c) {
    return (std::floor(w / c) + 1.0) * (std::floor(h / c) + 1.0);
  };
  while (count(cell) > 4.0 * n + 16.0) cell *= 1.5;
  m_x0 = x0;
  m_y0 = y0;
  m_cell = cell;
  // The +1 makes the maximum corner land inside the grid. For example, w = 10 and cell 1.41 give
  // floor(7.09) + 1 = 8 columns.
  m_nx = static_cast<int64_t>(std::floor(w / cell)) + 1;
  m_ny = static_cast<int64_t>(std::floor(h / cell)) + 1;

  // Counting sort by cell.
  const size_t cells = static_cast<size_t>(m_nx * m_ny);
  m_cellStart.assign(cells + 1, 0);
  std::vector<uint32_t> cellOf(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    // Cells are numbered column-major, as column * ny + row.
    cellOf[i] = static_cast<uint32_t>(column(points[i].x) * m_ny + row(points[i].y));
    ++m_cellStart[cellOf[i] + 1];
  }
  // The prefix sum turns per-cell counts into start offsets, ending at the point count.
  for (size_t c = 0; c < cells; ++c) m_cellStart[c + 1] += m_cellStart[c];
  m_points.resize(points.size());
  // fill is each cell's next free slot, so points keep their input order within a cell.
  std::vector<uint32_t> fill(m_cellStart.begin(), m_cellStart.end() - 1);
  for (size_t i = 0; i < points.size(); ++i) m_points[fill[cellOf[i]]++] = points[i];
}

int64_t FindEntPointIndex::column(double x) const {
  const double q = std::floor((x - m_x0) / m_cell);
  // Coordinates below the origin, and NaN, go to column 0, and those past the grid go to the last
  // column. This keeps the map monotone for query boxes that overhang the grid.
  if (!(q > 0.0)) return 0;  // also NaN
  return q >= static_cast<double>(m_nx - 1) ? m_nx - 1 : static_cast<int64_t>(q);
}

int64_t FindEntPointIndex::row(double y) const {
  const double q = std::floor((y - m_y0) / m_cell);
  if (!(q > 0.0)) return 0;
  return q >= static_cast<double>(m_ny - 1) ? m_ny - 1 : static_cast<int64_t>(q);
}

void FindEntPointIndex::queryEverywhere(std::vector<uint32_t>& out) const {
  out.insert(out.end(), m_everywhere.begin(), m_everywhere.end());
}

void FindEntPointIndex::query(const YqGePoint3d& p, double reach,
                              std::vector<uint32_t>& out) const {
  // The everywhere values are appended first, even when the grid part of the lookup finds nothing.
  queryEverywhere(out);
  reach = std::fabs(reach);
  if (m_points.empty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(reach))
    return;
  const auto within = [&](const Point& e) {
    return std::fabs(e.x - p.x) <= reach && std::fabs(e.y - p.y) <= reach;
  };
  // The pad covers the rounding of p +- reach and of the subtraction of the
  // origin, so every point within reach maps between the two corner cells.
  const double padX = reach + (std::fabs(p.x) + std::fabs(m_x0)) * 1e-15 + 1e-300;
  const double padY = reach + (std::fabs(p.y) + std::fabs(m_y0)) * 1e-15 + 1e-300;
  const int64_t i0 = column(p.x - padX), i1 = column(p.x + padX);
  const int64_t j0 = row(p.y - padY), j1 = row(p.y + padY);
  // A corner range of, say, 9 x 8 = 72 cells exceeds 64, so every point is tested instead.
  if (static_cast<double>(i1 - i0 + 1) * static_cast<double>(j1 - j0 + 1) > kMaxScannedCells) {
    for (const Point& e : m_points)
      if (within(e)) out.push_back(e.value);
    return;
  }
  for (int64_t i = i0; i <= i1; ++i) {
    const size_t base = static_cast<size_t>(i * m_ny);
    // Rows j0..j1 of one column are adjacent cells, so a single stretch of m_points covers them.
    const uint32_t begin = m_cellStart[base + static_cast<size_t>(j0)];
    const uint32_t end = m_cellStart[base + static_cast<size_t>(j1) + 1];
    for (uint32_t e = begin; e < end; ++e)
      if (within(m_points[e])) out.push_back(m_points[e].value);
  }
}
