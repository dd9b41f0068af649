/*
 * Computes by brute force which sets of drawing entities are turned copies of a sample figure,
 * giving a reference answer to compare a search against. Search takes the drawing's shapes keyed
 * by id and splits them into sorted samples and sorted candidates. It records the samples as the
 * first set, then runs one of two searches. The general one derives a motion from a key shape onto
 * each candidate and places every sample's image. The other, for all-circle figures with at least
 * two distinct centres, derives the motion from pairs of candidate circles. Each recorded set
 * marks its ids used and its shapes counted, and later placements consult both.
 */
#include "FigureOracle.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Absolute tolerance for every coordinate, radius and ratio compared; polyline bulges use their
// own 1e-9.
constexpr double kTol = 1e-6;

bool near(double a, double b) { return std::fabs(a - b) < kTol; }
bool near(P2 a, P2 b) { return near(a.x, b.x) && near(a.y, b.y); }
double length(P2 v) { return std::hypot(v.x, v.y); }
P2 minus(P2 a, P2 b) { return {a.x - b.x, a.y - b.y}; }
double direction(P2 v) { return std::atan2(v.y, v.x); }
P2 onArc(const shape::Arc& a, double t) {
  return {a.c.x + a.r * std::cos(t), a.c.y + a.r * std::sin(t)};
}

// The point at parameter t: centre + major cos t + minor sin t, the minor
// axis a quarter turn counter-clockwise from the major one.
P2 onEllipse(const shape::Ellipse& e, double t) {
  const P2 minor{-e.major.y * e.ratio, e.major.x * e.ratio};
  return {e.c.x + e.major.x * std::cos(t) + minor.x * std::sin(t),
          e.c.y + e.major.y * std::cos(t) + minor.y * std::sin(t)};
}

// Line, arc, ellipse, polyline, circle: the order in which the key is chosen.
int keyRank(const Shape& s) {
  // The key is the sample with the lowest rank. Circles rank last, so a circle becomes the key
  // only when every sample is a circle.
  static const int rank[] = {0, 1, 4, 2, 3};  // by variant index
  return rank[s.index()];
}

bool coincide(const Shape& x, const Shape& y) {
  if (x.index() != y.index()) return false;
  if (const auto* a = std::get_if<shape::Line>(&x)) {
    const auto& b = std::get<shape::Line>(y);
    // Start must meet start, so a line drawn the other way round does not coincide.
    return near(a->a, b.a) && near(a->b, b.b);
  }
  if (const auto* a = std::get_if<shape::Arc>(&x)) {
    const auto& b = std::get<shape::Arc>(y);
    // Arcs compare their end points rather than their angles, so start angles of -pi and pi give
    // the same point.
    return near(a->c, b.c) && near(a->r, b.r) && near(onArc(*a, a->a0), onArc(b, b.a0)) &&
           near(onArc(*a, a->a1), onArc(b, b.a1));
  }
  if (const auto* a = std::get_if<shape::Circle>(&x)) {
    const auto& b = std::get<shape::Circle>(y);
    return near(a->c, b.c) && near(a->r, b.r);
  }
  if (const auto* a = std::get_if<shape::Ellipse>(&x)) {
    const auto& b = std::get<shape::Ellipse>(y);
    // A span within 1e-12 of a full turn counts as a whole ellipse, whose end points are then
    // ignored; a whole ellipse never coincides with a partial one.
    const bool fullA = a->p1 - a->p0 >= 2.0 * kPi - 1e-12, fullB = b.p1 - b.p0 >= 2.0 * kPi - 1e-12;
    return near(a->c, b.c) && near(a->major, b.major) && near(a->ratio, b.ratio) && fullA == fullB &&
           (fullA || (near(onEllipse(*a, a->p0), onEllipse(b, b.p0)) &&
                      near(onEllipse(*a, a->p1), onEllipse(b, b.p1))));
  }
  const auto& a = std::get<shape::Poly>(x);
  const auto& b = std::get<shape::Poly>(y);
  if (a.v.size() != b.v.size() || a.closed != b.closed) return false;
  for (size_t i = 0; i < a.v.size(); ++i)
    if (!near(a.v[i].p, b.v[i].p) || std::fabs(a.v[i].bulge - b.v[i].bulge) > 1e-9) return false;
  return true;
}

