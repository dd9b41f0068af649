/*
 * Matches lightweight polylines. The shape test checks vertex count and closed flag, then a
 * per-segment chain built from ChainStep values. Rotation comes from the first segments'
 * directions and offset from vertex 0. Coincidence and duplicates are decided on full Record
 * snapshots: recordOf builds them and sameRecord compares them through Steps::matchPlacedByRecord.
 * Records are indexed by the start vertex of their first segment, so a record without segments has
 * no index point.
 */
#include "CFindEnt_Polyline.h"

#include "FindEntMatchOptions.h"
#include "FindEntMatcherSteps.h"
#include "YqDbPolyline.h"
#include "YqGeCircArc3d.h"

namespace {

using Steps = FindEntMatcherSteps<YqDbPolyline>;

bool pointOf(const CFindEnt_Polyline::Record& r, YqGePoint3d& p) {
  // Segments are empty for an open polyline with fewer than two vertices, or for one with no
  // vertices. Such a record gets no point.
  if (r.segments.empty()) return false;
  p = r.segments.front().startVertex;
  return true;
}

// For example, 4 vertices give 4 segments when closed (the last one joins back to vertex 0) and 3
// when open. The guard keeps an open polyline with 0 vertices at 0 instead of wrapping the
// unsigned value.
unsigned int segmentCount(const YqDbPolyline& p) {
  const unsigned int n = p.numVerts();
  if (p.isClosed()) return n;
  return n > 0 ? n - 1 : 0;
}

// One step of the chain test: the segment's type, its size numbers and its
// chord (start - end). Degenerate segments have no size and keep the chord
// of the previous step.
struct ChainStep {
  int type = 0;
  double length = 0.0;
  double radius = 0.0;
  // Stays false for a type that is neither line nor arc, or when its getter fails. sameChain then
  // carries the previous chord forward.
  bool hasChord = false;
  YqGeVector3d chord;
};

// Line length is the end-to-end distance. Arc length is measured along the arc, and only arcs set
// a radius. On a failed getter, every size stays 0.
ChainStep chainStep(const YqDbPolyline& p, unsigned int i) {
  ChainStep step;
  step.type = p.segType(i);
  if (step.type == YqDbPolyline::kLine) {
    YqGePoint3d s, e;
    if (p.getLineSegAt(i, s, e) == Yqx::eOk) {
      step.length = s.distanceTo(e);
      step.chord = s - e;
      step.hasChord = true;
    }
  } else if (step.type == YqDbPolyline::kArc) {
    YqGePoint3d center, s, e;
    double radius = 0.0, a0 = 0.0, a1 = 0.0;
    if (p.getArcSegAt(i, center, radius, a0, a1, s, e) == Yqx::eOk) {
      step.radius = radius;
      // This is the true arc length, not the chord. For example, a half circle of radius 2 gives
      // about 6.283.
      step.length = YqGeCircArc3d(center, p.normal(), radius, a0, a1).length();
      step.chord = s - e;
      step.hasChord = true;
    }
  }
  return step;
}

// The direction runs start to end, which is the opposite sign to ChainStep's chord. For an arc it
// is the chord direction, not the tangent. The vector is zero for a degenerate segment or a failed
// getter.
YqGeVector2d firstDirection(const YqDbPolyline& p) {
  const int type = p.segType(0);
  YqGePoint3d s, e;
  if (type == YqDbPolyline::kLine) {
    if (p.getLineSegAt(0, s, e) == Yqx::eOk) return (e - s).convert2d();
  } else if (type == YqDbPolyline::kArc) {
    YqGePoint3d center;
    double radius = 0.0, a0 = 0.0, a1 = 0.0;
    if (p.getArcSegAt(0, center, radius, a0, a1, s, e) == Yqx::eOk) return (e - s).convert2d();
  }
  return {};
}

}  // namespace

CFindEnt_Polyline::CFindEnt_Polyline(const FindEntMatchOptions& options)
    : m_options(options), m_lists(&pointOf) {}

CFindEnt_Polyline::Record CFindEnt_Polyline::recordOf(const YqDbPolyline& pline) {
  Record r;
  r.vertexCount = static_cast<int32_t>(pline.numVerts());
  r.closed = pline.isClosed() ? 1 : 0;
  const unsigned int n = segmentCount(pline);
  r.segments.resize(n);
  // Every segment keeps its start vertex. Only line segments fill lineStart/lineEnd and only arcs
  // fill arc, so other types leave both at their defaults.
  for (unsigned int i = 0; i < n; ++i) {
    Segment& seg = r.segments[i];
    pline.getPointAt(i, seg.startVertex);
    seg.type = pline.segType(i);
    if (seg.type == YqDbPolyline::kLine) {
      pline.getLineSegAt(i, seg.lineStart, seg.lineEnd);
    } else if (seg.type == YqDbPolyline::kArc) {
      ArcSegment& a = seg.arc;
      pline.getArcSegAt(i, a.center, a.radius, a.startAngle, a.endAngle, a.start, a.end);
    }
  }
  return r;
}

