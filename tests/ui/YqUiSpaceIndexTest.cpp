// The view's spatial index against a search of every box: the same entities,
// in drawing order, after building and after edits.
#include <random>

#include "YqGePoint3d.h"

#include "YqUiSpaceIndex.h"

namespace {

// Stand-ins for the stubs of a database: the index only compares them.
struct FakeStub {
  alignas(8) char unused[8];
};
YqDbStub* asStub(FakeStub* s) { return reinterpret_cast<YqDbStub*>(s); }

struct World {
  std::vector<FakeStub> stubs;
  std::vector<YqUiBox> boxes;  // by stub
  std::vector<bool> drawn;
  std::vector<bool> byView;  // drawn by the view: found within a margin

  explicit World(size_t n) : stubs(n), boxes(n), drawn(n, true), byView(n, false) {}
  size_t of(YqDbObjectId id) const {
    return static_cast<size_t>(reinterpret_cast<const FakeStub*>(id.stub()) - stubs.data());
  }
  YqUiSpaceIndex::Probe probe() {
    return [this](YqDbObjectId id, YqUiSpaceIndex::Probed& p) {
      p.box = boxes[of(id)];
      p.rgb = static_cast<uint32_t>(of(id));
      p.viewDependent = byView[of(id)];
      return bool(drawn[of(id)]);
    };
  }
  std::vector<YqDbObjectId> ids() {
    std::vector<YqDbObjectId> out;
    for (FakeStub& s : stubs) out.emplace_back(asStub(&s));
    return out;
  }
};

YqUiBox randomBox(std::mt19937& rng) {
  std::uniform_real_distribution<double> at(-1000.0, 1000.0), size(0.0, 40.0);
  const double x = at(rng), y = at(rng);
  return {x, y, x + size(rng), y + size(rng)};
}

// Stub indices a brute-force search finds, in drawing order.
std::vector<size_t> bruteForce(const World& w, const std::vector<size_t>& order,
                               const YqUiBox& window, const std::vector<bool>& erased,
                               double viewMargin = 0.0) {
  const YqUiBox grown{window.x0 - viewMargin, window.y0 - viewMargin, window.x1 + viewMargin,
                      window.y1 + viewMargin};
  std::vector<size_t> out;
  for (size_t s : order)
    if (!erased[s] && w.boxes[s].valid() && w.boxes[s].intersects(w.byView[s] ? grown : window))
      out.push_back(s);
  return out;
}

std::vector<size_t> found(const YqUiSpaceIndex& index, const World& w, const YqUiBox& window,
                          double viewMargin = 0.0) {
  std::vector<uint32_t> hits;
  index.query(window, hits, viewMargin);
  std::vector<size_t> out;
  for (uint32_t i : hits) out.push_back(w.of(YqDbObjectId(index.entry(i).stub)));
  return out;
}

TEST(YqUiSpaceIndex, QueriesMatchASearchOfEveryBoxInDrawingOrder) {
  std::mt19937 rng(7);
  World w(20000);
  for (YqUiBox& b : w.boxes) b = randomBox(rng);
  w.boxes[5] = YqUiBox{};  // no extents: never found
  YqUiSpaceIndex index(w.probe());
  index.build(w.ids());
  std::vector<size_t> order(w.stubs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<bool> erased(w.stubs.size(), false);

  const YqUiBox windows[] = {{-10, -10, 10, 10},        {-1000, -1000, 1040, 1040},
                             {500, -900, 700, -850},     {2000, 2000, 3000, 3000},
                             {-5000, -5000, 5000, 5000}, {0, 0, 0, 0}};
  for (const YqUiBox& win : windows) EXPECT_EQ(found(index, w, win), bruteForce(w, order, win, erased));

  // Edits: moved, erased and appended entities; enough to rebuild the tree.
  for (int round = 0; round < 6000; ++round) {
    const size_t s = std::uniform_int_distribution<size_t>(0, w.stubs.size() - 1)(rng);
    w.boxes[s] = randomBox(rng);
    index.update(YqDbObjectId(asStub(&w.stubs[s])), false, nullptr);
  }
  for (size_t s = 100; s < 200; ++s) {
    erased[s] = true;
    index.update(YqDbObjectId(asStub(&w.stubs[s])), true, nullptr);
  }
  for (const YqUiBox& win : windows) EXPECT_EQ(found(index, w, win), bruteForce(w, order, win, erased));
  EXPECT_EQ(index.entry(7).rgb, 7u);
}

TEST(YqUiSpaceIndex, AnEditNamesTheBoxesItLeftAndCovers) {
  World w(3);
  w.boxes = {{0, 0, 1, 1}, {5, 5, 6, 6}, {9, 9, 10, 10}};
  YqUiSpaceIndex index(w.probe());
  index.build(w.ids());
  w.boxes[1] = {20, 20, 21, 22};
  std::vector<YqUiBox> dirty;
  index.update(YqDbObjectId(asStub(&w.stubs[1])), false, &dirty);
  ASSERT_EQ(dirty.size(), 2u);
  EXPECT_DOUBLE_EQ(dirty[0].x0, 5.0);
  EXPECT_DOUBLE_EQ(dirty[1].y1, 22.0);
  EXPECT_EQ(found(index, w, {4, 4, 7, 7}), std::vector<size_t>{});
  EXPECT_EQ(found(index, w, {0, 0, 30, 30}), (std::vector<size_t>{0, 1, 2}));
  EXPECT_DOUBLE_EQ(index.extents().x1, 21.0);
  EXPECT_LT(index.memoryBytes(), 3u * 200u + 4096u);
}

// Entities drawn by the view (a mark's pin about its anchor point) are found
// when their boxes come within the margin of the window, before and after
// edits that move them, erase them, or turn an entity into one.
TEST(YqUiSpaceIndex, EntitiesDrawnByTheViewAreFoundWithinTheMargin) {
  std::mt19937 rng(11);
  World w(3000);
  for (size_t s = 0; s < w.stubs.size(); ++s) {
    w.boxes[s] = randomBox(rng);
    if (s % 7 == 0) {
      w.byView[s] = true;
      w.boxes[s] = {w.boxes[s].x0, w.boxes[s].y0, w.boxes[s].x0, w.boxes[s].y0};  // a point
    }
  }
  YqUiSpaceIndex index(w.probe());
  index.build(w.ids());
  std::vector<size_t> order(w.stubs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<bool> erased(w.stubs.size(), false);
  const YqUiBox windows[] = {{-10, -10, 10, 10}, {500, -900, 700, -850}, {995, 995, 1200, 1200}};
  auto check = [&] {
    for (const YqUiBox& win : windows)
      for (double margin : {0.0, 30.0, 400.0}) {
        SCOPED_TRACE(margin);
        EXPECT_EQ(found(index, w, win, margin), bruteForce(w, order, win, erased, margin));
      }
  };
  check();
  EXPECT_GT(found(index, w, windows[0], 400.0).size(), found(index, w, windows[0]).size() + 10);

  std::vector<YqUiBox> dirty, viewDirty;
  for (size_t s : {0u, 3u, 14u}) {  // moved, turned into one, erased
    const YqGePoint3d p(s, -s, 0);
    w.boxes[s] = {p.x, p.y, p.x, p.y};
    w.byView[s] = true;
    erased[s] = s == 14;
    index.update(YqDbObjectId(asStub(&w.stubs[s])), erased[s], &dirty, &viewDirty);
  }
  check();
  // The old and new boxes of 0, the new one of 3, the old one of 14 are the
  // view's; the old one of 3 is not.
  EXPECT_EQ(viewDirty.size(), 4u);
  EXPECT_EQ(dirty.size(), 1u);
}

}  // namespace