struct Motion {
  double angle = 0.0;
  P2 from, to;  // from goes to to
  // moved turns about from and then shifts by to - from, so from lands on to. With angle pi/2,
  // from (0, 0) and to (100, 0), the point (1, 0) goes to (100, 1).
  Shape apply(const Shape& s) const { return moved(s, angle, from, minus(to, from)); }
};

// The motion that carries key onto e if e is a turned copy of it.
bool motionOnto(const Shape& key, const Shape& e, Motion& m) {
  if (key.index() != e.index()) return false;
  if (const auto* k = std::get_if<shape::Line>(&key)) {
    const auto& c = std::get<shape::Line>(e);
    // The angle is the change from the key's start-to-end direction to the candidate's. For key
    // (0, 0)-(10, 0) and candidate (5, 5)-(5, 15) it is pi/2, with (0, 0) sent to (5, 5).
    m = {direction(minus(c.b, c.a)) - direction(minus(k->b, k->a)), k->a, c.a};
  } else if (const auto* k = std::get_if<shape::Arc>(&key)) {
    const auto& c = std::get<shape::Arc>(e);
    m = {c.a0 - k->a0, k->c, c.c};
  } else if (const auto* k = std::get_if<shape::Circle>(&key)) {
    // A circle has no direction, so only its centre is carried and the angle stays 0.
    m = {0.0, k->c, std::get<shape::Circle>(e).c};
  } else if (const auto* k = std::get_if<shape::Ellipse>(&key)) {
    const auto& c = std::get<shape::Ellipse>(e);
    m = {direction(c.major) - direction(k->major), k->c, c.c};
  } else {
    const auto& kp = std::get<shape::Poly>(key);
    const auto& c = std::get<shape::Poly>(e);
    if (kp.v.size() < 2 || c.v.size() < 2) return false;
    m = {direction(minus(c.v[1].p, c.v[0].p)) - direction(minus(kp.v[1].p, kp.v[0].p)), kp.v[0].p,
         c.v[0].p};
  }
  // The derived motion only proposes a placement; the key's image must still coincide with e.
  return coincide(m.apply(key), e);
}

class Search {
 public:
  Search(const std::vector<OracleEntity>& drawing, const std::vector<YqDbObjectId>& samples,
         bool excludeCounted)
      : m_exclude(excludeCounted) {
    for (const auto& e : drawing) m_shape[e.id] = e.shape;
    m_samples = sorted(samples);
    // Candidates are all entities that are not samples, in id order, which fixes the order in
    // which take tries them.
    for (const auto& e : drawing)
      if (!std::binary_search(m_samples.begin(), m_samples.end(), e.id))
        m_candidates.push_back(e.id);
    std::sort(m_candidates.begin(), m_candidates.end());
  }

  std::vector<std::vector<YqDbObjectId>> run() {
    // The samples always form the first set and their shapes enter m_counted, so with
    // ExcludeCounted a twin lying on the samples is never taken.
    record(m_samples);
    if (circleFigure())
      circleSearch();
    else
      search();
    return m_found;
  }

 private:
  bool circleFigure() const {
    for (YqDbObjectId s : m_samples)
      if (!std::holds_alternative<shape::Circle>(m_shape.at(s))) return false;
    const P2 c = std::get<shape::Circle>(m_shape.at(m_samples[0])).c;
    for (YqDbObjectId s : m_samples)
      if (!near(std::get<shape::Circle>(m_shape.at(s)).c, c)) return true;
    return false;
  }

  bool counted(const Shape& s) const {
    for (const Shape& c : m_counted)
      if (coincide(s, c)) return true;
    return false;
  }

  // The first free candidate on which the image lies.
  bool take(const Shape& image, const std::vector<YqDbObjectId>& matched, YqDbObjectId& out) const {
    for (YqDbObjectId c : m_candidates) {
      // Skips a candidate that an earlier set used or that this placement already took.
      if (m_used.count(c) || std::find(matched.begin(), matched.end(), c) != matched.end())
        continue;
      if (!coincide(image, m_shape.at(c))) continue;
      // With ExcludeCounted, a candidate lying on any counted shape is skipped even if its id is
      // unused.
      if (m_exclude && counted(m_shape.at(c))) continue;
      out = c;
      return true;
    }
    return false;
  }

  bool place(const Motion& m, std::vector<YqDbObjectId>& matched) const {
    for (YqDbObjectId s : m_samples) {
      YqDbObjectId c;
      // Stops at the first sample without an image; matched may then hold a partial set, which the
      // caller drops.
      if (!take(m.apply(m_shape.at(s)), matched, c)) return false;
      matched.push_back(c);
    }
    return true;
  }

