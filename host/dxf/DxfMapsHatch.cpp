// HATCH (YqDbHatch), subclass AcDbHatch:
//
//   10 elevation point (z), 210 normal, 2 pattern name, 70 solid fill
//   (derived), 71 associative, [91 .. before 75] boundary loops, 75 style,
//   76 pattern type, 52 pattern angle (deg), 41 pattern scale, 77 double,
//   [78 + per line 53 angle (deg), 43/44 base, 45/46 offset, 79 + 49
//   dashes] pattern lines, [98 + 10/20 pairs] seed points
//
// Boundary loops:
//   91 count, then per loop 92 type flags and
//     polyline (flag 2): 72 has bulges, 73 closed, 93 count, 10 20 [42] ...
//     edges: 93 count, per edge 72 type and
//       1 line: 10 20 11 21
//       2 arc: 10 20 40 radius, 50 51 angles (deg), 73 ccw
//       3 ellipse: 10 20 11 21 major axis, 40 ratio, 50 51, 73
//       (a clockwise edge, 73 = 0, gives 360 - angle: the angle measured
//       clockwise; the object holds the angle itself)
//       4 spline: 94 degree, 73 rational, 74 periodic, 95 knots, 96 control
//         points, 40 knots, 10 20 [42 weight] control points, [97 fit
//         points 11 21, 12 22 13 23 tangents]
//   and 97 source objects count, 330 each
// The loops and seeds are positional: their codes reuse 10/20/40.. of other
// meanings.
#include "DxfMaps.h"

#include <cmath>
#include <numbers>

#include "DxfFieldIo.h"
#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbHatch.h"

