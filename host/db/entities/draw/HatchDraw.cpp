// Drawing of hatches: a solid fill as one even-odd set of loops (islands
// stay open), a pattern as its lines clipped to the loops, dashed as its
// definition says. The lines are the drawing's own definition lines when it
// has them (any pattern), else those of a user-defined pattern or of the
// predefined patterns of the table below (their ISO, millimetre form); a
// pattern without lines, or too dense to draw, draws its boundary, so the
// area still shows.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "YqDbHatch.h"
#include "YqGeBulge.h"
#include "YqGiGeometry.h"
#include "YqGiSubEntityTraits.h"
#include "YqGiWorldDraw.h"

namespace {

using Loop2d = std::vector<YqGePoint2d>;

struct PatternLine {
  double angleDeg;
  double spacing;  // between neighbouring lines, drawing units at scale 1
};

// One family of parallel lines to clip: at angle, through base, repeated at
// each multiple of offset, dashed (empty: continuous).
struct Family {
  double angle;
  YqGePoint2d base;
  YqGeVector2d offset;
  const std::vector<double>* dashes;
};

// Dash pieces of one pattern in all: more, and the pattern draws its
// boundary instead (it would read as a tone on screen anyway).
constexpr size_t kMaxPieces = 400000;

struct KnownPattern {
  const char16_t* name;
  PatternLine lines[2];
  int count;
};

// Continuous-line patterns of the ISO pattern file.
constexpr KnownPattern kKnownPatterns[] = {
    {u"ANSI31", {{45.0, 3.175}, {}}, 1},
    {u"ANSI37", {{45.0, 3.175}, {135.0, 3.175}}, 2},
    {u"LINE", {{0.0, 3.175}, {}}, 1},
    {u"NET", {{0.0, 3.175}, {90.0, 3.175}}, 2},
};

// More lines than this in one family: the pattern is drawn as its boundary
// (so dense a pattern reads as a tone, and would cost a line per pixel row).
constexpr double kMaxLinesPerFamily = 20000.0;

bool sameName(const YqString& a, const char16_t* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i) {
    char16_t c = a[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != b[i]) return false;
  }
  return i == a.size() && !b[i];
}

void addArc(const YqGePoint2d& c, double rx, const YqGeVector2d& major, double ratio, double start,
            double sweep, Loop2d& out) {
  const YqGeVector2d minor(-major.y * ratio, major.x * ratio);
  const int steps = std::max(4, static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 32))));
  for (int i = 0; i <= steps; ++i) {
    const double t = start + sweep * i / steps;
    out.emplace_back(c.x + (major.x * std::cos(t) + minor.x * std::sin(t)) * rx,
                     c.y + (major.y * std::cos(t) + minor.y * std::sin(t)) * rx);
  }
}

double ccwSweep(double from, double to) {
  double s = std::fmod(to - from, 2.0 * std::numbers::pi);
  if (s <= 0.0) s += 2.0 * std::numbers::pi;
  return s;
}

Loop2d edgeLoop(const std::vector<YqDbHatch::Edge>& edges) {
  Loop2d out;
  for (const YqDbHatch::Edge& e : edges) {
    switch (e.type) {
      case YqDbHatch::kLine:
        out.push_back(e.start);
        out.push_back(e.end);
        break;
      case YqDbHatch::kCirArc: {
        const double sweep = e.ccw ? ccwSweep(e.startAngle, e.endAngle) : -ccwSweep(e.endAngle, e.startAngle);
        addArc(e.center, e.radius, YqGeVector2d(1, 0), 1.0, e.startAngle, sweep, out);
        break;
      }
      case YqDbHatch::kEllArc: {
        const double len = std::hypot(e.majorAxis.x, e.majorAxis.y);
        if (len == 0.0) break;
        const YqGeVector2d unit(e.majorAxis.x / len, e.majorAxis.y / len);
        const double sweep = e.ccw ? ccwSweep(e.startAngle, e.endAngle) : -ccwSweep(e.endAngle, e.startAngle);
        addArc(e.center, len, unit, e.ratio, e.startAngle, sweep, out);
        break;
      }
      case YqDbHatch::kSpline:  // through its control points
        out.insert(out.end(), e.controlPoints.begin(), e.controlPoints.end());
        break;
    }
  }
  return out;
}

