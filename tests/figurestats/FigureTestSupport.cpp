/*
 * Builds and runs the fixtures for the figure tests. The transforms (turn then shift, mirror in a
 * horizontal line, scale about a point) visit the Shape variant, copy it and rewrite only the
 * fields the motion changes, so they work on plain values and never touch a database. TestDrawing
 * turns shapes into entities through makeEntity and appends them through addEntity, where a null
 * space means model space. runSearch wires a fresh engine to the database for one call, and the
 * remaining helpers turn its hits into id sets that can be compared and printed.
 */
#include "FigureTestSupport.h"

#include <algorithm>
#include <cmath>

#include "FindEntDatabaseSource.h"
#include "YqDbArc.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbMInsertBlock.h"
#include "YqDbPolyline.h"
#include "YqTestDrawing.h"
#include "FindEntEngine.h"
#include "FindEntHostServices.h"

namespace {

// Rotation with cosine c and sine s about pivot, then a shift. point turns the offset from pivot
// and adds pivot plus shift; vector only turns, because a direction such as an ellipse's major
// axis must not move. Example: c=0, s=1 (90°), pivot (0,0), shift (10,0) sends point (1,0) to
// (0,1)+(10,0) = (10,1).
struct Motion {
  double c, s;
  P2 pivot, shift;
  P2 point(P2 p) const {
    const double dx = p.x - pivot.x, dy = p.y - pivot.y;
    return {c * dx - s * dy + (pivot.x + shift.x), s * dx + c * dy + (pivot.y + shift.y)};
  }
  P2 vector(P2 v) const { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
};

YqGePoint3d p3(P2 p) { return YqGePoint3d(p.x, p.y, 0.0); }

}  // namespace

Shape moved(const Shape& s, double angle, P2 pivot, P2 shift) {
  const Motion m{std::cos(angle), std::sin(angle), pivot, shift};
  return std::visit(
      [&](const auto& v) -> Shape {
        using T = std::decay_t<decltype(v)>;
        // Starting from a copy keeps whatever a rigid motion leaves alone: radii, the ellipse
        // ratio and parameters, bulges and the closed flag.
        T r = v;
        if constexpr (std::is_same_v<T, shape::Line>) {
          r.a = m.point(v.a);
          r.b = m.point(v.b);
        } else if constexpr (std::is_same_v<T, shape::Arc>) {
          r.c = m.point(v.c);
          // Arc angles are measured from the x axis, so a turn adds the angle to both ends. The
          // result is not brought back into any range, so it can exceed 2π.
          r.a0 = v.a0 + angle;
          r.a1 = v.a1 + angle;
        } else if constexpr (std::is_same_v<T, shape::Circle>) {
          r.c = m.point(v.c);
        } else if constexpr (std::is_same_v<T, shape::Ellipse>) {
          r.c = m.point(v.c);
          // Ellipse parameters p0 and p1 are measured from the major axis, so turning that axis
          // carries the whole ellipse with it.
          r.major = m.vector(v.major);
        } else {
          for (auto& vx : r.v) vx.p = m.point(vx.p);
        }
        return r;
      },
      s);
}

Figure moved(const Figure& f, double angle, P2 pivot, P2 shift) {
  Figure out;
  for (const Shape& s : f) out.push_back(moved(s, angle, pivot, shift));
  return out;
}

// Reflects y about pivot.y as y' = 2·pivot.y − y and ignores pivot.x. Example: with pivot y = 5,
// the point (3,2) becomes (3,8).
Figure mirrored(const Figure& f, P2 pivot) {
  const auto mp = [&](P2 p) { return P2{p.x, 2.0 * pivot.y - p.y}; };
  Figure out;
  for (const Shape& s : f) {
    out.push_back(std::visit(
        [&](const auto& v) -> Shape {
          using T = std::decay_t<decltype(v)>;
          T r = v;
          if constexpr (std::is_same_v<T, shape::Line>) {
            r.a = mp(v.a);
            r.b = mp(v.b);
          } else if constexpr (std::is_same_v<T, shape::Arc>) {
            r.c = mp(v.c);
            // A reflection reverses orientation, so the counter-clockwise span is rebuilt from −a1
            // to −a0. Example: a0=0, a1=π/2 (the first quadrant) becomes −π/2 to 0 (the fourth
            // quadrant).
            r.a0 = -v.a1;
            r.a1 = -v.a0;
          } else if constexpr (std::is_same_v<T, shape::Circle>) {
            r.c = mp(v.c);
          } else if constexpr (std::is_same_v<T, shape::Ellipse>) {
            r.c = mp(v.c);
            r.major = {v.major.x, -v.major.y};
            // Parameters are negated and swapped for the same reason as the arc angles, because
            // the major axis is reflected as well.
            r.p0 = -v.p1;
            r.p1 = -v.p0;
          } else {
            for (auto& vx : r.v) {
              vx.p = mp(vx.p);
              // The sign of a bulge gives the turning direction of its segment, and a reflection
              // flips that direction.
              vx.bulge = -vx.bulge;
            }
          }
          return r;
        },
        s));
  }
  return out;
}

// Uniform scaling keeps angles, so arc angles, the ellipse ratio and parameters, and bulges stay
// as they are. Example: k=2 about (1,1) sends (2,3) to (3,5).
Figure scaled(const Figure& f, double k, P2 pivot) {
  const auto sp = [&](P2 p) {
    return P2{pivot.x + k * (p.x - pivot.x), pivot.y + k * (p.y - pivot.y)};
  };
  Figure out;
  for (const Shape& s : f) {
    out.push_back(std::visit(
        [&](const auto& v) -> Shape {
          using T = std::decay_t<decltype(v)>;
          T r = v;
          if constexpr (std::is_same_v<T, shape::Line>) {
            r.a = sp(v.a);
            r.b = sp(v.b);
          } else if constexpr (std::is_same_v<T, shape::Arc>) {
            r.c = sp(v.c);
            r.r = v.r * k;
          } else if constexpr (std::is_same_v<T, shape::Circle>) {
            r.c = sp(v.c);
            r.r = v.r * k;
          } else if constexpr (std::is_same_v<T, shape::Ellipse>) {
            r.c = sp(v.c);
            r.major = {v.major.x * k, v.major.y * k};
          } else {
            for (auto& vx : r.v) vx.p = sp(vx.p);
          }
          return r;
        },
        s));
  }
  return out;
}

// A null space falls back to model space.
YqDbObjectId TestDrawing::addEntity(YqDbEntity* ent, YqDbObjectId space) {
  return yqtest::append(space.isNull() ? db.modelSpaceId() : space, ent);
}

// Returns a new entity that the caller owns until it is appended. Polyline vertices are inserted
// at increasing indices, so their order follows v.v.
YqDbEntity* makeEntity(const Shape& s) {
  return std::visit(
      [&](const auto& v) -> YqDbEntity* {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, shape::Line>) {
          return new YqDbLine(p3(v.a), p3(v.b));
        } else if constexpr (std::is_same_v<T, shape::Arc>) {
          return new YqDbArc(p3(v.c), YqGeVector3d::kZAxis, v.r, v.a0, v.a1);
        } else if constexpr (std::is_same_v<T, shape::Circle>) {
          return new YqDbCircle(p3(v.c), YqGeVector3d::kZAxis, v.r);
        } else if constexpr (std::is_same_v<T, shape::Ellipse>) {
          return new YqDbEllipse(p3(v.c), YqGeVector3d::kZAxis,
                                 YqGeVector3d(v.major.x, v.major.y, 0.0), v.ratio, v.p0, v.p1);
        } else {
          auto* pl = new YqDbPolyline();
          for (unsigned int i = 0; i < v.v.size(); ++i)
            pl->addVertexAt(i, YqGePoint2d(v.v[i].p.x, v.v[i].p.y), v.v[i].bulge);
          pl->setClosed(v.closed);
          return pl;
        }
      },
      s);
}

