// The engine against the brute-force oracle on random drawings: copies at
// random turns among mirrored, scaled, incomplete, displaced and duplicated
// copies and loose entities of the same shapes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "FigureOracle.h"
#include "FigureTestSupport.h"

namespace {

// Every random choice in the test comes from this one seeded engine in call order, so a seed fixes
// the whole drawing, and adding, removing or reordering a call changes every drawing after it.
class Generator {
 public:
  explicit Generator(uint64_t seed) : m_rng(seed) {}

  double uni(double a, double b) { return std::uniform_real_distribution<double>(a, b)(m_rng); }
  // Returns 0 to n - 1, so n must be at least 1; pick(5) covers all five kinds of shapeOf.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
  bool chance(double p) { return uni(0, 1) < p; }
  P2 point(double r) { return {uni(-r, r), uni(-r, r)}; }
  std::mt19937_64& rng() { return m_rng; }

  // Kinds 0 to 3 give a line, arc, circle and ellipse, and any other value a polyline. Arc sweeps
  // stay between 0.3 and 5 radians, so arcs are never full circles, and half the ellipses are full
  // (0 to 2π).
  Shape shapeOf(int kind) {
    switch (kind) {
      case 0: {
        const P2 a = point(10);
        const double len = uni(3, 15), dir = uni(0, 2 * kPi);
        return shape::Line{a, {a.x + len * std::cos(dir), a.y + len * std::sin(dir)}};
      }
      case 1: {
        const double a0 = uni(0, 2 * kPi);
        return shape::Arc{point(10), uni(2, 8), a0, a0 + uni(0.3, 5.0)};
      }
      case 2:
        return shape::Circle{point(10), uni(0.5, 6)};
      case 3: {
        const double dir = uni(0, 2 * kPi), len = uni(3, 8);
        const bool full = chance(0.5);
        const double p0 = full ? 0.0 : uni(0, 3);
        return shape::Ellipse{point(10),
                              {len * std::cos(dir), len * std::sin(dir)},
                              uni(0.3, 0.9),
                              p0,
                              full ? 2 * kPi : p0 + uni(0.5, 3)};
      }
      default: {
        shape::Poly p;
        const int n = 2 + pick(4);
        // About 40% of vertices get a bulge in (-0.8, 0.8); a polyline is closed only when it has
        // more than two vertices.
        for (int i = 0; i < n; ++i) p.v.push_back({point(10), chance(0.4) ? uni(-0.8, 0.8) : 0.0});
        p.closed = n > 2 && chance(0.4);
        return p;
      }
    }
  }

  Figure figure() {
    Figure f;
    // The circle-only branch makes 2 or 3 circles, sharing one center in 15% of these figures.
    if (chance(0.2)) {  // circles only, with more than one center or concentric
      const int n = 2 + pick(2);
      const bool concentric = chance(0.15);
      const P2 c = point(10);
      for (int i = 0; i < n; ++i)
        f.push_back(shape::Circle{concentric ? c : point(10), uni(0.5, 5) + i * 0.01});
      return f;
    }
    const int n = 1 + pick(5);
    for (int i = 0; i < n; ++i) f.push_back(shapeOf(pick(5)));
    return f;
  }