bool CFindEnt_Polyline::sameRecord(const Record& a, const Record& b) {
  // Counts are rejected up front so the loop can index b.segments by a's size.
  if (a.vertexCount != b.vertexCount || a.closed != b.closed ||
      a.segments.size() != b.segments.size())
    return false;
  for (size_t i = 0; i < a.segments.size(); ++i) {
    const Segment& x = a.segments[i];
    const Segment& y = b.segments[i];
    // Segments are paired by index, so a closed polyline that starts at a different vertex does
    // not match. Arcs are compared by radius, center and end points; startAngle and endAngle are
    // not compared.
    if (!findent::equal(x.startVertex, y.startVertex) || x.type != y.type) return false;
    if (x.type == YqDbPolyline::kLine) {
      if (!findent::equal(x.lineStart, y.lineStart) || !findent::equal(x.lineEnd, y.lineEnd))
        return false;
    } else if (x.type == YqDbPolyline::kArc) {
      if (!findent::equal(x.arc.radius, y.arc.radius) ||
          !findent::equal(x.arc.center, y.arc.center) ||
          !findent::equal(x.arc.start, y.arc.start) || !findent::equal(x.arc.end, y.arc.end))
        return false;
    }
  }
  return true;
}

bool CFindEnt_Polyline::sameChain(const YqDbPolyline& a, const YqDbPolyline& b) {
  const unsigned int verts = a.numVerts();
  // This is the signed form of segmentCount: an open polyline with 0 vertices gives -1 and the
  // loop is skipped. b is read over a's range, which isSameShape keeps equal by checking vertex
  // count and closed flag first.
  const int n = static_cast<int>(verts) - (a.isClosed() ? 0 : 1);
  YqGeVector3d prevA, prevB;  // zero before the first segment
  for (int i = 0; i < n; ++i) {
    const ChainStep sa = chainStep(a, static_cast<unsigned int>(i));
    const ChainStep sb = chainStep(b, static_cast<unsigned int>(i));
    if (sa.type != sb.type) return false;
    // Radius is checked only for arcs and length for lines and arcs. Degenerate segments are
    // matched by type alone.
    if (sa.type == YqDbPolyline::kArc && !findent::equal(sa.radius, sb.radius)) return false;
    if ((sa.type == YqDbPolyline::kLine || sa.type == YqDbPolyline::kArc) &&
        !findent::equal(sa.length, sb.length))
      return false;
    // A degenerate step reuses the last real chord, so its turn is the angle from that chord to
    // itself. The next real segment is measured against the last real chord.
    const YqGeVector3d curA = sa.hasChord ? sa.chord : prevA;
    const YqGeVector3d curB = sb.hasChord ? sb.chord : prevB;
    // The angles are unsigned, so a chain turning 90 degrees left at each corner matches its
    // mirror image turning right.
    if (!findent::equal(prevA.angleTo(curA), prevB.angleTo(curB))) return false;
    prevA = curA;
    prevB = curB;
  }
  return true;
}

bool CFindEnt_Polyline::isMatchKind(const YqDbEntity* ent) const { return Steps::isKind(ent); }

bool CFindEnt_Polyline::isSameShape(const YqDbEntity* sample, const YqDbEntity* candidate) const {
  return Steps::onPair(sample, candidate, [](const YqDbPolyline& s, const YqDbPolyline& c) {
    return s.numVerts() == c.numVerts() && s.isClosed() == c.isClosed() && sameChain(s, c);
  });
}

bool CFindEnt_Polyline::getRotation(const YqDbEntity* sample, const YqDbEntity* candidate,
                                    double& angle) const {
  // When either polyline has no vertices, angle is left as passed in, yet the call still reports
  // success.
  return Steps::onPair(sample, candidate, [&](const YqDbPolyline& s, const YqDbPolyline& c) {
    if (s.numVerts() != 0 && c.numVerts() != 0)
      angle = firstDirection(s).angleTo(firstDirection(c));
    return true;
  });
}

bool CFindEnt_Polyline::getOffset(const YqDbEntity* copy, const YqDbEntity* candidate,
                                  YqGeVector3d& offset) const {
  return Steps::onPair(copy, candidate, [&](const YqDbPolyline& s, const YqDbPolyline& c) {
    YqGePoint3d ps, pc;
    // Fails when either polyline has no vertex 0.
    if (s.getPointAt(0, ps) != Yqx::eOk || c.getPointAt(0, pc) != Yqx::eOk) return false;
    // The offset runs from copy to candidate. For example, (1,1) to (4,5) gives (3,4).
    offset = pc - ps;
    return true;
  });
}

bool CFindEnt_Polyline::matchPlaced(const FindEntPlacement& placement) {
  return Steps::matchPlacedByRecord(placement, &CFindEnt_Polyline::recordOf,
                                    m_options.ExcludeCounted, m_lists, &sameRecord);
}

void CFindEnt_Polyline::addCounted(const YqDbEntity* ent) {
  // Counted records take the same form as found ones so that sameRecord can compare them when
  // ExcludeCounted is on.
  Steps::addCounted(ent, m_lists, &CFindEnt_Polyline::recordOf);
}
