#pragma once
// FindEntPointIndex: a read-only grid over the XY plane built once from a
// list of points, each carrying a small integer (a list position). It
// answers "which values lie within this reach of a point" exactly (in X and
// in Y, boundary included), so a search that filters the answer with its own
// test reads only a handful of entries per lookup.
//
// Layout: the points' bounding box is cut into nx * ny cells of one size,
// chosen for about two points per cell (never smaller than the requested
// minimum, and with at most about four cells per point); the entries are
// sorted by cell and cellStart[c] .. cellStart[c + 1] is cell c's stretch.
// A coordinate maps to its cell by floor((v - origin) / size) clamped to the
// grid, a monotone map, so every point within reach lies in the cells
// between those of the query box's corners.
#include <cstdint>
#include <vector>

#include "YqGePoint3d.h"

class FindEntPointIndex {
 public:
  struct Point {
    double x = 0.0;
    double y = 0.0;
    uint32_t value = 0;
  };

  // Replaces the content. Points with a non-finite X or Y are dropped (they
  // lie within no reach of anything); everywhere lists the values every
  // query returns. minCellSize lets a caller that asks for wide reaches keep
  // the number of cells per query small.
  void build(std::vector<Point> points, std::vector<uint32_t> everywhere = {},
             double minCellSize = 0.0);

  // Appends, in no particular order, every value whose point lies within
  // reach of p in both X and Y (|dx| <= reach and |dy| <= reach), and the
  // values filed everywhere. A non-finite p or reach finds only the latter.
  void query(const YqGePoint3d& p, double reach, std::vector<uint32_t>& out) const;
  void queryEverywhere(std::vector<uint32_t>& out) const;

  size_t size() const { return m_points.size(); }

 private:
  int64_t column(double x) const;
  int64_t row(double y) const;

  std::vector<Point> m_points;        // sorted by cell
  std::vector<uint32_t> m_cellStart;  // nx * ny + 1 offsets into m_points
  std::vector<uint32_t> m_everywhere;
  double m_x0 = 0.0, m_y0 = 0.0, m_cell = 1.0;
  int64_t m_nx = 0, m_ny = 0;
};
