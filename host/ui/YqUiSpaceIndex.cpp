/*
 * Indexes a space's entities by box for window queries. build() probes every entity into an entry
 * in drawing order, on two threads for long lists, and packs the entries into a
 * sort-tile-recursive tree. update() probes an edited entity again and moves it to a loose list
 * that the tree's search skips; settle() packs that list into a second small tree, and a large
 * loose list triggers a full rebuild. query() combines the main tree, the loose tree, the unpacked
 * loose entries and the list of view-drawn entries, then returns the hits in entry order.
 * extents() is cached until the next edit, under a lock so two painting threads can both ask.
 */
#include "YqUiSpaceIndex.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {

// float bounds that contain the double ones.
float down(double v) {
  // Converting to float rounds to nearest, which may land inside the double; one step outward
  // keeps the float box around the double box.
  float f = static_cast<float>(v);
  return static_cast<double>(f) > v ? std::nextafter(f, -INFINITY) : f;
}
float up(double v) {
  float f = static_cast<float>(v);
  return static_cast<double>(f) < v ? std::nextafter(f, INFINITY) : f;
}

}  // namespace

void YqUiBox::add(const YqUiBox& o) {
  // An invalid box adds nothing, and an invalid box takes o as it is.
  if (!o.valid()) return;
  if (!valid()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0);
  y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1);
  y1 = std::max(y1, o.y1);
}

YqUiSpaceIndex::YqUiSpaceIndex(Probe probe) : m_probe(std::move(probe)) {}

bool YqUiSpaceIndex::setEntry(uint32_t slot, YqDbObjectId id, const Probe& probe,
                              YqUiSketches& sketches) {
  // Keeps only the kLoose bit from the old flags, so the erased, invisible, no-box and
  // view-dependent bits are all worked out afresh from this probe.
  Entry& e = m_entries[slot];
  Probed probed;
  const bool draws = probe(id, probed);
  const YqUiBox& box = probed.box;
  e.stub = id.stub();
  e.rgb = probed.rgb;
  e.shape = probed.shape;
  e.flags = static_cast<uint8_t>(e.flags & kLoose);
  sketches.erase(slot);
  if (!draws) e.flags |= kInvisible;
  if (probed.viewDependent) e.flags |= kViewDependent;
  if (!box.valid()) {
    e.flags |= kNoBox;
    // With x0 = 1 and x1 = 0 the box reads as invalid through boxOf().
    e.x0 = e.y0 = 1.0f;
    e.x1 = e.y1 = 0.0f;
    return false;
  }
  e.x0 = down(box.x0);
  e.y0 = down(box.y0);
  e.x1 = up(box.x1);
  e.y1 = up(box.y1);
  // The sketch is kept relative to the float corner, and only for an entity that draws. When the
  // store rejects it, the shape is cleared as well.
  if (probed.sketch && draws && !sketches.set(slot, e.x0, e.y0, *probed.sketch)) e.shape = 0;
  return true;
}

void YqUiSpaceIndex::build(const std::vector<YqDbObjectId>& entities, const Probe* second) {
  const size_t n = entities.size();
  m_entries.assign(n, Entry{});
  m_sketches.clear();
  m_slots.clear();
  m_slots.reserve(n);
  m_newSlots.clear();
  // The halves write disjoint entries; the second half's sketches are kept
  // apart and taken over after.
  const size_t mid = second && n >= kTwoThreadsFrom ? n / 2 : n;
  YqUiSketches secondSketches;
  std::thread other;
  if (mid < n) {
    other = std::thread([&] {
      // The entries were all allocated before the thread starts, and this thread writes only its
      // own entries and its own sketch store, so the two loops share no writes.
      for (size_t i = mid; i < n; ++i) setEntry(static_cast<uint32_t>(i), entities[i], *second, secondSketches);
    });
  }
  for (size_t i = 0; i < mid; ++i) setEntry(static_cast<uint32_t>(i), entities[i]);
  if (other.joinable()) other.join();
  // Merged only after the join, when the second store is complete.
  m_sketches.absorb(secondSketches);
  // Sorted by stub so update() can find a built entry by binary search.
  for (size_t i = 0; i < n; ++i) m_slots.emplace_back(entities[i].stub(), static_cast<uint32_t>(i));
  std::sort(m_slots.begin(), m_slots.end());
  buildTree();
}

