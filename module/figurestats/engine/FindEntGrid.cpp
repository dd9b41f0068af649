/*
 * A spatial hash of 2D points for tolerance lookups. Each finite point is filed under the square
 * cell of side m_cell that contains it. Cells are found through an open-addressing table of hashed
 * cell keys, and each used slot heads a chain of entries in m_entries. Values added without a
 * point are returned by every query. query reports each point whose x and y both lie within reach
 * of p (a square, not a circle), visiting the cells when they are few and every entry otherwise.
 */
#include "FindEntGrid.h"

#include <cmath>

namespace {

// Cell indices are clamped to plus or minus 2^62, so huge coordinates convert to int64 without
// overflow and share the edge cell.
constexpr double kIndexLimit = 4611686018427387904.0;  // 2^62

uint64_t mix(uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  x ^= x >> 33;
  return x;
}

// Cells a query may visit before it walks every entry instead.
constexpr double kMaxScannedCells = 64.0;

}  // namespace

FindEntGrid::FindEntGrid(double cellSize) { reset(cellSize); }

void FindEntGrid::reset(double cellSize) {
  // A non-finite or non-positive size falls back to 1.0.
  m_cell = std::isfinite(cellSize) && cellSize > 0.0 ? cellSize : 1.0;
  clear();
}

void FindEntGrid::clear() {
  m_slots.clear();
  m_usedSlots = 0;
  m_entries.clear();
  m_everywhere.clear();
}

void FindEntGrid::reserve(size_t points) {
  m_entries.reserve(points);
  if (points * 2 > m_slots.size()) grow(points * 2);
}

int64_t FindEntGrid::cellIndex(double v) const {
  const double q = std::floor(v / m_cell);
  if (std::isnan(q)) return 0;
  if (q >= kIndexLimit) return static_cast<int64_t>(kIndexLimit);
  if (q <= -kIndexLimit) return -static_cast<int64_t>(kIndexLimit);
  return static_cast<int64_t>(q);
}

uint64_t FindEntGrid::cellKey(int64_t i, int64_t j) {
  // Two cells whose keys collide would share one chain; the within test on each entry's own
  // coordinates keeps query results exact either way.
  return mix(static_cast<uint64_t>(i) * 0x9e3779b97f4a7c15ULL + static_cast<uint64_t>(j));
}

size_t FindEntGrid::slotOf(uint64_t key) const {
  const size_t mask = m_slots.size() - 1;
  size_t s = key & mask;
  while (m_slots[s].head != kNone && m_slots[s].key != key) s = (s + 1) & mask;
  return s;
}

void FindEntGrid::grow(size_t minSlots) {
  // Starts at 64 slots and doubles, so the size stays a power of two and the mask in slotOf works.
  size_t n = m_slots.empty() ? 64 : m_slots.size() * 2;
  while (n < minSlots) n *= 2;
  std::vector<Slot> old(n);
  old.swap(m_slots);
  for (const Slot& slot : old)
    if (slot.head != kNone) m_slots[slotOf(slot.key)] = slot;
}

void FindEntGrid::insert(const YqGePoint3d& p, uint32_t value) {
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // For example, with 64 slots and 32 used, (33) * 2 > 64 grows the table to 128 before the new
  // cell is taken.
  if ((m_usedSlots + 1) * 2 > m_slots.size()) grow(0);
  const uint64_t key = cellKey(cellIndex(p.x), cellIndex(p.y));
  Slot& slot = m_slots[slotOf(key)];
  if (slot.head == kNone) {
    slot.key = key;
    ++m_usedSlots;
  }
  // The new entry goes to the front of its cell's chain, so a chain lists its entries newest
  // first.
  m_entries.push_back({p.x, p.y, value, slot.head});
  slot.head = static_cast<uint32_t>(m_entries.size() - 1);
}

void FindEntGrid::insertEverywhere(uint32_t value) { m_everywhere.push_back(value); }

void FindEntGrid::queryEverywhere(std::vector<uint32_t>& out) const {
  out.insert(out.end(), m_everywhere.begin(), m_everywhere.end());
}

void FindEntGrid::query(const YqGePoint3d& p, double reach, std::vector<uint32_t>& out) const {
  // Point-less values are added first, even when p or reach is not finite.
  queryEverywhere(out);
  reach = std::fabs(reach);
  if (m_entries.empty() || !std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(reach))
    return;
  const auto within = [&](const Entry& e) {
    return std::fabs(e.x - p.x) <= reach && std::fabs(e.y - p.y) <= reach;
  };
  // The pad covers the rounding of p +- reach, so every point within reach
  // falls between the two bounds and, floor being monotone, between their
  // cells.
  const double padX = reach + std::fabs(p.x) * 1e-15 + 1e-300;
  const double padY = reach + std::fabs(p.y) * 1e-15 + 1e-300;
  const int64_t i0 = cellIndex(p.x - padX), i1 = cellIndex(p.x + padX);
  const int64_t j0 = cellIndex(p.y - padY), j1 = cellIndex(p.y + padY);
  const double cells = (static_cast<double>(i1) - static_cast<double>(i0) + 1.0) *
                       (static_cast<double>(j1) - static_cast<double>(j0) + 1.0);
  // Falls back to scanning every entry when the box spans more than 64 cells or more cells than
  // there are occupied slots. For example, a reach of 10 cells gives about 21 × 21 cells and takes
  // the scan.
  if (!(cells <= kMaxScannedCells) || cells > static_cast<double>(m_usedSlots)) {
    for (const Entry& e : m_entries)
      if (within(e)) out.push_back(e.value);
    return;
  }
  for (int64_t i = i0; i <= i1; ++i) {
    for (int64_t j = j0; j <= j1; ++j) {
      const uint64_t key = cellKey(i, j);
      const Slot& slot = m_slots[slotOf(key)];
      if (slot.head == kNone) continue;
      for (uint32_t e = slot.head; e != kNone; e = m_entries[e].next)
        if (within(m_entries[e])) out.push_back(m_entries[e].value);
    }
  }
}
