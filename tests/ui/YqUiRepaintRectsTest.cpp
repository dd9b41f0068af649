// The rectangles one repaint paints for many changed ones: merged where they
// meet, no more than asked for, and the whole view when they cover much of
// it.
#include <gtest/gtest.h>

#include <QRect>
#include <algorithm>
#include <vector>

#include "YqUiRepaintRects.h"

namespace {

std::vector<QRect> sorted(std::vector<QRect> rects) {
  std::sort(rects.begin(), rects.end(), [](const QRect& a, const QRect& b) {
    return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
  });
  return rects;
}

TEST(YqUiRepaintRects, MergesWhatMeetsAndKeepsFewRectangles) {
  const QRect view(0, 0, 800, 600);
  std::vector<QRect> nine, eight;
  for (int i = 0; i < 9; ++i) nine.emplace_back(10 + 30 * i, 10 + 20 * i, 5, 5);
  eight.assign(nine.begin(), nine.begin() + 8);
  // More than are merged wherever they meet: a row of separate squares, then
  // one overlapping the last (merged with it) and one the first (kept apart).
  std::vector<QRect> many, manyOut;
  for (size_t i = 0; i <= yqui::kMergeAllUpTo; ++i) many.emplace_back(static_cast<int>(10 * i), 100, 5, 5);
  manyOut = many;
  const int last = static_cast<int>(10 * yqui::kMergeAllUpTo);
  many.emplace_back(last + 3, 101, 5, 5);
  manyOut.back() = QRect(last, 100, 8, 6);
  many.emplace_back(2, 102, 5, 5);
  manyOut.emplace_back(2, 102, 5, 5);
  struct Case {
    const char* what;
    std::vector<QRect> given, expected;
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"outside the view: dropped", {QRect(900, 0, 10, 10)}, {}},
      {"clipped to the view", {QRect(-5, -5, 20, 20)}, {QRect(0, 0, 15, 15)}},
      {"apart: both kept", {QRect(10, 10, 20, 20), QRect(500, 400, 20, 20)},
       {QRect(10, 10, 20, 20), QRect(500, 400, 20, 20)}},
      {"overlapping: their bounding rectangle", {QRect(10, 10, 20, 20), QRect(25, 25, 20, 20)},
       {QRect(10, 10, 35, 35)}},
      {"touching: merged", {QRect(10, 10, 10, 10), QRect(20, 10, 10, 10)}, {QRect(10, 10, 20, 10)}},
      // The third meets the second only; grown by it, it meets the first.
      {"grown by a merge, meets another",
       {QRect(20, 90, 10, 10), QRect(0, 0, 10, 100), QRect(5, 0, 15, 10)}, {QRect(0, 0, 30, 100)}},
      {"as many as asked for at most: kept", eight, eight},
      {"more: their bounding rectangle", nine, {QRect(10, 10, 245, 165)}},
      {"many: merged with the one before only", many, manyOut},
      {"more than half the view: the view", {QRect(0, 0, 600, 450)}, {view}},
      {"half the view: kept", {QRect(0, 0, 400, 600)}, {QRect(0, 0, 400, 600)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t asked = c.given.size() > yqui::kMergeAllUpTo ? c.given.size() : eight.size();
    EXPECT_EQ(sorted(yqui::repaintRects(c.given, view, asked)), sorted(c.expected));
  }
}

// Whatever is given, the answer covers every given pixel in the view, no
// more rectangles than asked for; few given, disjoint ones.
TEST(YqUiRepaintRects, CoverEveryChangedPixelWithDisjointRectangles) {
  const QRect view(0, 0, 300, 200);
  std::vector<QRect> given;
  unsigned seed = 7;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<unsigned>(n));
  };
  for (int round = 0; round < 200; ++round) {
    given.clear();
    const int count = 1 + next(round % 2 ? 12 : 150);
    for (int i = 0; i < count; ++i) given.emplace_back(next(320) - 10, next(220) - 10, 1 + next(12), 1 + next(12));
    const size_t asked = 1 + static_cast<size_t>(next(100));
    const std::vector<QRect> out = yqui::repaintRects(given, view, asked);
    ASSERT_LE(out.size(), asked);
    for (const QRect& g : given)
      for (int y = g.top(); y <= g.bottom(); ++y)
        for (int x = g.left(); x <= g.right(); ++x) {
          if (!view.contains(x, y)) continue;
          ASSERT_TRUE(std::any_of(out.begin(), out.end(), [&](const QRect& r) { return r.contains(x, y); }))
              << "round " << round << " pixel " << x << "," << y;
        }
    for (size_t i = 0; i < out.size(); ++i) {
      ASSERT_TRUE(view.contains(out[i]));
      if (given.size() > yqui::kMergeAllUpTo) continue;
      for (size_t j = i + 1; j < out.size(); ++j) ASSERT_FALSE(out[i].intersects(out[j])) << "round " << round;
    }
  }
}

}  // namespace
