/*
 * Keeps each slot's sketch as floats in one shared vector: a length word, then the records with
 * their coordinates made relative to the slot's origin, and m_at points from the slot to that
 * length word. Replacing or erasing a sketch leaves its floats in place and counts them as dead;
 * compact() rewrites the vector once enough of it is dead. absorb() appends another store's
 * sketches, whose floats are already relative, so build's second thread can fill a store of its
 * own and hand it over.
 */
#include "YqUiSketches.h"

// Erasing first means a rejected sketch leaves the slot with none, and the old floats are counted
// dead.
bool YqUiSketches::set(uint32_t slot, double ox, double oy, const std::vector<double>& sketch) {
  erase(slot);
  if (sketch.empty() || sketch.size() > kMaxDoubles) return false;
  if (m_at.size() <= slot) m_at.resize(slot + 1, kNone);
  const size_t at = m_floats.size();
  // A placeholder for the length, written once the records are known.
  m_floats.push_back(0.0f);
  for (size_t i = 0; i < sketch.size();) {
    const int kind = static_cast<int>(sketch[i]);
    m_floats.push_back(static_cast<float>(kind));
    if (kind == kArc) {
      // Arc: only the centre is shifted by the origin; radius, start and sweep are copied
      // unchanged.
      m_floats.push_back(static_cast<float>(sketch[i + 1] - ox));
      m_floats.push_back(static_cast<float>(sketch[i + 2] - oy));
      for (size_t k = 3; k <= 5; ++k) m_floats.push_back(static_cast<float>(sketch[i + k]));
      i += 6;
      continue;
    }
    if (kind == kTextHeight) {
      m_floats.push_back(static_cast<float>(sketch[i + 1]));
      i += 2;
      continue;
    }
    if (kind == kBar) {
      m_floats.push_back(static_cast<float>(sketch[i + 1]));
      for (size_t k = 0; k < 2; ++k) {
        m_floats.push_back(static_cast<float>(sketch[i + 2 + 2 * k] - ox));
        m_floats.push_back(static_cast<float>(sketch[i + 3 + 2 * k] - oy));
      }
      i += 6;
      continue;
    }
    // Polyline or closed: a count n, then n points, so n = 3 takes 2 + 6 = 8 doubles.
    const size_t n = static_cast<size_t>(sketch[i + 1]);
    m_floats.push_back(static_cast<float>(n));
    for (size_t k = 0; k < n; ++k) {
      m_floats.push_back(static_cast<float>(sketch[i + 2 + 2 * k] - ox));
      m_floats.push_back(static_cast<float>(sketch[i + 3 + 2 * k] - oy));
    }
    i += 2 + 2 * n;
  }
  // The length counts the floats after the length word: one arc alone is its kind and five values,
  // 6.
  m_floats[at] = static_cast<float>(m_floats.size() - at - 1);
  m_at[slot] = static_cast<uint32_t>(at);
  return true;
}

void YqUiSketches::erase(uint32_t slot) {
  if (slot >= m_at.size() || m_at[slot] == kNone) return;
  m_dead += 1 + static_cast<size_t>(m_floats[m_at[slot]]);
  m_at[slot] = kNone;
  // Compacts only when more than 4096 floats are dead and they are over half the vector: 6000 dead
  // of 10000 compacts, 3000 of 10000 does not.
  if (m_dead > 4096 && m_dead > m_floats.size() / 2) compact();
}

void YqUiSketches::compact() {
  std::vector<float> live;
  live.reserve(m_floats.size() - m_dead);
  // Live sketches are copied in slot order, and each slot's position is rewritten to its new
  // place.
  for (uint32_t& at : m_at) {
    if (at == kNone) continue;
    const size_t len = 1 + static_cast<size_t>(m_floats[at]);
    const uint32_t to = static_cast<uint32_t>(live.size());
    live.insert(live.end(), m_floats.begin() + at, m_floats.begin() + at + len);
    at = to;
  }
  m_floats.swap(live);
  m_dead = 0;
}

void YqUiSketches::absorb(const YqUiSketches& other) {
  if (m_at.size() < other.m_at.size()) m_at.resize(other.m_at.size(), kNone);
  for (size_t slot = 0; slot < other.m_at.size(); ++slot) {
    const uint32_t at = other.m_at[slot];
    if (at == kNone) continue;
    // Drops any sketch this slot already had, so the other store's sketch replaces it.
    erase(static_cast<uint32_t>(slot));
    const size_t len = 1 + static_cast<size_t>(other.m_floats[at]);
    // The other store's position is rebased onto the end of this vector.
    m_at[slot] = static_cast<uint32_t>(m_floats.size());
    m_floats.insert(m_floats.end(), other.m_floats.begin() + at, other.m_floats.begin() + at + len);
  }
}

void YqUiSketches::clear() {
  m_at.clear();
  m_floats.clear();
  m_dead = 0;
}

size_t YqUiSketches::memoryBytes() const {
  // Counts capacity, not size: the memory held, including room not yet used.
  return m_at.capacity() * sizeof(uint32_t) + m_floats.capacity() * sizeof(float);
}