YqDbObjectId TestDrawing::add(const Shape& s, YqDbObjectId space) {
  return addEntity(makeEntity(s), space);
}

std::vector<YqDbObjectId> TestDrawing::add(const Figure& f, YqDbObjectId space) {
  std::vector<YqDbObjectId> ids;
  for (const Shape& s : f) ids.push_back(add(s, space));
  return ids;
}

YqDbObjectId TestDrawing::addLayer(YqStringView name) { return yqtest::addLayer(db, name); }

// The block record must exist before the content can be added into it by its id.
YqDbObjectId TestDrawing::addBlock(YqStringView name, const Figure& content) {
  const YqDbObjectId id = yqtest::addBlock(db, name);
  add(content, id);
  return id;
}

// Attributes are added one by one after the insert exists, in the order given.
YqDbObjectId TestDrawing::addInsert(YqDbObjectId block, P2 pos, double rotation, YqGeScale3d scale,
                                    std::vector<Attr> attrs, YqDbObjectId layer,
                                    YqDbObjectId space) {
  const YqDbObjectId id = yqtest::addInsert(space.isNull() ? db.modelSpaceId() : space, block,
                                            p3(pos), rotation, scale, layer);
  for (const Attr& a : attrs) yqtest::addAttribute(id, a.tag, a.text);
  return id;
}

