/*
 * Keeps a hatch as pattern settings, seed points, pattern lines and boundary loops, all in 2D
 * coordinates of the plane given by the normal at the elevation. Each loop is in one of two forms.
 * A polyline loop has vertices with one bulge per vertex and a closed flag. An edge loop has typed
 * edges: lines, circular arcs, elliptic arcs and splines. The polyline flag picks the form, and
 * each getLoopAt overload refuses the other form with eNotApplicable. getGeomExtents maps loops
 * into world coordinates. transformBy maps every 2D item through one matrix from the old plane to
 * the new one.
 */
#include "YqDbHatch.h"

#include <cmath>

#include "EntityGeom.h"
#include "YqGeBulge.h"
#include "YqGeCircArc3d.h"
#include "YqGeEllipArc3d.h"

YQRX_DEFINE_MEMBERS(YqDbHatch, YqDbEntity, "HATCH")

namespace {

bool finite(const YqGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Each edge type checks only its own fields. A spline also needs at least one control point, and
// every control point must be finite.
bool validEdge(const YqDbHatch::Edge& e) {
  switch (e.type) {
    case YqDbHatch::kLine: return finite(e.start) && finite(e.end);
    case YqDbHatch::kCirArc:
      return finite(e.center) && std::isfinite(e.radius) && e.radius > 0.0 &&
             std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
    case YqDbHatch::kEllArc:
      return finite(e.center) && std::isfinite(e.majorAxis.length()) &&
             !e.majorAxis.isZeroLength() && std::isfinite(e.ratio) && e.ratio > 0.0 &&
             e.ratio <= 1.0 && std::isfinite(e.startAngle) && std::isfinite(e.endAngle);
    case YqDbHatch::kSpline:
      if (e.controlPoints.empty()) return false;
      for (const YqGePoint2d& p : e.controlPoints)
        if (!finite(p)) return false;
      return true;
  }
  // A type value outside the four cases is treated as invalid.
  return false;
}

}  // namespace

YqDbHatch::YqDbHatch() = default;
YqDbHatch::~YqDbHatch() = default;

Yqx::ErrorStatus YqDbHatch::setPattern(HatchPatternType type, YqStringView name) {
  // Both the type range and a non-empty name are checked before write access.
  if (type < kUserDefined || type > kCustomDefined || name.empty()) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternType = type;
  m_patternName.assign(name);
  return Yqx::eOk;
}

bool YqDbHatch::isSolidFill() const {
  static constexpr char16_t kSolid[] = u"SOLID";
  // The comparison ignores case only for ASCII letters. Example: "Solid" matches, while "SOLIDS"
  // fails on length.
  if (m_patternName.size() != 5) return false;
  for (size_t i = 0; i < 5; ++i) {
    char16_t c = m_patternName[i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != kSolid[i]) return false;
  }
  return true;
}

Yqx::ErrorStatus YqDbHatch::setPatternAngle(double angle) {
  if (!std::isfinite(angle)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternAngle = yqent::normalizedAngle(angle);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setPatternScale(double scale) {
  if (!std::isfinite(scale) || scale <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternScale = scale;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setPatternSpace(double space) {
  if (!std::isfinite(space) || space <= 0.0) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternSpace = space;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setPatternDouble(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternDouble = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setHatchStyle(HatchStyle style) {
  if (style < kNormal || style > kIgnore) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_style = style;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setAssociative(bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_associative = on;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setElevation(double elevation) {
  if (!std::isfinite(elevation)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_elevation = elevation;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setNormal(const YqGeVector3d& n) {
  if (n.isZeroLength() || !std::isfinite(n.length())) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_normal = yqent::unitNormal(n);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::setSeedPoints(const std::vector<YqGePoint2d>& seeds) {
  for (const YqGePoint2d& p : seeds)
    if (!finite(p)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_seeds = seeds;
  return Yqx::eOk;
}

int YqDbHatch::loopTypeAt(int index) const {
  // An index out of range gives -1 instead of an error.
  return index >= 0 && index < numLoops() ? m_loops[index].type : -1;
}

bool YqDbHatch::isPolylineLoop(int index) const {
  return index >= 0 && index < numLoops() && m_loops[index].polyline;
}

Yqx::ErrorStatus YqDbHatch::appendLoop(int loopType, const std::vector<YqGePoint2d>& vertices,
                                       const std::vector<double>& bulges, bool closed) {
  // A polyline loop needs at least two vertices. bulges is either empty or has one value per
  // vertex.
  if (vertices.size() < 2 || (!bulges.empty() && bulges.size() != vertices.size()))
    return Yqx::eInvalidInput;
  for (const YqGePoint2d& p : vertices)
    if (!finite(p)) return Yqx::eInvalidInput;
  for (double b : bulges)
    if (!std::isfinite(b)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  Loop loop;
  // The polyline bit is forced on here and cleared for edge loops, so the stored type always
  // agrees with the form.
  loop.type = loopType | kPolyline;
  loop.polyline = true;
  loop.closed = closed;
  loop.vertices = vertices;
  // Missing bulges become zeros, which means straight segments.
  loop.bulges = bulges.empty() ? std::vector<double>(vertices.size(), 0.0) : bulges;
  m_loops.push_back(std::move(loop));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::appendLoop(int loopType, const std::vector<Edge>& edges) {
  if (edges.empty()) return Yqx::eInvalidInput;
  for (const Edge& e : edges)
    if (!validEdge(e)) return Yqx::eInvalidInput;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  Loop loop;
  loop.type = loopType & ~kPolyline;
  loop.edges = edges;
  m_loops.push_back(std::move(loop));
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::removeLoopAt(int index) {
  if (index < 0 || index >= numLoops()) return Yqx::eInvalidIndex;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Loops after the removed one each move down one index.
  m_loops.erase(m_loops.begin() + index);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::getLoopAt(int index, int& loopType, std::vector<YqGePoint2d>& vertices,
                                      std::vector<double>& bulges, bool& closed) const {
  if (index < 0 || index >= numLoops()) return Yqx::eInvalidIndex;
  const Loop& loop = m_loops[index];
  // Asking for the polyline form of an edge loop fails without touching the outputs.
  if (!loop.polyline) return Yqx::eNotApplicable;
  loopType = loop.type;
  vertices = loop.vertices;
  bulges = loop.bulges;
  closed = loop.closed;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::getLoopAt(int index, int& loopType, std::vector<Edge>& edges) const {
  if (index < 0 || index >= numLoops()) return Yqx::eInvalidIndex;
  const Loop& loop = m_loops[index];
  if (loop.polyline) return Yqx::eNotApplicable;
  loopType = loop.type;
  edges = loop.edges;
  return Yqx::eOk;
}

void YqDbHatch::addLoopExtents(const Loop& loop, YqDbExtents& ext) const {
  const YqGeMatrix3d toWcs = YqGeMatrix3d::planeToWorld(m_normal);
  auto wcs = [&](const YqGePoint2d& p) { return toWcs * YqGePoint3d(p.x, p.y, m_elevation); };
  if (loop.polyline) {
    const size_t n = loop.vertices.size();
    // A closed loop has one segment per vertex, including the last back to the first; an open loop
    // has one fewer. Example: four closed vertices give four segments, the last from vertices[3]
    // to vertices[0] through the modulo.
    const size_t segments = loop.closed ? n : n - 1;
    // The vertices bound the straight parts. Only segments that toArc turns into an arc add an arc
    // box below.
    for (const YqGePoint2d& p : loop.vertices) ext.addPoint(wcs(p));
    for (size_t i = 0; i < segments; ++i) {
      YqGeBulge::Arc arc;
      if (YqGeBulge::toArc(loop.vertices[i], loop.vertices[(i + 1) % n], loop.bulges[i], arc))
        ext.addExt(YqGeCircArc3d(wcs(arc.center), m_normal, arc.radius, arc.ccwStartAngle(),
                                 arc.ccwEndAngle())
                       .extents());
    }
    return;
  }
  for (const Edge& e : loop.edges) {
    switch (e.type) {
      case kLine: ext.addPoint(wcs(e.start)).addPoint(wcs(e.end)); break;
      case kCirArc: {
        // Clockwise edges swap their start and end, so the 3D arc always receives a
        // counterclockwise range.
        const double s = e.ccw ? e.startAngle : e.endAngle;
        const double t = e.ccw ? e.endAngle : e.startAngle;
        ext.addExt(YqGeCircArc3d(wcs(e.center), m_normal, e.radius, s, t).extents());
        break;
      }
      case kEllArc: {
        const double s = e.ccw ? e.startAngle : e.endAngle;
        const double t = e.ccw ? e.endAngle : e.startAngle;
        // The major axis is a direction, so it is mapped as a vector with no translation and no
        // elevation.
        const YqGeVector3d major = toWcs * YqGeVector3d(e.majorAxis.x, e.majorAxis.y, 0.0);
        ext.addExt(YqGeEllipArc3d(wcs(e.center), major, e.ratio, m_normal, s, t).extents());
        break;
      }
      case kSpline:
        // A spline is bounded here by its control points alone.
        for (const YqGePoint2d& p : e.controlPoints) ext.addPoint(wcs(p));
        break;
    }
  }
}

Yqx::ErrorStatus YqDbHatch::setPatternLines(std::vector<PatternLine> lines) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_patternLines = std::move(lines);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::getGeomExtents(YqDbExtents& extents) const {
  YqDbExtents ext;
  // A hatch with no loops leaves the box invalid and gets eInvalidExtents.
  for (const Loop& loop : m_loops) addLoopExtents(loop, ext);
  if (!ext.isValid()) return Yqx::eInvalidExtents;
  extents = ext;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbHatch::transformBy(const YqGeMatrix3d& xform) {
  double s = 1.0;
  bool mirror = false;
  if (!yqent::isSimilarity(xform, s, mirror)) return Yqx::eCannotScaleNonUniformly;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  const YqGeVector3d normal = yqent::unitNormal(xform * m_normal);
  // Old OCS coordinates to new OCS coordinates.
  const YqGeMatrix3d t =
      YqGeMatrix3d::worldToPlane(normal) * xform * YqGeMatrix3d::planeToWorld(m_normal);
  // Under a similarity the old plane maps onto a plane perpendicular to the new normal, so the
  // image of the plane's origin gives the new elevation.
  double elevation = (t * YqGePoint3d(0.0, 0.0, m_elevation)).z;
  auto point = [&](YqGePoint2d& p) {
    // Only x and y are kept; z is the shared new elevation computed above.
    const YqGePoint3d q = t * YqGePoint3d(p.x, p.y, m_elevation);
    p.set(q.x, q.y);
  };
  auto angleOf = [&](double a) {
    // An angle is carried over as the image of its unit direction and then read back with atan2.
    const YqGeVector3d v = t * YqGeVector3d(std::cos(a), std::sin(a), 0.0);
    return yqent::normalizedAngle(std::atan2(v.y, v.x));
  };
  for (Loop& loop : m_loops) {
    for (YqGePoint2d& p : loop.vertices) point(p);
    if (mirror)
      for (double& b : loop.bulges) b = -b;
    for (Edge& e : loop.edges) {
      switch (e.type) {
        case kLine:
          point(e.start);
          point(e.end);
          break;
        case kCirArc:
          point(e.center);
          // Only circular edges scale their radius. Elliptic edges get their scale through the
          // mapped major axis.
          e.radius *= s;
          e.startAngle = angleOf(e.startAngle);
          e.endAngle = angleOf(e.endAngle);
          // A mirror turns a counterclockwise arc into a clockwise one.
          if (mirror) e.ccw = !e.ccw;
          break;
        case kEllArc: {
          point(e.center);
          const YqGeVector3d major = t * YqGeVector3d(e.majorAxis.x, e.majorAxis.y, 0.0);
          e.majorAxis.set(major.x, major.y);
          // The image's minor axis turns the other way under a mirroring:
          // the parameters change sign (see YqDbEllipse::transformBy).
          if (mirror) {
            e.startAngle = -e.startAngle;
            e.endAngle = -e.endAngle;
            e.ccw = !e.ccw;
          }
          break;
        }
        case kSpline:
          for (YqGePoint2d& p : e.controlPoints) point(p);
          break;
      }
    }
  }
  // Seed points move with the boundary so they stay inside the same regions.
  for (YqGePoint2d& p : m_seeds) point(p);
  for (PatternLine& l : m_patternLines) {
    l.angle = angleOf(l.angle);
    point(l.base);
    // The offset is a vector, so translation does not apply to it.
    const YqGeVector3d o = t * YqGeVector3d(l.offset.x, l.offset.y, 0.0);
    l.offset.set(o.x, o.y);
    // Dash lengths scale by the similarity factor, just as the pattern scale and spacing do below.
    for (double& d : l.dashes) d *= s;
  }
  m_patternAngle = angleOf(m_patternAngle);
  m_patternScale *= s;
  m_patternSpace *= s;
  // The normal and elevation are replaced last, because the point lambda reads m_elevation for
  // every mapped item.
  m_normal = normal;
  m_elevation = elevation;
  return Yqx::eOk;
}
