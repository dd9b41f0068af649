#pragma once
// YqUiSketches: the outlines of the entities the view paints without opening
// them: an entity drawn only as thin continuous opaque polylines and arcs in
// the plan, all of one colour (a bulged polyline, an arc, a rectangle), is
// kept here as it drew itself, and painted from here until it changes.
//
// A sketch is a list of records of doubles, as the colour probe writes it:
//   kPolyline / kClosed, n, x0, y0, ..., x(n-1), y(n-1)
//   kArc, cx, cy, radius, start angle, sweep (radians; negative: clockwise)
//   kBar, h, x0, y0, x1, y1: the bar a line of a text of height h is drawn
//     as while it is too low to read (YqUiTextBars); none under half a pixel
//   kTextHeight, h: first when there are bars, the greatest of their h: the
//     sketch stands for the entity only while that is lower than a few
//     pixels on screen
// Stored as floats relative to an origin near the entity (the corner of its
// index box), so it is exact to about 1e-7 of the entity's size. A sketch
// longer than kMaxDoubles is not kept (such an entity draws itself).
//
// Threads: one thread at a time.
#include <cstdint>
#include <span>
#include <vector>

class YqUiSketches {
 public:
  enum Record : int { kPolyline = 1, kClosed = 2, kArc = 3, kTextHeight = 4, kBar = 5 };
  static constexpr size_t kMaxDoubles = 192;

  // Keeps sketch for slot with coordinates relative to (ox, oy); false (and
  // nothing kept) when it is empty or too long.
  bool set(uint32_t slot, double ox, double oy, const std::vector<double>& sketch);
  void erase(uint32_t slot);
  // The floats of a slot's sketch (empty when it has none).
  std::span<const float> get(uint32_t slot) const {
    if (slot >= m_at.size() || m_at[slot] == kNone) return {};
    const uint32_t at = m_at[slot];
    return {m_floats.data() + at + 1, static_cast<size_t>(m_floats[at])};
  }
  void clear();
  // Takes over other's sketches (of slots this one has none of).
  void absorb(const YqUiSketches& other);
  size_t memoryBytes() const;

 private:
  static constexpr uint32_t kNone = UINT32_MAX;
  void compact();

  std::vector<uint32_t> m_at;   // slot -> position of its length in m_floats
  std::vector<float> m_floats;  // length, then the records
  size_t m_dead = 0;            // floats of replaced sketches
};
