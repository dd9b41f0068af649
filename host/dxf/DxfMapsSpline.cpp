// Splines:
//
//   record  class       subclass    fields
//   ------  ----------  ----------  -------------------------------------------
//   SPLINE  YqDbSpline  AcDbSpline  210 normal, 70 flags, 71 degree, 72 knots,
//                                   73 control points, 74 fit points (counts,
//                                   derived), 42 knot, 43 control point, 44
//                                   fit tolerance, 12 start, 13 end tangent,
//                                   [40 knots, 41 weights, 10 control points,
//                                   11 fit points] together
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbSpline.h"

namespace yqdxf::maps {
namespace {

// These are the codes claimed by the spline curve segment: knots, weights, and the x, y and z of
// control points and fit points. Tags 42 to 44 and 12, 13 remain separate fields.
bool curveMember(int code) {
  return code == 40 || code == 41 || code == 10 || code == 20 || code == 30 || code == 11 || code == 21 ||
         code == 31;
}

struct CurveData {
  std::vector<double> knots;
  std::vector<double> weights;
  std::vector<YqGePoint3d> control;
  std::vector<YqGePoint3d> fit;
};

// Every tag is first read as a real, even one whose code is not used. A y or z attaches to the
// most recent point of its kind, and one that comes before any such point is dropped. For example,
// 10 1, 20 2, 11 5, 31 7 gives control (1, 2, 0) and fit (5, 0, 7).
template <class Ctx>
CurveData parseCurve(const Ctx& ctx, std::span<const DxfTag> tags) {
  CurveData c;
  for (const DxfTag& t : tags) {
    const double d = tagReal(ctx, t);
    switch (t.code) {
      case 40: c.knots.push_back(d); break;
      case 41: c.weights.push_back(d); break;
      case 10: c.control.emplace_back(d, 0, 0); break;
      case 20: if (!c.control.empty()) c.control.back().y = d; break;
      case 30: if (!c.control.empty()) c.control.back().z = d; break;
      case 11: c.fit.emplace_back(d, 0, 0); break;
      case 21: if (!c.fit.empty()) c.fit.back().y = d; break;
      case 31: if (!c.fit.empty()) c.fit.back().z = d; break;
      default: break;
    }
  }
  return c;
}

// Uses the degree the spline holds when this runs. If knots, control points and weights together
// are rejected, it retries without weights. If that also fails, the only effect is a warning. Fit
// points are set on their own, so either step can fail while the other succeeds.
void curveRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& e = static_cast<YqDbSpline&>(obj);
  CurveData c = parseCurve(ctx, tags);
  if (e.setNurbsData(e.degree(), c.knots, c.control, c.weights) != Yqx::eOk &&
      e.setNurbsData(e.degree(), c.knots, c.control, {}) != Yqx::eOk)
    ctx.warn(tags.front(), "SPLINE knots or control points not read; kept as read in the file only");
  if (e.setFitPoints(c.fit) != Yqx::eOk)
    ctx.warn(tags.front(), "SPLINE fit points not read; kept as read in the file only");
}

// Compares exactly, coordinate by coordinate, with no tolerance.
bool samePoints(const std::vector<YqGePoint3d>& a, const std::vector<YqGePoint3d>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].z != b[i].z) return false;
  return true;
}

// Parses the file's tags again and compares all four lists with exact equality. Any difference in
// length or value means the segment is written anew.
bool curveSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& e = static_cast<const YqDbSpline&>(obj);
  const CurveData c = parseCurve(ctx, tags);
  return c.knots == e.knots() && c.weights == e.weights() && samePoints(c.control, e.controlPoints()) &&
         samePoints(c.fit, e.fitPoints());
}

// Writes the lists from the object in a fixed order: knots, weights, control points, fit points.
// This order holds however the original tags were ordered.
void curveWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& e = static_cast<const YqDbSpline&>(obj);
  for (double k : e.knots()) ctx.real(40, k);
  for (double w : e.weights()) ctx.real(41, w);
  for (const YqGePoint3d& p : e.controlPoints()) ctx.point(10, p);
  for (const YqGePoint3d& p : e.fitPoints()) ctx.point(11, p);
}

const DxfSegment kCurve{curveMember, curveRead, curveSame, curveWrite};

}  // namespace

// The map is a function-local static built once, so every call appends the same pointer.
void addSplineMaps(std::vector<DxfTypeMap*>& out) {
  // The counts 72 to 74 have no setter and are derived from the vector sizes. The value after each
  // setter is 0 for flags, 3 for degree and 1e-10 for the three tolerances.
  static DxfTypeMap spline(
      "SPLINE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbSpline(); }, {"AcDbEntity", "AcDbSpline"},
      withEntity({
          normal(210, 1, YQ_GET(YqDbSpline, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbSpline, e.setNormal(asVector(v.point)))),
          integer(70, 1, YQ_GET(YqDbSpline, v.integer = e.flags()),
                  YQ_SET(YqDbSpline, e.setFlags(static_cast<int>(v.integer))), 0, kFieldAlways),
          integer(71, 1, YQ_GET(YqDbSpline, v.integer = e.degree()),
                  YQ_SET(YqDbSpline, e.setDegree(static_cast<int>(v.integer))), 3, kFieldAlways),
          integer(72, 1, YQ_GET(YqDbSpline, v.integer = static_cast<int64_t>(e.knots().size())), nullptr, 0,
                  kFieldAlways | kFieldReadOnly),
          integer(73, 1, YQ_GET(YqDbSpline, v.integer = static_cast<int64_t>(e.controlPoints().size())), nullptr, 0,
                  kFieldAlways | kFieldReadOnly),
          integer(74, 1, YQ_GET(YqDbSpline, v.integer = static_cast<int64_t>(e.fitPoints().size())), nullptr, 0,
                  kFieldAlways | kFieldReadOnly),
          real(42, 1, YQ_GET(YqDbSpline, v.real = e.knotTolerance()),
               YQ_SET(YqDbSpline, e.setKnotTolerance(v.real)), 1e-10),
          real(43, 1, YQ_GET(YqDbSpline, v.real = e.controlPointTolerance()),
               YQ_SET(YqDbSpline, e.setControlPointTolerance(v.real)), 1e-10),
          real(44, 1, YQ_GET(YqDbSpline, v.real = e.fitTolerance()), YQ_SET(YqDbSpline, e.setFitTolerance(v.real)),
               1e-10),
          point(12, 1, YQ_GET(YqDbSpline, v.point = asPoint(e.startTangent())),
                YQ_SET(YqDbSpline, e.setStartTangent(asVector(v.point)))),
          point(13, 1, YQ_GET(YqDbSpline, v.point = asPoint(e.endTangent())),
                YQ_SET(YqDbSpline, e.setEndTangent(asVector(v.point)))),
          segment(40, 1, &kCurve, kFieldAlways),
      }));
  out.push_back(&spline);
}

}  // namespace yqdxf::maps