namespace yqdxf::maps {
namespace {

// A full turn in degrees. Clockwise edge angles in the file are stored measured from this value.
constexpr double kFullTurn = 360.0;

// An arc or ellipse edge's angle (radians) from the file's 50/51 (degrees).
double edgeAngle(double fileDegrees, bool ccw) {
  // For example, a clockwise edge with 50 = 90 becomes 360 - 90 = 270 degrees, which is 3π/2
  // radians. A counter-clockwise 90 stays at π/2.
  return degreesToRadians(ccw ? fileDegrees : kFullTurn - fileDegrees);
}

// Reverses edgeAngle, so values read and then written come back unchanged. For example, 3π/2 on a
// clockwise edge becomes 270 degrees, and 360 - 270 = 90 is written to the file.
double fileEdgeAngle(double radians, bool ccw) {
  const double degrees = radiansToDegrees(radians);
  return ccw ? degrees : kFullTurn - degrees;
}

// One boundary loop as parsed from the file. type keeps the raw 92 flags, and polyline is taken
// from the kPolyline bit. vertices and bulges are filled only for polyline loops; edges is filled
// only for the others.
struct Loop {
  int type = 0;
  bool polyline = false;
  // Defaults to closed. It is changed only when a polyline loop's 73 is read.
  bool closed = true;
  std::vector<YqGePoint2d> vertices;
  // Runs parallel to vertices, one entry per vertex, with 0 where the file has no 42.
  std::vector<double> bulges;
  std::vector<YqDbHatch::Edge> edges;
};

// Sequential reader over a run of tags.
template <class Ctx>
struct Cursor {
  // Reads tags strictly in order. Each read expects one exact code at the current position.
  const Ctx& ctx;
  std::span<const DxfTag> tags;
  size_t i = 0;
  // Set to false when an expected code is missing, and never set back to true. Callers stop their
  // loops on it.
  bool ok = true;
  bool at(int code) const { return i < tags.size() && tags[i].code == code; }
  // When the expected code is missing, this returns 0 and does not advance, so the unexpected tag
  // is still the current one.
  double real(int code) {
    if (!at(code)) {
      ok = false;
      return 0;
    }
    return tagReal(ctx, tags[i++]);
  }
  int64_t integer(int code) {
    if (!at(code)) {
      ok = false;
      return 0;
    }
    return tagInt(ctx, tags[i++]);
  }
  // Reads the code and the code plus 10 as x and y. For example, point(11) reads group 11 and then
  // group 21.
  YqGePoint2d point(int code) {
    const double x = real(code);
    const double y = real(code + 10);
    return YqGePoint2d(x, y);
  }
};

template <class Ctx>
std::vector<Loop> parseLoops(const Ctx& ctx, std::span<const DxfTag> tags, bool& ok) {
  // The cursor starts on the 91 count tag, which is the first tag of the segment.
  Cursor<Ctx> c{ctx, tags};
  std::vector<Loop> loops;
  const int64_t count = c.integer(91);
  // Stops when the count is reached, when a read fails or when the tags run out. A negative or
  // zero count gives no loops.
  for (int64_t n = 0; c.ok && n < count && c.i < tags.size(); ++n) {
    Loop loop;
    loop.type = static_cast<int>(c.integer(92));
    loop.polyline = loop.type & YqDbHatch::kPolyline;
    if (loop.polyline) {
      const bool bulges = c.integer(72) != 0;
      loop.closed = c.integer(73) != 0;
      const int64_t verts = c.integer(93);
      for (int64_t k = 0; c.ok && k < verts; ++k) {
        loop.vertices.push_back(c.point(10));
        // A 42 is read only when 72 announced bulges and a 42 is actually next. Otherwise the
        // vertex gets a bulge of 0.
        loop.bulges.push_back(bulges && c.at(42) ? c.real(42) : 0.0);
      }
    } else {
      const int64_t edges = c.integer(93);
      for (int64_t k = 0; c.ok && k < edges; ++k) {
        YqDbHatch::Edge e;
        e.type = static_cast<YqDbHatch::EdgeType>(c.integer(72));
        switch (e.type) {
          case YqDbHatch::kLine:
            e.start = c.point(10);
            e.end = c.point(11);
            break;
          case YqDbHatch::kCirArc: {
            e.center = c.point(10);
            e.radius = c.real(40);
            const double start = c.real(50);
            const double end = c.real(51);
            e.ccw = c.integer(73) != 0;
            e.startAngle = edgeAngle(start, e.ccw);
            e.endAngle = edgeAngle(end, e.ccw);
            break;
          }
          case YqDbHatch::kEllArc: {
            e.center = c.point(10);
            const YqGePoint2d axis = c.point(11);
            e.majorAxis = YqGeVector2d(axis.x, axis.y);
            e.ratio = c.real(40);
            const double start = c.real(50);
            const double end = c.real(51);
            e.ccw = c.integer(73) != 0;
            e.startAngle = edgeAngle(start, e.ccw);
            e.endAngle = edgeAngle(end, e.ccw);
            break;
          }
          case YqDbHatch::kSpline: {
            e.degree = static_cast<int>(c.integer(94));
            const bool rational = c.integer(73) != 0;
            // The periodic flag (74) is consumed so that the read stays aligned, but it is not
            // kept.
            c.integer(74);
            const int64_t knots = c.integer(95);
            const int64_t controls = c.integer(96);
            for (int64_t q = 0; c.ok && q < knots; ++q) e.knots.push_back(c.real(40));
            for (int64_t q = 0; c.ok && q < controls; ++q) {
              e.controlPoints.push_back(c.point(10));
              // Weights are collected only for rational splines and only where a 42 is present, so
              // weights can end up shorter than controlPoints.
              if (rational && c.at(42)) e.weights.push_back(c.real(42));
            }
            // Fit points and the optional start and end tangents are consumed and then dropped.
            // They are neither stored nor written back.
            if (c.at(97)) {
              const int64_t fits = c.integer(97);
              for (int64_t q = 0; c.ok && q < fits; ++q) c.point(11);
              if (c.at(12)) c.point(12);
              if (c.at(13)) c.point(13);
            }
            break;
          }
          default:
            // An unknown edge type ends parsing. The partly filled edge and the loop that holds it
            // are still added to the results.
            c.ok = false;
            break;
        }
        loop.edges.push_back(std::move(e));
      }
    }
    // Source-object handles (330) are skipped, not stored. The skip also stops early when a 330 is
    // missing.
    if (c.at(97)) {
      const int64_t sources = c.integer(97);
      for (int64_t k = 0; c.ok && k < sources && c.at(330); ++k) ++c.i;
    }
    loops.push_back(std::move(loop));
  }
  // The loops parsed so far are returned even on failure, and ok reports whether the whole run was
  // well formed.
  ok = c.ok;
  return loops;
}

// The loop segment starts at its 91 tag, which is why counting begins at 1, and runs to the next
// 75, 76 or extended-data code. For example, the codes [91, 92, 93, 72, 10, 20, 11, 21, 75] give
// 8. The bool argument is not used.
size_t loopsExtent(std::span<const DxfTag> rest, bool) {
  size_t n = 1;
  while (n < rest.size() && rest[n].code != 75 && rest[n].code != 76 && rest[n].code < 1000) ++n;
  return n;
}

void loopsRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& h = static_cast<YqDbHatch&>(obj);
  bool ok = true;
  const auto loops = parseLoops(ctx, tags, ok);
  // tags.front() is the 91 tag, since the extent is at least 1. Loops that did parse are still
  // appended below.
  if (!ok) ctx.warn(tags.front(), "HATCH boundary data malformed; kept as read in the file only");
  for (const Loop& l : loops) {
    // Polyline loops use the vertex/bulge overload and all others use the edge overload. A
    // rejected loop gives a warning and parsing goes on with the next loop.
    const Yqx::ErrorStatus es = l.polyline ? h.appendLoop(l.type, l.vertices, l.bulges, l.closed)
                                           : h.appendLoop(l.type, l.edges);
    if (es != Yqx::eOk) ctx.warn(tags.front(), "HATCH boundary loop not taken; kept as read in the file only");
  }
}

// Compares exactly, field by field, with no tolerance. Arc angles are compared in radians, after
// both sides have gone through edgeAngle. Any type other than line, arc or ellipse is compared by
// its spline fields.
bool sameEdge(const YqDbHatch::Edge& a, const YqDbHatch::Edge& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case YqDbHatch::kLine: return a.start == b.start && a.end == b.end;
    case YqDbHatch::kCirArc:
      return a.center == b.center && a.radius == b.radius && a.startAngle == b.startAngle &&
             a.endAngle == b.endAngle && a.ccw == b.ccw;
    case YqDbHatch::kEllArc:
      return a.center == b.center && a.majorAxis.x == b.majorAxis.x && a.majorAxis.y == b.majorAxis.y &&
             a.ratio == b.ratio && a.startAngle == b.startAngle && a.endAngle == b.endAngle && a.ccw == b.ccw;
    default:
      return a.degree == b.degree && a.knots == b.knots && a.controlPoints == b.controlPoints &&
             a.weights == b.weights;
  }
}

