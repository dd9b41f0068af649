#pragma once
// YqUiSpaceIndex: the entities of one space (model space or a layout's
// block) with their world extents, for the view. A packed R-tree (sort-tile-
// recursive, kFanout boxes a node) finds the entities of a window; the
// entities themselves stay in drawing order, and a query answers them in that
// order.
//
// Per entity (32 bytes): its box (floats, rounded outwards), its stub, the
// colour of its first primitive (what a dot of it is drawn in, level of
// detail) and, for a plain line or circle, which one its box describes;
// and the sketch the probe made of it, if any (YqUiSketches, relative to the
// box's lower left corner).
//
// Edits: update() gives an entity its new box (an appended entity a new slot
// at the end, an erased one none). Moved and new entities are kept in a
// list of their own until it passes kRebuildAt; then the tree is rebuilt.
// settle(), after a batch of edits, packs that list into a small tree of its
// own, so the many small windows of the repaint that follows do not each
// search it one by one; entries made loose since are. Invariant: an entry
// flagged kLoose is in m_loose and is skipped by the tree's search (its tree
// box is stale); the loose tree holds m_loose[0, m_looseIndexed) as they
// were at settle() while m_looseFresh (an entry of it edited again clears
// it).
//
// Drawables drawn by the view (kViewDependent: they draw in viewportDraw, at
// a size in pixels, so their world size changes with the zoom) are indexed
// by their extents, which stand for their anchor and must not depend on the
// view (a mark answers its anchor point). They stay out of the tree, in a
// short list of their own searched with a margin the caller gives in world
// units: what they paint reaches that far beyond their box.
//
// Threads: edits on the GUI thread only (build may probe on a second thread
// it joins); between edits, queries from two threads at once (the bands of
// a picture).
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "YqDbObjectId.h"
#include "YqUiSketches.h"

struct YqUiBox {
  double x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool valid() const { return x0 <= x1 && y0 <= y1; }
  bool intersects(const YqUiBox& o) const {
    return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  void add(const YqUiBox& o);
};

class YqUiSpaceIndex {
 public:
  enum Flags : uint8_t { kNoBox = 1, kInvisible = 2, kLoose = 4, kErased = 8, kViewDependent = 16 };
  struct Entry {
    float x0, y0, x1, y1;
    YqDbStub* stub;
    uint32_t rgb;   // 0xRRGGBB of the first primitive
    uint8_t flags;
    uint8_t shape;  // what the probe answered: a plain shape drawn from the box, or 0
  };
  // What the index asks of an entity: its world box, colour, plain shape
  // (0: none) and sketch (kept when not empty); false when it draws nothing
  // here (an invisible entity, a frozen layer).
  struct Probed {
    YqUiBox box;
    uint32_t rgb = 0xFFFFFF;
    uint8_t shape = 0;
    const std::vector<double>* sketch = nullptr;
    bool viewDependent = false;  // it drew in viewportDraw
  };
  using Probe = std::function<bool(YqDbObjectId, Probed&)>;

  static constexpr int kFanout = 16;

  static constexpr size_t kTwoThreadsFrom = 20000;

  explicit YqUiSpaceIndex(Probe probe);
  // Indexes the entities of a block table record, in order. With a second
  // probe, a long list's second half is probed by it on another thread at
  // the same time (the probe takes what it needs to read there, such as the
  // database's read lock).
  void build(const std::vector<YqDbObjectId>& entities, const Probe* second = nullptr);
  // A modified or appended entity (probed again), or an erased one. The boxes
  // it covered before and covers now are added to *dirty, or to *viewDirty
  // for an entity drawn by the view (when given).
  void update(YqDbObjectId entity, bool erased, std::vector<YqUiBox>* dirty,
              std::vector<YqUiBox>* viewDirty = nullptr);
  // After a batch of updates: the entities they made loose packed for search.
  void settle();

  // Which entries a query answers.
  enum class Which { kAll, kNotViewDependent, kViewDependent };
  // Entry indices of the entities whose boxes meet window, and of those
  // drawn by the view whose boxes meet window grown by viewMargin on every
  // side, in drawing order; of which only those `which` names.
  void query(const YqUiBox& window, std::vector<uint32_t>& out, double viewMargin = 0.0,
             Which which = Which::kAll) const;
  const Entry& entry(uint32_t i) const { return m_entries[i]; }
  // The sketch of entry i, relative to (entry.x0, entry.y0); empty if none.
  std::span<const float> sketch(uint32_t i) const { return m_sketches.get(i); }
  size_t size() const { return m_entries.size(); }
  // The union of the boxes (invalid when there is none).
  YqUiBox extents() const;
  // Bytes held (entries, tree, lookup).
  size_t memoryBytes() const;

 private:
  struct Node {
    float x0, y0, x1, y1;
  };
  // A packed tree: order holds entry indices leaf by leaf; levels[0] the
  // leaf boxes (kFanout entries each), levels[k] boxes of kFanout nodes
  // below.
  struct Packed {
    std::vector<uint32_t> order;
    std::vector<std::vector<Node>> levels;
  };
  void buildTree();
  // Packs t.order (entry indices) into its tree.
  void pack(Packed& t) const;
  // Appends the entries of t meeting window, but those flagged skip.
  void search(const Packed& t, const YqUiBox& window, uint8_t skip, std::vector<uint32_t>& out) const;
  bool setEntry(uint32_t slot, YqDbObjectId id) { return setEntry(slot, id, m_probe, m_sketches); }
  bool setEntry(uint32_t slot, YqDbObjectId id, const Probe& probe, YqUiSketches& sketches);
  static YqUiBox boxOf(const Entry& e) { return {e.x0, e.y0, e.x1, e.y1}; }

  Probe m_probe;
  std::vector<Entry> m_entries;
  YqUiSketches m_sketches;
  Packed m_tree;  // the entities not drawn by the view, at the last build
  std::vector<uint32_t> m_loose;
  Packed m_looseTree;  // the loose entities not drawn by the view, at settle()
  std::vector<uint32_t> m_looseView;  // the loose entities drawn by the view, at settle()
  size_t m_looseIndexed = 0;
  bool m_looseFresh = true;
  std::vector<uint32_t> m_viewDependent;  // built entries drawn by the view
  // Stub to entry: sorted for the built entries, a map for later ones.
  std::vector<std::pair<YqDbStub*, uint32_t>> m_slots;
  std::unordered_map<YqDbStub*, uint32_t> m_newSlots;
  size_t m_rebuildAt = 4096;
  // extents(), kept until an edit (a pass queries many small windows, the
  // bands of a picture at once).
  mutable YqUiBox m_extents;
  mutable std::atomic<bool> m_extentsKnown{false};
  mutable std::mutex m_extentsMutex;
};