void YqUiSpaceIndex::buildTree() {
  // A rebuild puts every loose entry back into the main tree, so their loose flags and both loose
  // lists are cleared.
  m_extentsKnown.store(false, std::memory_order_relaxed);
  for (uint32_t i : m_loose) m_entries[i].flags &= ~kLoose;
  m_loose.clear();
  m_looseTree = {};
  m_looseView.clear();
  m_looseIndexed = 0;
  m_looseFresh = true;
  m_tree.order.clear();
  m_viewDependent.clear();
  for (uint32_t i = 0; i < m_entries.size(); ++i) {
    if (m_entries[i].flags & (kNoBox | kErased)) continue;
    (m_entries[i].flags & kViewDependent ? m_viewDependent : m_tree.order).push_back(i);
  }
  // The rebuild threshold grows with the tree: 100000 entries give 6250, and any tree under 65536
  // entries gives 4096.
  m_rebuildAt = std::max<size_t>(4096, m_tree.order.size() / 16);
  pack(m_tree);
}

void YqUiSpaceIndex::pack(Packed& t) const {
  t.levels.clear();
  const size_t n = t.order.size();
  if (n == 0) return;
  // Sums rather than midpoints; halving would not change the order.
  auto cx = [this](uint32_t i) { return m_entries[i].x0 + m_entries[i].x1; };
  auto cy = [this](uint32_t i) { return m_entries[i].y0 + m_entries[i].y1; };
  // Sort-tile-recursive: slices by x, each slice by y, leaves of kFanout.
  std::sort(t.order.begin(), t.order.end(), [&](uint32_t a, uint32_t b) { return cx(a) < cx(b); });
  // For 1000 entries: 63 leaves, 8 slices, and 128 entries to a slice.
  const size_t leaves = (n + kFanout - 1) / kFanout;
  const size_t slices = static_cast<size_t>(std::ceil(std::sqrt(static_cast<double>(leaves))));
  const size_t perSlice = slices * kFanout;
  for (size_t s = 0; s < n; s += perSlice) {
    auto first = t.order.begin() + s, last = t.order.begin() + std::min(n, s + perSlice);
    std::sort(first, last, [&](uint32_t a, uint32_t b) { return cy(a) < cy(b); });
  }
  std::vector<Node> level(leaves);
  for (size_t l = 0; l < leaves; ++l) {
    Node box{INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (size_t k = l * kFanout; k < std::min(n, (l + 1) * kFanout); ++k) {
      const Entry& e = m_entries[t.order[k]];
      box = {std::min(box.x0, e.x0), std::min(box.y0, e.y0), std::max(box.x1, e.x1),
             std::max(box.y1, e.y1)};
    }
    level[l] = box;
  }
  t.levels.push_back(std::move(level));
  // Adds levels upward, each node the union of up to kFanout boxes below it, until a single root
  // is left.
  while (t.levels.back().size() > 1) {
    const std::vector<Node>& below = t.levels.back();
    std::vector<Node> above((below.size() + kFanout - 1) / kFanout);
    for (size_t p = 0; p < above.size(); ++p) {
      Node box{INFINITY, INFINITY, -INFINITY, -INFINITY};
      for (size_t k = p * kFanout; k < std::min(below.size(), (p + 1) * kFanout); ++k)
        box = {std::min(box.x0, below[k].x0), std::min(box.y0, below[k].y0),
               std::max(box.x1, below[k].x1), std::max(box.y1, below[k].y1)};
      above[p] = box;
    }
    t.levels.push_back(std::move(above));
  }
}

void YqUiSpaceIndex::settle() {
  // Nothing to do when the loose tree already holds every loose entry and none of them was edited
  // again.
  if (m_looseFresh && m_looseIndexed == m_loose.size()) return;
  m_looseTree.order.clear();
  m_looseView.clear();
  for (uint32_t i : m_loose) {
    if (m_entries[i].flags & (kNoBox | kErased)) continue;
    (m_entries[i].flags & kViewDependent ? m_looseView : m_looseTree.order).push_back(i);
  }
  pack(m_looseTree);
  m_looseIndexed = m_loose.size();
  m_looseFresh = true;
}

void YqUiSpaceIndex::update(YqDbObjectId entity, bool erased, std::vector<YqUiBox>* dirty,
                            std::vector<YqUiBox>* viewDirty) {
  m_extentsKnown.store(false, std::memory_order_relaxed);
  YqDbStub* stub = entity.stub();
  uint32_t slot = UINT32_MAX;
  // Built entries are found by binary search in m_slots, entries appended later through the map.
  auto it = std::lower_bound(m_slots.begin(), m_slots.end(), std::make_pair(stub, uint32_t{0}));
  if (it != m_slots.end() && it->first == stub) {
    slot = it->second;
  } else if (auto found = m_newSlots.find(stub); found != m_newSlots.end()) {
    slot = found->second;
  }
  if (slot == UINT32_MAX) {
    // Erasing an entity the index never had does nothing; a new one gets a slot at the end.
    if (erased) return;
    slot = static_cast<uint32_t>(m_entries.size());
    m_entries.push_back(Entry{});
    m_newSlots.emplace(stub, slot);
  }
  Entry& e = m_entries[slot];
  auto dirtied = [&] {
    // The target list follows the entry's flag at the time of the call, so the old box goes where
    // the entity was drawn before and the new box where it is drawn now.
    std::vector<YqUiBox>* to = viewDirty && (e.flags & kViewDependent) ? viewDirty : dirty;
    if (to) to->push_back(boxOf(e));
  };
  // Dirties the old box, unless the entry is fresh (null stub) or had no box.
  if (!(e.flags & (kNoBox | kErased)) && e.stub) dirtied();
  if (erased) {
    e.flags |= kErased;
    m_sketches.erase(slot);
  } else {
    e.flags &= ~kErased;
    if (setEntry(slot, entity)) dirtied();
  }
  if (!(e.flags & kLoose)) {
    e.flags |= kLoose;
    m_loose.push_back(slot);
  } else if (m_looseIndexed > 0) {
    m_looseFresh = false;  // its box in the loose tree is stale
  }
  if (m_loose.size() > m_rebuildAt) buildTree();
}

void YqUiSpaceIndex::query(const YqUiBox& window, std::vector<uint32_t>& out, double viewMargin,
                           Which which) const {
  out.clear();
  if (m_tree.levels.empty() && m_loose.empty() && m_viewDependent.empty()) return;
  auto meets = [&window](float x0, float y0, float x1, float y1) {
    return x0 <= window.x1 && window.x0 <= x1 && y0 <= window.y1 && window.y0 <= y1;
  };
  const YqUiBox grown{window.x0 - viewMargin, window.y0 - viewMargin, window.x1 + viewMargin,
                      window.y1 + viewMargin};
  const bool others = which != Which::kViewDependent, viewDrawn = which != Which::kNotViewDependent;
  auto entryMeets = [&](const Entry& e) {
    if (e.flags & kViewDependent) return viewDrawn && grown.intersects(boxOf(e));
    return others && meets(e.x0, e.y0, e.x1, e.y1);
  };
  const YqUiBox all = extents();
  const bool whole = window.x0 <= all.x0 && window.y0 <= all.y0 && window.x1 >= all.x1 &&
                     window.y1 >= all.y1;
  // A window covering all extents scans the entries in order, so the result needs neither a tree
  // search nor a sort.
  if (whole && others) {  // everything: no search and no sort
    for (uint32_t i = 0; i < m_entries.size(); ++i) {
      const uint8_t flags = m_entries[i].flags;
      if (!(flags & (kNoBox | kErased)) && (viewDrawn || !(flags & kViewDependent))) out.push_back(i);
    }
    return;
  }
  // The main tree's boxes of loose entries are stale, so they are skipped here and found through
  // the loose structures below.
  if (others) search(m_tree, window, kLoose | kErased, out);
  // The loose entries packed at settle(), unless edited since; the rest one
  // by one.
  const bool packed = m_looseFresh && m_looseIndexed > 0;
  if (packed && others) search(m_looseTree, window, kNoBox | kErased, out);
  // The loose entries added after the last settle(), or all of them when the loose tree is not
  // used, are checked one by one, with the margin for view-drawn ones.
  for (size_t k = packed ? m_looseIndexed : 0; k < m_loose.size(); ++k) {
    const Entry& e = m_entries[m_loose[k]];
    if (!(e.flags & (kNoBox | kErased)) && entryMeets(e)) out.push_back(m_loose[k]);
  }
  if (viewDrawn) {
    for (uint32_t i : m_viewDependent) {
      const Entry& e = m_entries[i];
      // Loose view-drawn entries are skipped here because the loose loops cover them.
      if (!(e.flags & (kLoose | kErased)) && entryMeets(e)) out.push_back(i);
    }
    if (packed) {
      for (uint32_t i : m_looseView) {
        const Entry& e = m_entries[i];
        if (!(e.flags & (kNoBox | kErased)) && entryMeets(e)) out.push_back(i);
      }
    }
  }
  // Into drawing order: many hits (a band of a zoomed-out picture) by
  // marking them and reading the marks in order, few by sorting.
  if (out.size() > m_entries.size() / 16) {
    std::vector<uint8_t> hit(m_entries.size(), 0);
    for (uint32_t i : out) hit[i] = 1;
    out.clear();
    for (uint32_t i = 0; i < hit.size(); ++i)
      if (hit[i]) out.push_back(i);
  } else {
    std::sort(out.begin(), out.end());
  }
}

void YqUiSpaceIndex::search(const Packed& t, const YqUiBox& window, uint8_t skip,
                            std::vector<uint32_t>& out) const {
  if (t.levels.empty()) return;
  auto meets = [&window](float x0, float y0, float x1, float y1) {
    return x0 <= window.x1 && window.x0 <= x1 && y0 <= window.y1 && window.y0 <= y1;
  };
  // Depth-first from the root: (level, node) pairs still to open.
  std::pair<int, uint32_t> stack[64 * kFanout];
  size_t depth = 0;
  const int top = static_cast<int>(t.levels.size()) - 1;
  // Starts from every node of the top level and opens the nodes depth first.
  for (uint32_t k = 0; k < t.levels[top].size(); ++k) stack[depth++] = {top, k};
  while (depth > 0) {
    auto [level, node] = stack[--depth];
    const Node& b = t.levels[level][node];
    if (!meets(b.x0, b.y0, b.x1, b.y1)) continue;
    // A node's children, or at the leaf level its entries in order, sit at node * kFanout onward.
    const size_t first = static_cast<size_t>(node) * kFanout;
    if (level == 0) {
      for (size_t k = first; k < std::min(t.order.size(), first + kFanout); ++k) {
        const Entry& e = m_entries[t.order[k]];
        if (!(e.flags & skip) && meets(e.x0, e.y0, e.x1, e.y1)) out.push_back(t.order[k]);
      }
    } else {
      for (size_t k = first; k < std::min(t.levels[level - 1].size(), first + kFanout); ++k)
        stack[depth++] = {level - 1, static_cast<uint32_t>(k)};
    }
  }
}

YqUiBox YqUiSpaceIndex::extents() const {
  // Checked twice: a lock-free read when the value is known, and again under the mutex so only one
  // thread recomputes it.
  if (m_extentsKnown.load(std::memory_order_acquire)) return m_extents;
  const std::lock_guard lock(m_extentsMutex);
  if (m_extentsKnown.load(std::memory_order_relaxed)) return m_extents;
  YqUiBox& box = m_extents;
  box = {};
  // The root box of the main tree, widened by the loose entries and the built view-drawn entries,
  // which stay out of the tree.
  if (!m_tree.levels.empty()) {
    const Node& r = m_tree.levels.back()[0];
    box = {r.x0, r.y0, r.x1, r.y1};
  }
  for (uint32_t i : m_loose)
    if (!(m_entries[i].flags & (kNoBox | kErased))) box.add(boxOf(m_entries[i]));
  for (uint32_t i : m_viewDependent)
    if (!(m_entries[i].flags & (kLoose | kErased))) box.add(boxOf(m_entries[i]));
  m_extentsKnown.store(true, std::memory_order_release);
  return box;
}

size_t YqUiSpaceIndex::memoryBytes() const {
  size_t bytes = m_entries.capacity() * sizeof(Entry) + m_slots.capacity() * sizeof(m_slots[0]) +
                 (m_loose.capacity() + m_viewDependent.capacity() + m_looseView.capacity()) * sizeof(uint32_t) +
                 m_newSlots.size() * (sizeof(void*) * 2 + sizeof(uint32_t) + 8);
  bytes += m_sketches.memoryBytes();
  for (const Packed* t : {&m_tree, &m_looseTree}) {
    bytes += t->order.capacity() * sizeof(uint32_t);
    for (const auto& level : t->levels) bytes += level.capacity() * sizeof(Node);
  }
  return bytes;
}