Loop2d polylineLoop(const std::vector<YqGePoint2d>& v, const std::vector<double>& bulges, bool closed) {
  Loop2d out;
  const size_t n = v.size();
  const size_t segments = closed ? n : (n ? n - 1 : 0);
  for (size_t i = 0; i < segments; ++i) {
    const YqGePoint2d& a = v[i];
    const YqGePoint2d& b = v[(i + 1) % n];
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    YqGeBulge::Arc arc;
    if (bulge != 0.0 && YqGeBulge::toArc(a, b, bulge, arc)) {
      addArc(arc.center, arc.radius, YqGeVector2d(1, 0), 1.0, arc.startAngle, arc.sweep, out);
    } else {
      out.push_back(a);
      out.push_back(b);
    }
  }
  if (n == 1) out.push_back(v[0]);
  return out;
}

// Adds the dashes of the stretch [u0, u1] of a line whose pattern starts at
// u = start, as pairs of points (the line is u -> point(u)).
template <typename At>
void addDashes(double u0, double u1, double start, const std::vector<double>& dashes, At at,
               std::vector<YqGePoint2d>& pieces) {
  double period = 0.0;
  for (double d : dashes) period += std::abs(d);
  if (!(period > 0.0)) {
    pieces.push_back(at(u0));
    pieces.push_back(at(u1));
    return;
  }
  double u = start + std::floor((u0 - start) / period) * period;
  while (u < u1 && pieces.size() < kMaxPieces) {
    for (double d : dashes) {
      const double len = std::abs(d);
      if (d >= 0.0) {  // a dash, or a dot (drawn as a point)
        const double a = std::max(u, u0), b = std::min(u + len, u1);
        if (a <= b && (len > 0.0 || u >= u0)) {
          pieces.push_back(at(a));
          pieces.push_back(at(b));
        }
      }
      u += len;
      if (u >= u1) break;
    }
  }
}

// The pieces of a family of lines inside the loops by the even-odd rule, as
// pairs of points; false when there would be too many.
bool clipFamily(const std::vector<Loop2d>& loops, const Family& f, std::vector<YqGePoint2d>& pieces) {
  const double c = std::cos(f.angle), s = std::sin(f.angle);
  // v across the lines, u along them.
  const double spacing = -f.offset.x * s + f.offset.y * c;
  const double shift = f.offset.x * c + f.offset.y * s;
  const double v0 = -f.base.x * s + f.base.y * c, u0 = f.base.x * c + f.base.y * s;
  double vmin = 1e300, vmax = -1e300;
  for (const Loop2d& loop : loops)
    for (const YqGePoint2d& p : loop) {
      const double v = -p.x * s + p.y * c;
      vmin = std::min(vmin, v);
      vmax = std::max(vmax, v);
    }
  const double step = std::abs(spacing);
  if (!(step > 0.0) || vmin > vmax) return true;
  if ((vmax - vmin) / step > kMaxLinesPerFamily) return false;
  std::vector<double> us;
  const double kFirst = std::ceil((vmin - v0) / spacing), kLast = std::floor((vmax - v0) / spacing);
  for (double k = std::min(kFirst, kLast); k <= std::max(kFirst, kLast); k += 1.0) {
    const double v = v0 + k * spacing;
    us.clear();
    for (const Loop2d& loop : loops) {
      const size_t n = loop.size();
      for (size_t i = 0; i < n; ++i) {
        const YqGePoint2d& a = loop[i];
        const YqGePoint2d& b = loop[(i + 1) % n];
        const double va = -a.x * s + a.y * c, vb = -b.x * s + b.y * c;
        if ((va <= v && v < vb) || (vb <= v && v < va)) {
          const double ua = a.x * c + a.y * s, ub = b.x * c + b.y * s;
          us.push_back(ua + (v - va) * (ub - ua) / (vb - va));
        }
      }
    }
    std::sort(us.begin(), us.end());
    auto at = [&](double u) { return YqGePoint2d(u * c - v * s, u * s + v * c); };
    for (size_t i = 0; i + 1 < us.size(); i += 2) {
      if (f.dashes && !f.dashes->empty()) {
        addDashes(us[i], us[i + 1], u0 + k * shift, *f.dashes, at, pieces);
      } else {
        pieces.push_back(at(us[i]));
        pieces.push_back(at(us[i + 1]));
      }
    }
    if (pieces.size() >= kMaxPieces) return false;
  }
  return true;
}

}  // namespace