  void record(const std::vector<YqDbObjectId>& ids) {
    for (YqDbObjectId id : ids) {
      m_used.insert(id);
      m_counted.push_back(m_shape.at(id));
    }
    m_found.push_back(sorted(ids));
  }

  void search() {
    YqDbObjectId key = m_samples[0];
    for (YqDbObjectId s : m_samples)
      if (keyRank(m_shape.at(s)) < keyRank(m_shape.at(key))) key = s;
    // Every candidate is tried as an anchor in id order. A found set is recorded at once, so later
    // anchors see its entities as used.
    for (YqDbObjectId anchor : m_candidates) {
      Motion m;
      if (!motionOnto(m_shape.at(key), m_shape.at(anchor), m)) continue;
      std::vector<YqDbObjectId> matched;
      if (place(m, matched)) record(matched);
    }
  }

  void circleSearch() {
    const auto circle = [&](YqDbObjectId id) { return std::get<shape::Circle>(m_shape.at(id)); };
    const shape::Circle c1 = circle(m_samples[0]);
    shape::Circle c2;
    for (YqDbObjectId s : m_samples)
      if (!near(circle(s).c, c1.c)) {
        c2 = circle(s);
        break;
      }
    // c2 is the first sample whose centre differs from c1's, and d is the distance the two circles
    // of a candidate pair must keep.
    const double d = length(minus(c2.c, c1.c));
    struct Pair {
      P2 a, b;
    };
    std::vector<Pair> pairs;
    // Pairs are ordered. For equal radii both (a, b) and (b, a) qualify, each with its own motion;
    // once one is recorded, the other fails in take because its circles are used.
    for (YqDbObjectId a : m_candidates) {
      if (!std::holds_alternative<shape::Circle>(m_shape.at(a)) || !near(circle(a).r, c1.r))
        continue;
      for (YqDbObjectId b : m_candidates) {
        if (b == a || !std::holds_alternative<shape::Circle>(m_shape.at(b))) continue;
        if (near(circle(b).r, c2.r) && near(length(minus(circle(b).c, circle(a).c)), d))
          pairs.push_back({circle(a).c, circle(b).c});
      }
    }
    // The key line runs from c1 to c2; each pair's line is a candidate for
    // it, used and counted like any entity.
    std::vector<bool> pairUsed(pairs.size(), false);
    std::vector<Pair> pairCounted;
    for (const Pair& p : pairs) {
      // Turns the c1-to-c2 direction onto a-to-b and carries c1's centre to a.
      const Motion m{direction(minus(p.b, p.a)) - direction(minus(c2.c, c1.c)), c1.c, p.a};
      std::vector<YqDbObjectId> matched;
      if (!place(m, matched)) continue;
      size_t line = pairs.size();
      // Picks the first unused pair with the same centres; with ExcludeCounted, a pair whose
      // centres were already counted is passed over.
      for (size_t q = 0; q < pairs.size() && line == pairs.size(); ++q) {
        if (pairUsed[q] || !near(pairs[q].a, p.a) || !near(pairs[q].b, p.b)) continue;
        const bool isCounted = std::any_of(
            pairCounted.begin(), pairCounted.end(),
            [&](const Pair& c) { return near(c.a, pairs[q].a) && near(c.b, pairs[q].b); });
        if (!(m_exclude && isCounted)) line = q;
      }
      // With no free pair line, this placement is not recorded, even though its circles fitted.
      if (line == pairs.size()) continue;
      pairUsed[line] = true;
      pairCounted.push_back(pairs[line]);
      record(matched);
    }
  }

  bool m_exclude;
  std::map<YqDbObjectId, Shape> m_shape;
  std::vector<YqDbObjectId> m_samples;
  std::vector<YqDbObjectId> m_candidates;
  std::set<YqDbObjectId> m_used;
  std::vector<Shape> m_counted;
  std::vector<std::vector<YqDbObjectId>> m_found;
};

}  // namespace

std::vector<std::vector<YqDbObjectId>> oracleOccurrences(const std::vector<OracleEntity>& drawing,
                                                         const std::vector<YqDbObjectId>& samples,
                                                         bool excludeCounted) {
  // Without samples there is no set to search for; returning here also keeps m_samples[0] from
  // being read.
  if (samples.empty()) return {};
  return Search(drawing, samples, excludeCounted).run();
}
