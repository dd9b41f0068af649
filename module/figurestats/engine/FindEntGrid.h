#pragma once
// FindEntGrid: a uniform grid over the XY plane that files small integers
// (list positions) with their points, and takes more at any time (the
// counted lists grow during a search; FindEntPointIndex serves lists that
// are built once). It answers "which values lie within
// this reach of a point" (in X and in Y, boundary included), so a caller
// that filters the answer with its own exact test gets exactly the values a
// scan of the whole list would give, touching only a few of them.
//
// Invariants:
//  - Cell (i, j) holds the points with floor(x / cell) == i and
//    floor(y / cell) == j (indices clamped to +-2^62, which keeps the map
//    monotone); cells live in an open-addressing table keyed by a 64-bit
//    hash of (i, j), each with a chain of entries. Cells whose hashes
//    collide share a chain, which the point test makes harmless.
//  - A point with a non-finite X or Y is filed nowhere (it is within no
//    reach of anything); values filed "everywhere" are returned by every
//    query.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "YqGePoint3d.h"

class FindEntGrid {
 public:
  explicit FindEntGrid(double cellSize = 1.0);

  // Empties the grid and sets the cell size (a size that is not a positive
  // finite number is taken as 1).
  void reset(double cellSize);
  void clear();
  double cellSize() const { return m_cell; }
  size_t size() const { return m_entries.size(); }
  void reserve(size_t points);

  void insert(const YqGePoint3d& p, uint32_t value);
  void insertEverywhere(uint32_t value);

  // Appends, in no particular order, every value whose point lies within
  // reach of p in both X and Y (|dx| <= reach and |dy| <= reach), and every
  // value filed everywhere. A point p with a non-finite X or Y, or a reach
  // that is not finite, finds only the values filed everywhere.
  void query(const YqGePoint3d& p, double reach, std::vector<uint32_t>& out) const;
  // Appends only the values filed everywhere.
  void queryEverywhere(std::vector<uint32_t>& out) const;

 private:
  static constexpr uint32_t kNone = 0xffffffffu;
  struct Slot {
    uint64_t key = 0;
    uint32_t head = kNone;  // kNone: the slot is free
  };
  struct Entry {
    double x, y;
    uint32_t value;
    uint32_t next;
  };

  int64_t cellIndex(double v) const;
  static uint64_t cellKey(int64_t i, int64_t j);
  size_t slotOf(uint64_t key) const;  // the slot of the key, or a free one
  void grow(size_t minSlots);

  std::vector<Slot> m_slots;  // size is a power of two (or 0)
  size_t m_usedSlots = 0;
  std::vector<Entry> m_entries;
  std::vector<uint32_t> m_everywhere;
  double m_cell = 1.0;
};
