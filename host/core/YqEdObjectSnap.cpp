// Object snaps: the candidates of each entity near the point, then the best.
#include "YqEdObjectSnap.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>
#include <vector>

#include "YqDb2dPolyline.h"
#include "YqDbArc.h"
#include "YqDbBlockReference.h"
#include "YqDbCircle.h"
#include "YqDbDatabase.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbMText.h"
#include "YqDbPolyline.h"
#include "YqDbText.h"
#include "YqEdEntityCollector.h"
#include "YqEdSelectionArea.h"
#include "YqEdSnapGeometry.h"
#include "YqEdResult.h"
#include "YqEdSysVar.h"
#include "YqGeBulge.h"
#include "YqResBuf.h"

namespace {

// One snap point found, with its kind and the entity it came from.
struct Candidate {
  YqEdSnapMode kind;
  YqGePoint3d point;
  YqDbObjectId entity;
};

// What one entity offers: its pieces (for midpoints, quadrants, nearest
// points and intersections) and its own points.
struct Shape {
  YqDbObjectId id;
  std::vector<YqEdSnapPiece> pieces;
  std::vector<YqGePoint3d> ends, centers, quadrants, insertions;
  const YqDbEllipse* ellipse = nullptr;  // nearest points sampled, open while the shape lives
};

// True for a normal straight up or down; only such curves get arc and circle pieces, since pieces
// are measured in the plan.
bool planNormal(const YqGeVector3d& n) { return n.isParallelTo(YqGeVector3d::kZAxis); }

// Angle of p around c in the XY plane, in radians.
double planAngle(const YqGePoint3d& c, const YqGePoint3d& p) { return std::atan2(p.y - c.y, p.x - c.x); }

// A bulged or straight segment between two world vertices of a polyline
// lying in a plan plane (its normal up or down: down mirrors the bulge).
void addSegment(Shape& s, const YqGePoint3d& a, const YqGePoint3d& b, double bulge, bool up) {
  YqGeBulge::Arc arc;
  // A zero bulge, or one that toArc cannot turn into an arc, gives a straight piece. An arc's
  // center takes a's z and is also offered as a center snap.
  if (bulge == 0 || !YqGeBulge::toArc(YqGePoint2d(a.x, a.y), YqGePoint2d(b.x, b.y), up ? bulge : -bulge, arc)) {
    s.pieces.push_back(YqEdSnapPiece::segment(a, b));
    return;
  }
  const YqGePoint3d c(arc.center.x, arc.center.y, a.z);
  s.pieces.push_back(YqEdSnapPiece::arc(c, arc.radius, planAngle(c, a), arc.sweep));
  s.centers.push_back(c);
}

// Every vertex is an endpoint. Outside the plan, bulges and the closing segment are ignored. A
// closed plan polyline of 4 vertices gives 4 segments, the last from v[3] to v[0]. bulges must
// have an entry for each segment.
template <class Poly>
void addPolyline(Shape& s, const Poly& pl, unsigned n, const std::vector<double>& bulges) {
  const bool up = pl.normal().z >= 0;
  std::vector<YqGePoint3d> v(n);
  for (unsigned i = 0; i < n; ++i) pl.getPointAt(i, v[i]);
  s.ends = v;
  if (!planNormal(pl.normal())) {
    for (unsigned i = 0; i + 1 < n; ++i) s.pieces.push_back(YqEdSnapPiece::segment(v[i], v[i + 1]));
    return;
  }
  const unsigned segments = pl.isClosed() ? n : (n ? n - 1 : 0);
  for (unsigned i = 0; i < segments && n > 1; ++i) addSegment(s, v[i], v[(i + 1) % n], bulges[i], up);
}

// Center and ends are always offered; the piece and its quadrants only in the plan, with the sweep
// negated for a downward normal so it runs the same way in world coordinates.
void addArc(Shape& s, const YqGePoint3d& c, double r, const YqGePoint3d& a, const YqGePoint3d& b,
            double total, const YqGeVector3d& normal) {
  s.centers.push_back(c);
  s.ends = {a, b};
  if (!planNormal(normal)) return;
  const YqEdSnapPiece piece = YqEdSnapPiece::arc(c, r, planAngle(c, a), normal.z > 0 ? total : -total);
  s.pieces.push_back(piece);
  for (const YqGePoint3d& q : piece.quadrants()) s.quadrants.push_back(q);
}

// Reads what snaps use of ent into s; false for kinds that offer nothing.
bool shapeOf(const YqDbEntity* ent, Shape& s) {
  // Kinds not tested here return false and are left out. An ellipse gets no pieces; its nearest
  // point is computed from the entity itself.
  if (auto* line = YqDbLine::cast(ent)) {
    s.pieces.push_back(YqEdSnapPiece::segment(line->startPoint(), line->endPoint()));
    s.ends = {line->startPoint(), line->endPoint()};
  } else if (auto* arc = YqDbArc::cast(ent)) {
    addArc(s, arc->center(), arc->radius(), arc->startPoint(), arc->endPoint(), arc->totalAngle(), arc->normal());
  } else if (auto* circle = YqDbCircle::cast(ent)) {
    s.centers.push_back(circle->center());
    if (planNormal(circle->normal())) {
      s.pieces.push_back(YqEdSnapPiece::circle(circle->center(), circle->radius()));
      s.quadrants = s.pieces.back().quadrants();
    }
  } else if (auto* pl = YqDbPolyline::cast(ent)) {
    std::vector<double> bulges(pl->numVerts());
    for (unsigned i = 0; i < pl->numVerts(); ++i) pl->getBulgeAt(i, bulges[i]);
    addPolyline(s, *pl, pl->numVerts(), bulges);
  } else if (auto* old = YqDb2dPolyline::cast(ent)) {
    std::vector<double> bulges;
    for (const YqDb2dPolyline::Vertex& v : old->vertices()) bulges.push_back(v.bulge);
    addPolyline(s, *old, old->numVerts(), bulges);
  } else if (auto* el = YqDbEllipse::cast(ent)) {
    s.centers.push_back(el->center());
    if (!el->isClosed()) s.ends = {el->startPoint(), el->endPoint()};
    // The ends of its axes that lie on the arc: parameters 0, pi/2, pi, 3pi/2.
    const double sweep = el->sweep();
    for (int i = 0; i < 4; ++i) {
      const double t = i * std::numbers::pi / 2;
      // from is t's parameter distance past the start, in [0, 2pi). With startParam pi/4 and sweep
      // pi, t = pi/2 gives pi/4 and is kept, while t = 0 gives 7pi/4 and is dropped.
      const double from = std::fmod(t - el->startParam() + 4 * std::numbers::pi, 2 * std::numbers::pi);
      if (el->isClosed() || from <= sweep + 1e-9) s.quadrants.push_back(el->pointAtParam(t));
    }
    s.ellipse = el;
  } else if (auto* text = YqDbText::cast(ent)) {
    s.insertions.push_back(text->position());
  } else if (auto* mtext = YqDbMText::cast(ent)) {
    s.insertions.push_back(mtext->location());
  } else if (auto* ref = YqDbBlockReference::cast(ent)) {
    s.insertions.push_back(ref->position());
  } else {
    return false;
  }
  return true;
}

// The ellipse's point nearest p in the plan: sampled, then Newton's method
// on (P(t) - p) . P'(t) = 0, kept inside the arc.
YqGePoint3d nearestOnEllipse(const YqDbEllipse& el, const YqGePoint3d& p) {
  // 128 samples along the arc pick a starting parameter. Newton's method then drives f, the plan
  // dot product of the offset and the tangent, to zero; df is its derivative.
  const int kSamples = 128;
  const double sweep = el.sweep(), t0 = el.startParam();
  double best = t0, bestD = yqedPlanDistance(el.pointAtParam(best), p);
  for (int i = 1; i <= kSamples; ++i) {
    const double t = t0 + sweep * i / kSamples;
    const double d = yqedPlanDistance(el.pointAtParam(t), p);
    if (d < bestD) best = t, bestD = d;
  }
  const YqGeVector3d a = el.majorAxis(), b = el.minorAxis();
  const YqGeVector3d q = el.center() - p;
  for (int i = 0; i < 20; ++i) {
    const double c = std::cos(best), s = std::sin(best);
    const YqGeVector3d at = q + a * c + b * s, d1 = b * c - a * s, d2 = -(a * c) - b * s;
    const double f = at.x * d1.x + at.y * d1.y;
    const double df = d1.x * d1.x + d1.y * d1.y + at.x * d2.x + at.y * d2.y;
    if (!(df > 0)) break;  // not near a minimum: keep the sample
    // An open arc's parameter is clamped to [t0, t0 + sweep] so the point stays on the arc.
    const double next = el.isClosed() ? best - f / df : std::clamp(best - f / df, t0, t0 + sweep);
    if (next == best) break;
    best = next;
  }
  return el.pointAtParam(best);
}

// Only kinds whose bit is set in modes are offered.
void offer(std::vector<Candidate>& out, int modes, YqEdSnapMode kind, const YqGePoint3d& p, YqDbObjectId id) {
  if (modes & kind) out.push_back({kind, p, id});
}

// Circles offer no midpoint; every piece offers its point nearest at.
void candidatesOf(const Shape& s, int modes, const YqGePoint3d& at, std::vector<Candidate>& out) {
  for (const YqGePoint3d& p : s.ends) offer(out, modes, kSnapEndpoint, p, s.id);
  for (const YqGePoint3d& p : s.centers) offer(out, modes, kSnapCenter, p, s.id);
  for (const YqGePoint3d& p : s.quadrants) offer(out, modes, kSnapQuadrant, p, s.id);
  for (const YqGePoint3d& p : s.insertions) offer(out, modes, kSnapInsertion, p, s.id);
  for (const YqEdSnapPiece& piece : s.pieces) {
    if (piece.kind != YqEdSnapPiece::kCircle) offer(out, modes, kSnapMidpoint, piece.midpoint(), s.id);
    offer(out, modes, kSnapNearest, piece.nearest(at), s.id);
  }
  if (s.ellipse) offer(out, modes, kSnapNearest, nearestOnEllipse(*s.ellipse, at), s.id);
}

}  // namespace