// Always goes to model space through addEntity's default. The rotation is set after construction.
YqDbObjectId TestDrawing::addMInsert(YqDbObjectId block, P2 pos, double rotation, int columns,
                                     int rows, double columnSpacing, double rowSpacing) {
  auto* ref = new YqDbMInsertBlock(p3(pos), block, columns, rows, columnSpacing, rowSpacing);
  ref->setRotation(rotation);
  return addEntity(ref);
}

// Ids that are still listed but erased are skipped.
size_t TestDrawing::liveEntityCount() const {
  YqDbObjectPointer<YqDbBlockTableRecord> ms(db.modelSpaceId(), YqDb::kForRead);
  size_t n = 0;
  for (YqDbObjectId id : ms->entityIds())
    if (!id.isErased()) ++n;
  return n;
}

// The source and the host are locals that the engine refers to, so the hits and the host's last
// message are copied into the outcome before they go out of scope. The message is read after run.
SearchOutcome runSearch(YqDbDatabase& db, const std::vector<YqDbObjectId>& samples,
                        const FindEntMatchOptions& options, int scope, YqGePoint3d corner1,
                        YqGePoint3d corner2, const std::vector<YqGePoint3d>& polygon) {
  FindEntDatabaseSource source(db);
  FindEntHostServices host(db);
  FindEntEngine engine(source, host, options);
  engine.setSamples(samples);
  SearchOutcome out;
  out.ran = engine.run(&out.hits, scope, corner1, corner2, polygon);
  out.message = host.lastMessage();
  return out;
}

std::vector<YqDbObjectId> sorted(std::vector<YqDbObjectId> ids) {
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Each set keeps the order in which m_setEntities iterates.
std::vector<std::vector<YqDbObjectId>> entitySets(const std::vector<FindEntHit>& hits) {
  std::vector<std::vector<YqDbObjectId>> sets;
  for (const FindEntHit& h : hits)
    sets.emplace_back(h.m_setEntities.begin(), h.m_setEntities.end());
  return sets;
}

// Each id is written as its index in naming, or "?" when naming does not hold it. Example: with
// naming {a,b,c}, the sets {{c,a}} print as "{2 0 } ".
std::string describeSets(const std::vector<std::vector<YqDbObjectId>>& sets,
                         const std::vector<YqDbObjectId>& naming) {
  std::string out;
  for (const auto& set : sets) {
    out += "{";
    for (YqDbObjectId id : set) {
      const auto it = std::find(naming.begin(), naming.end(), id);
      out += (it == naming.end() ? std::string("?") : std::to_string(it - naming.begin())) + " ";
    }
    out += "} ";
  }
  return out;
}