// Parses the file's loop tags again and compares them with the hatch. Any difference in count,
// type, geometry or order returns false. The parse status is not checked.
bool loopsSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& h = static_cast<const YqDbHatch&>(obj);
  bool ok = true;
  const auto loops = parseLoops(ctx, tags, ok);
  if (static_cast<int>(loops.size()) != h.numLoops()) return false;
  for (int i = 0; i < h.numLoops(); ++i) {
    const Loop& l = loops[static_cast<size_t>(i)];
    int type = 0;
    if (l.polyline) {
      std::vector<YqGePoint2d> verts;
      std::vector<double> bulges;
      bool closed = true;
      if (h.getLoopAt(i, type, verts, bulges, closed) != Yqx::eOk) return false;
      // The parser always records one bulge per vertex, so an empty bulge list from the hatch is
      // padded with zeros before the two are compared.
      if (bulges.empty()) bulges.assign(verts.size(), 0.0);
      if (type != l.type || verts != l.vertices || bulges != l.bulges || closed != l.closed) return false;
    } else {
      std::vector<YqDbHatch::Edge> edges;
      if (h.getLoopAt(i, type, edges) != Yqx::eOk || type != l.type || edges.size() != l.edges.size())
        return false;
      for (size_t k = 0; k < edges.size(); ++k)
        if (!sameEdge(edges[k], l.edges[k])) return false;
    }
  }
  return true;
}