// Snaps are off, or no result comes back, when kSnapsOff is set or the aperture is not positive
// (NaN included). Entities in a square of half-width aperture are read into shapes, and each
// shape's candidates plus the pairwise intersections are ranked.
std::optional<YqEdSnap> yqedObjectSnap(YqDbDatabase& db, YqDbObjectId spaceId, const YqGePoint3d& world,
                                       double aperture, int modes) {
  if ((modes & kSnapsOff) || !(aperture > 0)) return std::nullopt;
  const YqGeVector3d r(aperture, aperture, 0);
  const YqEdSelectionArea box = YqEdSelectionArea::window(world - r, world + r);
  std::vector<YqDbObjectId> ids = YqEdEntityCollector::collectInArea(db, spaceId, box, false, nullptr);
  // Open for read while their shapes are looked at (ellipses are read late).
  std::deque<YqDbObjectPointer<YqDbEntity>> open;  // pointers stay where they are
  std::vector<Shape> shapes;
  for (YqDbObjectId id : ids) {
    open.emplace_back(id, YqDb::kForRead);
    if (!open.back()) continue;
    Shape s;
    s.id = id;
    if (shapeOf(open.back().get(), s)) shapes.push_back(std::move(s));
  }
  std::vector<Candidate> all;
  for (const Shape& s : shapes) candidatesOf(s, modes, world, all);
  if (modes & kSnapIntersection) {
    // Every pair of pieces is tried once: shapes i <= j, and a < b within one shape. Each crossing
    // is attributed to shape i.
    for (size_t i = 0; i < shapes.size(); ++i)
      for (size_t j = i; j < shapes.size(); ++j)
        for (size_t a = 0; a < shapes[i].pieces.size(); ++a)
          for (size_t b = (i == j ? a + 1 : 0); b < shapes[j].pieces.size(); ++b) {
            // Neighbouring pieces of one polyline meet at their shared vertex: an end, not a crossing.
            for (const YqGePoint3d& p : yqedSnapIntersections(shapes[i].pieces[a], shapes[j].pieces[b]))
              if (i != j || !(p.isEqualTo(shapes[i].pieces[a].start()) || p.isEqualTo(shapes[i].pieces[a].end())))
                all.push_back({kSnapIntersection, p, shapes[i].id});
          }
  }
  // Any non-nearest kind beats a nearest one whatever the distances, and within the same class the
  // closer wins, with ties keeping the first. With aperture 1, an endpoint at 0.9 beats a nearest
  // point at 0.1. Points farther than aperture, such as those in the box's corners, are ignored.
  std::optional<YqEdSnap> best;
  double bestD = 0;
  for (const Candidate& c : all) {
    const double d = yqedPlanDistance(c.point, world);
    if (d > aperture) continue;
    const bool better = !best || (best->kind == kSnapNearest && c.kind != kSnapNearest) ||
                        ((best->kind == kSnapNearest) == (c.kind == kSnapNearest) && d < bestD);
    if (better) best = YqEdSnap{c.kind, c.point, c.entity}, bestD = d;
  }
  return best;
}