bool YqDbHatch::subWorldDraw(YqGiWorldDraw* wd) {
  std::vector<Loop2d> loops;
  for (const Loop& loop : m_loops) {
    Loop2d pts = loop.polyline ? polylineLoop(loop.vertices, loop.bulges, loop.closed) : edgeLoop(loop.edges);
    // Consecutive repeats (edge ends meeting the next edge's start) go.
    pts.erase(std::unique(pts.begin(), pts.end(),
                          [](const YqGePoint2d& a, const YqGePoint2d& b) { return a.x == b.x && a.y == b.y; }),
              pts.end());
    if (pts.size() >= 2) loops.push_back(std::move(pts));
  }
  if (loops.empty()) return true;
  const YqGeVector3d n = m_normal.length() > 0.0 ? m_normal.normal() : YqGeVector3d::kZAxis;
  const YqGeMatrix3d toWcs = YqGeMatrix3d::planeToWorld(n);
  auto wcs = [&](const YqGePoint2d& p) { return toWcs * YqGePoint3d(p.x, p.y, m_elevation); };
  YqGiGeometry& geo = wd->geometry();
  YqGiSubEntityTraits& traits = wd->subEntityTraits();
  const YqGiFillType fill = traits.fillType();

  std::vector<Family> families;
  static const std::vector<double> kContinuous;
  if (!isSolidFill() && !m_patternLines.empty()) {
    for (const PatternLine& l : m_patternLines)
      families.push_back({l.angle, l.base, l.offset, &l.dashes});
  } else if (!isSolidFill()) {
    // Lines at angle through the origin, spacing apart.
    auto add = [&](double angle, double spacing) {
      families.push_back({angle, YqGePoint2d(0.0, 0.0),
                          YqGeVector2d(-std::sin(angle) * spacing, std::cos(angle) * spacing),
                          &kContinuous});
    };
    const double deg = std::numbers::pi / 180.0;
    if (m_patternType == kUserDefined) {
      add(m_patternAngle, m_patternSpace);
      if (m_patternDouble) add(m_patternAngle + 90.0 * deg, m_patternSpace);
    } else {
      for (const KnownPattern& k : kKnownPatterns)
        if (sameName(m_patternName, k.name))
          for (int i = 0; i < k.count; ++i)
            add(m_patternAngle + k.lines[i].angleDeg * deg, k.lines[i].spacing * m_patternScale);
    }
  }
  std::vector<YqGePoint2d> pieces;
  for (const Family& f : families) {
    if (!clipFamily(loops, f, pieces)) {
      pieces.clear();  // too dense: the boundary instead
      break;
    }
  }

  if (isSolidFill() || pieces.empty()) {
    // The fill, or the boundary of a pattern that draws no lines.
    std::vector<YqGePoint3d> pts;
    std::vector<uint32_t> sizes;
    for (const Loop2d& loop : loops) {
      sizes.push_back(static_cast<uint32_t>(loop.size()));
      for (const YqGePoint2d& p : loop) pts.push_back(wcs(p));
    }
    traits.setFillType(isSolidFill() ? kYqGiFillAlways : kYqGiFillNever);
    geo.polyPolygon(static_cast<uint32_t>(sizes.size()), sizes.data(), pts.data());
    traits.setFillType(fill);
    return true;
  }
  for (size_t i = 0; i + 1 < pieces.size(); i += 2) {
    const YqGePoint3d seg[] = {wcs(pieces[i]), wcs(pieces[i + 1])};
    if (geo.polyline(2, seg, &n)) break;
  }
  return true;
}