// Rebuilds the loop data only from the hatch; the original tags are not used.
void loopsWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& h = static_cast<const YqDbHatch&>(obj);
  ctx.integer(91, h.numLoops());
  for (int i = 0; i < h.numLoops(); ++i) {
    int type = 0;
    std::vector<YqGePoint2d> verts;
    std::vector<double> bulges;
    bool closed = true;
    // The vertex overload is tried first. When it does not return eOk, the loop is written as
    // edges.
    if (h.getLoopAt(i, type, verts, bulges, closed) == Yqx::eOk) {
      bool anyBulge = false;
      for (double b : bulges) anyBulge = anyBulge || b != 0;
      // The polyline bit is ORed in so that a reader recognises the loop as a polyline.
      ctx.integer(92, type | YqDbHatch::kPolyline);
      // Bulges are written only when at least one is non-zero, and then every vertex gets a 42.
      // For example, bulges {0, 0.5, 0} give 72 = 1 and three 42 values.
      ctx.integer(72, anyBulge ? 1 : 0);
      ctx.integer(73, closed ? 1 : 0);
      ctx.integer(93, static_cast<int64_t>(verts.size()));
      for (size_t k = 0; k < verts.size(); ++k) {
        ctx.real(10, verts[k].x);
        ctx.real(20, verts[k].y);
        if (anyBulge) ctx.real(42, k < bulges.size() ? bulges[k] : 0.0);
      }
    } else {
      std::vector<YqDbHatch::Edge> edges;
      h.getLoopAt(i, type, edges);
      ctx.integer(92, type);
      ctx.integer(93, static_cast<int64_t>(edges.size()));
      for (const YqDbHatch::Edge& e : edges) {
        ctx.integer(72, e.type);
        switch (e.type) {
          case YqDbHatch::kLine:
            ctx.real(10, e.start.x);
            ctx.real(20, e.start.y);
            ctx.real(11, e.end.x);
            ctx.real(21, e.end.y);
            break;
          case YqDbHatch::kCirArc:
            ctx.real(10, e.center.x);
            ctx.real(20, e.center.y);
            ctx.real(40, e.radius);
            ctx.real(50, fileEdgeAngle(e.startAngle, e.ccw));
            ctx.real(51, fileEdgeAngle(e.endAngle, e.ccw));
            ctx.integer(73, e.ccw ? 1 : 0);
            break;
          case YqDbHatch::kEllArc:
            ctx.real(10, e.center.x);
            ctx.real(20, e.center.y);
            ctx.real(11, e.majorAxis.x);
            ctx.real(21, e.majorAxis.y);
            ctx.real(40, e.ratio);
            ctx.real(50, fileEdgeAngle(e.startAngle, e.ccw));
            ctx.real(51, fileEdgeAngle(e.endAngle, e.ccw));
            ctx.integer(73, e.ccw ? 1 : 0);
            break;
          // Any edge type other than line, circular arc or elliptical arc is written as a spline.
          // Its 74 is always 0, and a missing weight is written as 1.0.
          default: {
            const bool rational = !e.weights.empty();
            ctx.integer(94, e.degree);
            ctx.integer(73, rational ? 1 : 0);
            ctx.integer(74, 0);
            ctx.integer(95, static_cast<int64_t>(e.knots.size()));
            ctx.integer(96, static_cast<int64_t>(e.controlPoints.size()));
            for (double k : e.knots) ctx.real(40, k);
            for (size_t k = 0; k < e.controlPoints.size(); ++k) {
              ctx.real(10, e.controlPoints[k].x);
              ctx.real(20, e.controlPoints[k].y);
              if (rational) ctx.real(42, k < e.weights.size() ? e.weights[k] : 1.0);
            }
            break;
          }
        }
      }
    }
    // Each loop ends with a source-object count of 0, because the 330 handles are not kept on
    // reading.
    ctx.integer(97, 0);
  }
}