// Collects endpoints, midpoints of non-circle pieces, centers, quadrants and insertion points in
// that order, then drops repeats by isEqualTo, keeping the first.
std::vector<YqGePoint3d> yqedGripPoints(YqDbObjectId entity) {
  YqDbObjectPointer<YqDbEntity> ent(entity, YqDb::kForRead);
  Shape s;
  if (!ent || !shapeOf(ent.get(), s)) return {};
  std::vector<YqGePoint3d> all = s.ends;
  for (const YqEdSnapPiece& piece : s.pieces)
    if (piece.kind != YqEdSnapPiece::kCircle) all.push_back(piece.midpoint());
  for (const auto* list : {&s.centers, &s.quadrants, &s.insertions}) all.insert(all.end(), list->begin(), list->end());
  std::vector<YqGePoint3d> out;
  for (const YqGePoint3d& p : all)
    if (std::none_of(out.begin(), out.end(), [&](const YqGePoint3d& q) { return q.isEqualTo(p); })) out.push_back(p);
  return out;
}

// 0 when OSMODE cannot be read.
int yqedOsmode() {
  YqResBuf rb;
  return yqedGetVar(u"OSMODE", &rb) == RTNORM ? int(rb.asInt()) : 0;
}

// Flips only the kSnapsOff bit and keeps the chosen modes. The value is read back, so the result
// is true when snaps are now on as stored.
bool yqedToggleObjectSnaps() {
  YqResBuf rb;
  rb.restype = YqRbShort;
  rb.value = int64_t{yqedOsmode() ^ kSnapsOff};
  yqedSetVar(u"OSMODE", &rb);
  return !(yqedOsmode() & kSnapsOff);
}