 private:
  std::mt19937_64 m_rng;
};

// The sample flag marks the entities of the first copy, which become the search's samples.
struct Placed {
  Shape shape;
  bool sample = false;
};

// One random drawing: the samples and up to eight slots, each holding a copy
// or a near miss, plus loose entities.
std::vector<Placed> randomDrawing(Generator& g, const Figure& f) {
  std::vector<Placed> out;
  const auto put = [&](const Figure& fig, bool sample) {
    for (const Shape& s : fig) out.push_back({s, sample});
  };
  // Slots form a grid of four columns 200 apart; for example k = 5 gives (200, 200). With pick(9),
  // k runs up to 8.
  const auto slot = [&](int k) { return P2{200.0 * (k % 4), 200.0 * (k / 4)}; };
  put(moved(f, g.uni(0, 2 * kPi), {0, 0}, slot(0)), true);
  const int slots = g.pick(9);
  for (int k = 1; k <= slots; ++k) {
    const Figure copy = moved(f, g.uni(0, 2 * kPi), {0, 0}, slot(k));
    // Values 0 to 2 fall to the default plain copy. Cases 3 to 8 give a mirror, a scale (1.001 or
    // 1.5), a copy missing one shape, one shape shifted by (1e-3, -1e-3), a doubled copy, and a
    // copy plus one extra shape from it.
    switch (g.pick(9)) {
      case 3:
        put(mirrored(copy, slot(k)), false);
        break;
      case 4:
        put(scaled(copy, g.chance(0.5) ? 1.001 : 1.5, slot(k)), false);
        break;
      case 5: {
        Figure partial = copy;
        // A one-shape figure is kept whole, so this case then gives a plain copy.
        if (partial.size() > 1)
          partial.erase(partial.begin() + g.pick(static_cast<int>(partial.size())));
        put(partial, false);
        break;
      }
      case 6: {
        Figure displaced = copy;
        Shape& s = displaced[g.pick(static_cast<int>(displaced.size()))];
        s = moved(s, 0.0, {0, 0}, {1e-3, -1e-3});
        put(displaced, false);
        break;
      }
      case 7:
        put(copy, false);
        put(copy, false);
        break;
      case 8:
        put(copy, false);
        out.push_back({copy[g.pick(static_cast<int>(copy.size()))], false});
        break;
      default:
        put(copy, false);
    }
  }
  // 0 to 10 loose entities. 70% reuse a figure shape and the rest are new random shapes, placed
  // over x -100..800 and y -100..500, which spans the slot area.
  const int loose = g.pick(11);
  for (int i = 0; i < loose; ++i) {
    const Shape s = g.chance(0.7) ? f[g.pick(static_cast<int>(f.size()))] : g.shapeOf(g.pick(5));
    out.push_back(
        {moved(s, g.uni(0, 2 * kPi), {0, 0}, {g.uni(-100, 800), g.uni(-100, 500)}), false});
  }
  // Shuffling with the same engine keeps the samples out of first place in insertion order and
  // keeps the run reproducible.
  std::shuffle(out.begin(), out.end(), g.rng());
  return out;
}

TEST(EngineOracle, AgreesOnTwoHundredRandomDrawings) {
  int withCopies = 0, circleFigures = 0;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Generator g(seed * 7919);
    const Figure f = g.figure();
    const std::vector<Placed> placed = randomDrawing(g, f);
    // Drawn after the drawing, so the flag also depends on the seed.
    const bool excludeCounted = g.chance(0.5);

    TestDrawing d;
    std::vector<OracleEntity> entities;
    std::vector<YqDbObjectId> samples;
    for (const Placed& p : placed) {
      const YqDbObjectId id = d.add(p.shape);
      entities.push_back({id, p.shape});
      if (p.sample) samples.push_back(id);
    }
    FindEntMatchOptions options;
    options.ExcludeCounted = excludeCounted;
    const SearchOutcome r = runSearch(d.db, samples, options);
    ASSERT_TRUE(r.ran);
    const auto expected = oracleOccurrences(entities, samples, excludeCounted);
    const auto actual = entitySets(r.hits);
    // Ids in insertion order, which describeSets uses to name entities in the failure message.
    std::vector<YqDbObjectId> naming;
    for (const auto& e : entities) naming.push_back(e.id);
    ASSERT_EQ(actual, expected) << "engine " << describeSets(actual, naming) << "\noracle "
                                << describeSets(expected, naming);
    withCopies += expected.size() > 1 ? 1 : 0;
    // all_of gives 0 or 1; about 20% of the 200 figures come from the circle-only branch.
    circleFigures += std::all_of(f.begin(), f.end(), [](const Shape& s) {
      return std::holds_alternative<shape::Circle>(s);
    });
  }
  // The generator must keep producing both kinds of drawing.
  EXPECT_GT(withCopies, 100);
  EXPECT_GT(circleFigures, 20);
}

}  // namespace