// The loops have no member-code test, because their codes overlap other HATCH fields. They are
// found by position through loopsExtent.
const DxfSegment kLoops{nullptr, loopsRead, loopsSame, loopsWrite, loopsExtent};

// ---- pattern definition lines ---------------------------------------------------

bool patternMember(int code) {
  // The codes that belong to the pattern-line block: the 78 count and the per-line codes.
  return code == 78 || code == 53 || code == 43 || code == 44 || code == 45 || code == 46 ||
         code == 79 || code == 49;
}

// 78 count, then per line 53 angle (degrees), 43/44 base, 45/46 offset, 79
// dash count and its 49s.
template <class Ctx>
std::vector<YqDbHatch::PatternLine> parsePatternLines(const Ctx& ctx, std::span<const DxfTag> tags) {
  // Each 53 starts a new line. Tags before the first 53, including the 78 count, are skipped. The
  // 79 count is not checked: the dash list is built from the 49 tags actually present.
  std::vector<YqDbHatch::PatternLine> lines;
  for (const DxfTag& t : tags) {
    if (t.code == 53) {
      lines.emplace_back();
      lines.back().angle = tagReal(ctx, t) * std::numbers::pi / 180.0;
      continue;
    }
    if (lines.empty()) continue;
    YqDbHatch::PatternLine& l = lines.back();
    switch (t.code) {
      case 43: l.base.x = tagReal(ctx, t); break;
      case 44: l.base.y = tagReal(ctx, t); break;
      case 45: l.offset.x = tagReal(ctx, t); break;
      case 46: l.offset.y = tagReal(ctx, t); break;
      case 49: l.dashes.push_back(tagReal(ctx, t)); break;
      default: break;
    }
  }
  return lines;
}

void patternRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  static_cast<YqDbHatch&>(obj).setPatternLines(parsePatternLines(ctx, tags));
}

// Angles are compared within a tolerance, while base, offset and dashes must match exactly.
bool patternSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& now = static_cast<const YqDbHatch&>(obj).patternLines();
  const std::vector<YqDbHatch::PatternLine> read = parsePatternLines(ctx, tags);
  if (read.size() != now.size()) return false;
  for (size_t i = 0; i < read.size(); ++i) {
    // Angles go through degrees and back.
    if (std::abs(read[i].angle - now[i].angle) > 1e-12 || read[i].base != now[i].base ||
        read[i].offset != now[i].offset || read[i].dashes != now[i].dashes)
      return false;
  }
  return true;
}

void patternWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  const auto& lines = static_cast<const YqDbHatch&>(obj).patternLines();
  // Nothing is written when the hatch has no lines and the file had none. If the file had lines
  // and the hatch now has none, 78 is written as 0.
  if (lines.empty() && original.empty()) return;
  ctx.integer(78, static_cast<int64_t>(lines.size()));
  for (const YqDbHatch::PatternLine& l : lines) {
    ctx.real(53, l.angle * 180.0 / std::numbers::pi);
    ctx.real(43, l.base.x);
    ctx.real(44, l.base.y);
    ctx.real(45, l.offset.x);
    ctx.real(46, l.offset.y);
    ctx.integer(79, static_cast<int64_t>(l.dashes.size()));
    for (double d : l.dashes) ctx.real(49, d);
  }
}

// Unlike the loops and the seeds, pattern lines are found by their member codes, so no extent
// function is given.
const DxfSegment kPatternLines{patternMember, patternRead, patternSame, patternWrite};

// ---- seed points ------------------------------------------------------------

size_t seedsExtent(std::span<const DxfTag> rest, bool) {
  // The seed segment takes its 98 tag plus the run of 10/20 tags that directly follows it. For
  // example, [98, 10, 20, 10, 20, 47] gives 5.
  size_t n = 1;
  while (n < rest.size() && (rest[n].code == 10 || rest[n].code == 20)) ++n;
  return n;
}

template <class Ctx>
std::vector<YqGePoint2d> parseSeeds(const Ctx& ctx, std::span<const DxfTag> tags) {
  // The 98 count is not used; the seeds are counted from their 10 tags.
  std::vector<YqGePoint2d> seeds;
  for (const DxfTag& t : tags) {
    // Each 10 starts a seed with y set to 0, and the next 20 fills in that y. A 20 that comes
    // before any 10 is ignored.
    if (t.code == 10) seeds.emplace_back(tagReal(ctx, t), 0.0);
    if (t.code == 20 && !seeds.empty()) seeds.back().y = tagReal(ctx, t);
  }
  return seeds;
}

void seedsRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  static_cast<YqDbHatch&>(obj).setSeedPoints(parseSeeds(ctx, tags));
}

bool seedsSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  // Points are compared for exact equality, in order.
  return parseSeeds(ctx, tags) == static_cast<const YqDbHatch&>(obj).seedPoints();
}

void seedsWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& seeds = static_cast<const YqDbHatch&>(obj).seedPoints();
  // The count is always written, even when it is 0.
  ctx.integer(98, static_cast<int64_t>(seeds.size()));
  for (const YqGePoint2d& p : seeds) {
    ctx.real(10, p.x);
    ctx.real(20, p.y);
  }
}

const DxfSegment kSeeds{nullptr, seedsRead, seedsSame, seedsWrite, seedsExtent};

std::vector<DxfField> hatchFields() {
  using T = YqDbHatch;
  return withEntity({
      point(10, 1, YQ_GET(T, v.point = YqGePoint3d(0, 0, e.elevation())), YQ_SET(T, e.setElevation(v.point.z)), {},
            kFieldAlways),
      normal(210, 1, YQ_GET(T, v.point = asPoint(e.normal())), YQ_SET(T, e.setNormal(asVector(v.point)))),
      text(2, 1, YQ_GET(T, v.text = e.patternName()), YQ_SET(T, e.setPattern(e.patternType(), v.text)),
           kFieldAlways),
      // Solid fill: the pattern "SOLID" (some producers add a suffix: "SOLID,_O").
      integer(70, 1,
              YQ_GET(T, {
                const YqString& n = e.patternName();
                const bool solid = e.isSolidFill() ||
                                   (n.size() >= 5 && (n[0] | 32) == u's' && (n[1] | 32) == u'o' &&
                                    (n[2] | 32) == u'l' && (n[3] | 32) == u'i' && (n[4] | 32) == u'd');
                v.integer = solid ? 1 : 0;
              }),
              nullptr, 0, kFieldAlways),
      integer(71, 1, YQ_GET(T, v.integer = e.associative() ? 1 : 0), YQ_SET(T, e.setAssociative(v.integer != 0)),
              0, kFieldAlways),
      segment(91, 1, &kLoops, kFieldAlways),
      integer(75, 1, YQ_GET(T, v.integer = e.hatchStyle()),
              YQ_SET(T, if (v.integer >= 0 && v.integer <= 2) e.setHatchStyle(static_cast<T::HatchStyle>(v.integer))),
              0, kFieldAlways),
      integer(76, 1, YQ_GET(T, v.integer = e.patternType()),
              YQ_SET(T, if (v.integer >= 0 && v.integer <= 2) e.setPattern(static_cast<T::HatchPatternType>(v.integer), e.patternName())),
              0, kFieldAlways),
      angle(52, 1, YQ_GET(T, v.real = e.patternAngle()), YQ_SET(T, e.setPatternAngle(v.real))),
      real(41, 1, YQ_GET(T, v.real = e.patternScale()), YQ_SET(T, e.setPatternScale(v.real)), 1.0),
      integer(77, 1, YQ_GET(T, v.integer = e.patternDouble() ? 1 : 0), YQ_SET(T, e.setPatternDouble(v.integer != 0))),
      segment(78, 1, &kPatternLines),
      segment(98, 1, &kSeeds, kFieldAlways),
  });
}

}  // namespace

// A single HATCH table, with no picker, is built once on the first call and added to out. Repeated
// calls add the same table again.
void addHatchMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap hatch("HATCH", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbHatch(); },
                          {"AcDbEntity", "AcDbHatch"}, hatchFields());
  out.push_back(&hatch);
}

}  // namespace yqdxf::maps
