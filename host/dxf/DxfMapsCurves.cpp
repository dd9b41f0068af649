// Curves:
//
//   record      class         subclass      fields
//   ----------  ------------  ------------  -----------------------------------
//   LINE        YqDbLine      AcDbLine      39 thickness, 10 start, 11 end,
//                                           210 normal
//   CIRCLE      YqDbCircle    AcDbCircle    39, 10 centre (OCS), 40 radius, 210
//   ARC         YqDbArc       AcDbCircle    39, 10 (OCS), 40, 210
//                             AcDbArc       50 start angle, 51 end angle (deg)
//   ELLIPSE     YqDbEllipse   AcDbEllipse   10 centre, [11 major axis, 210
//                                           normal] together, 40 ratio,
//                                           41 start, 42 end parameter
//   LWPOLYLINE  YqDbPolyline  AcDbPolyline  90 count (derived), 70 flags (1
//                                           closed, 128 plinegen), 43 constant
//                                           width, 38 elevation, 39 thickness,
//                                           [10 20 91 40 41 42] vertices, 210
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbArc.h"
#include "YqDbCircle.h"
#include "YqDbEllipse.h"
#include "YqDbLine.h"
#include "YqDbPolyline.h"

#include <memory>

namespace yqdxf::maps {
namespace {

// ---- ELLIPSE axis and normal ---------------------------------------------
// The major axis must stay perpendicular to the normal, so both are set at
// once, after the record's other fields.

bool ellipseMember(int code) {
  // The member codes are the major axis (11, 21, 31) and the normal (210, 220, 230).
  return code == 11 || code == 21 || code == 31 || code == 210 || code == 220 || code == 230;
}

// Starts from the entity's current axis and normal, so any component the file lacks keeps its
// value. Both are then applied in one set call, together with the center, ratio and parameters the
// entity holds when this runs. A rejected combination only raises a warning.
void ellipseRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& e = static_cast<YqDbEllipse&>(obj);
  YqGeVector3d axis = e.majorAxis();
  YqGeVector3d n = e.normal();
  for (const DxfTag& t : tags) {
    const double d = tagReal(ctx, t);
    switch (t.code) {
      case 11: axis.x = d; break;
      case 21: axis.y = d; break;
      case 31: axis.z = d; break;
      case 210: n.x = d; break;
      case 220: n.y = d; break;
      case 230: n.z = d; break;
      default: break;
    }
  }
  if (e.set(e.center(), n, axis, e.radiusRatio(), e.startParam(), e.endParam()) != Yqx::eOk)
    ctx.warn(tags.front(), "ELLIPSE axis and normal do not fit together; kept as read in the file only");
}

// The file's axis and normal are the object's when setting them on a copy
// (which normalises as reading did) gives the object's.
bool ellipseSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  // Unlike reading, this starts from a zero axis and a (0, 0, 1) normal. The copy is then set the
  // same way, and the vectors are compared exactly, so any normalisation done by set counts as
  // equal.
  const auto& e = static_cast<const YqDbEllipse&>(obj);
  YqGeVector3d axis(0, 0, 0), n(0, 0, 1);
  for (const DxfTag& t : tags) {
    const double d = tagReal(ctx, t);
    switch (t.code) {
      case 11: axis.x = d; break;
      case 21: axis.y = d; break;
      case 31: axis.z = d; break;
      case 210: n.x = d; break;
      case 220: n.y = d; break;
      case 230: n.z = d; break;
      default: break;
    }
  }
  std::unique_ptr<YqDbEllipse> copy(e.clone());
  copy->set(e.center(), n, axis, e.radiusRatio(), e.startParam(), e.endParam());
  const YqGeVector3d& a = e.majorAxis();
  const YqGeVector3d& m = e.normal();
  const YqGeVector3d& ca = copy->majorAxis();
  const YqGeVector3d& cm = copy->normal();
  return a.x == ca.x && a.y == ca.y && a.z == ca.z && m.x == cm.x && m.y == cm.y && m.z == cm.z;
}

// The original tags are ignored: the axis is written as 11 and then the normal as 210, both as
// points.
void ellipseWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& e = static_cast<const YqDbEllipse&>(obj);
  ctx.point(11, asPoint(e.majorAxis()));
  ctx.point(210, asPoint(e.normal()));
}

const DxfSegment kEllipseAxes{ellipseMember, ellipseRead, ellipseSame, ellipseWrite};

// ---- LWPOLYLINE vertices ----------------------------------------------------

struct Vertex {
  double x = 0, y = 0, bulge = 0, startWidth = 0, endWidth = 0;
};

// 43 (constant width) belongs to the vertices: it is their default width.
bool vertexMember(int code) {
  return code == 10 || code == 20 || code == 91 || code == 40 || code == 41 || code == 42 || code == 43;
}

template <class Ctx>
std::vector<Vertex> parseVertices(const Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<Vertex> verts;
  double constant = 0;
  for (const DxfTag& t : tags) {
    if (t.code == 43) constant = tagReal(ctx, t);
    if (t.code == 10) {
      verts.emplace_back();
      verts.back().startWidth = verts.back().endWidth = constant;
    }
    if (verts.empty()) continue;
    Vertex& v = verts.back();
    switch (t.code) {
      case 10: v.x = tagReal(ctx, t); break;
      case 20: v.y = tagReal(ctx, t); break;
      case 40: v.startWidth = tagReal(ctx, t); break;
      case 41: v.endWidth = tagReal(ctx, t); break;
      case 42: v.bulge = tagReal(ctx, t); break;
      default: break;
    }
  }
  return verts;
}

// Clears the vertices, then appends them in order. If adding a vertex with its widths fails, it is
// added again without widths.
void vertexRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& e = static_cast<YqDbPolyline&>(obj);
  e.reset();
  for (const Vertex& v : parseVertices(ctx, tags))
    if (e.addVertexAt(e.numVerts(), YqGePoint2d(v.x, v.y), v.bulge, v.startWidth, v.endWidth) != Yqx::eOk)
      e.addVertexAt(e.numVerts(), YqGePoint2d(v.x, v.y), v.bulge);
}

// The count must match, then each point, bulge and width is compared exactly.
bool vertexSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& e = static_cast<const YqDbPolyline&>(obj);
  const auto verts = parseVertices(ctx, tags);
  if (verts.size() != e.numVerts()) return false;
  for (unsigned i = 0; i < e.numVerts(); ++i) {
    YqGePoint2d p;
    double b = 0, sw = 0, ew = 0;
    e.getPointAt(i, p);
    e.getBulgeAt(i, b);
    e.getWidthsAt(i, sw, ew);
    const Vertex& v = verts[i];
    if (p.x != v.x || p.y != v.y || b != v.bulge || sw != v.startWidth || ew != v.endWidth) return false;
  }
  return true;
}

// 43 is written if the original had it, or, for a new record, if the widths are uniform and
// non-zero. Its value is 0 when they are not uniform. Per-vertex 40 and 41 are written when the
// original had them or when the widths differ. New vertices all of width 2 give 43 = 2.0 and then
// only 10 and 20 per vertex.
void vertexWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  const auto& e = static_cast<const YqDbPolyline&>(obj);
  // Widths are written per vertex unless a constant width (43) covers them.
  double constant = 0;
  const bool uniform = e.getConstantWidth(constant) == Yqx::eOk;
  bool hadWidths = false;
  bool hadConstant = false;
  for (const DxfTag& t : original) {
    if (t.code == 40 || t.code == 41) hadWidths = true;
    if (t.code == 43) hadConstant = true;
  }
  if (hadConstant || (original.empty() && uniform && constant != 0)) ctx.real(43, uniform ? constant : 0.0);
  for (unsigned i = 0; i < e.numVerts(); ++i) {
    YqGePoint2d p;
    double b = 0, sw = 0, ew = 0;
    e.getPointAt(i, p);
    e.getBulgeAt(i, b);
    e.getWidthsAt(i, sw, ew);
    ctx.real(10, p.x);
    ctx.real(20, p.y);
    if (hadWidths || !uniform) {
      ctx.real(40, sw);
      ctx.real(41, ew);
    }
    // A bulge of 0 is left out.
    if (b != 0) ctx.real(42, b);
  }
}

const DxfSegment kVertices{vertexMember, vertexRead, vertexSame, vertexWrite};

}  // namespace

void addCurveMaps(std::vector<DxfTypeMap*>& out) {
  // LINE points are stored and written as they are, with no OCS conversion.
  static DxfTypeMap line(
      "LINE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbLine(); }, {"AcDbEntity", "AcDbLine"},
      withEntity({
          real(39, 1, YQ_GET(YqDbLine, v.real = e.thickness()), YQ_SET(YqDbLine, e.setThickness(v.real))),
          point(10, 1, YQ_GET(YqDbLine, v.point = e.startPoint()), YQ_SET(YqDbLine, e.setStartPoint(v.point)), {},
                kFieldAlways),
          point(11, 1, YQ_GET(YqDbLine, v.point = e.endPoint()), YQ_SET(YqDbLine, e.setEndPoint(v.point)), {},
                kFieldAlways),
          normal(210, 1, YQ_GET(YqDbLine, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbLine, e.setNormal(asVector(v.point)))),
      }));
  // CIRCLE and ARC centres go through the OCS of the entity's normal, like an INSERT position, so
  // the setter depends on the normal held when it runs.
  static DxfTypeMap circle(
      "CIRCLE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbCircle(); },
      {"AcDbEntity", "AcDbCircle"},
      withEntity({
          real(39, 1, YQ_GET(YqDbCircle, v.real = e.thickness()), YQ_SET(YqDbCircle, e.setThickness(v.real))),
          point(10, 1, YQ_GET(YqDbCircle, v.point = toOcs(e.normal(), e.center())),
                YQ_SET(YqDbCircle, e.setCenter(toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs),
          real(40, 1, YQ_GET(YqDbCircle, v.real = e.radius()), YQ_SET(YqDbCircle, e.setRadius(v.real)), 0,
               kFieldAlways),
          normal(210, 1, YQ_GET(YqDbCircle, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbCircle, e.setNormal(asVector(v.point)))),
      }));
  static DxfTypeMap arc(
      "ARC", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbArc(); },
      {"AcDbEntity", "AcDbCircle", "AcDbArc"},
      withEntity({
          real(39, 1, YQ_GET(YqDbArc, v.real = e.thickness()), YQ_SET(YqDbArc, e.setThickness(v.real))),
          point(10, 1, YQ_GET(YqDbArc, v.point = toOcs(e.normal(), e.center())),
                YQ_SET(YqDbArc, e.setCenter(toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs),
          real(40, 1, YQ_GET(YqDbArc, v.real = e.radius()), YQ_SET(YqDbArc, e.setRadius(v.real)), 0, kFieldAlways),
          normal(210, 1, YQ_GET(YqDbArc, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbArc, e.setNormal(asVector(v.point)))),
          angle(50, 2, YQ_GET(YqDbArc, v.real = e.startAngle()), YQ_SET(YqDbArc, e.setStartAngle(v.real)),
                kFieldAlways),
          angle(51, 2, YQ_GET(YqDbArc, v.real = e.endAngle()), YQ_SET(YqDbArc, e.setEndAngle(v.real)),
                kFieldAlways),
      }));
  // The axis and normal segment sits at 11, between the centre and the ratio.
  static DxfTypeMap ellipse(
      "ELLIPSE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbEllipse(); },
      {"AcDbEntity", "AcDbEllipse"},
      withEntity({
          point(10, 1, YQ_GET(YqDbEllipse, v.point = e.center()), YQ_SET(YqDbEllipse, e.setCenter(v.point)), {},
                kFieldAlways),
          segment(11, 1, &kEllipseAxes, kFieldAlways),
          real(40, 1, YQ_GET(YqDbEllipse, v.real = e.radiusRatio()),
               YQ_SET(YqDbEllipse, e.setRadiusRatio(v.real)), 0, kFieldAlways),
          real(41, 1, YQ_GET(YqDbEllipse, v.real = e.startParam()), YQ_SET(YqDbEllipse, e.setStartParam(v.real)),
               0, kFieldAlways),
          real(42, 1, YQ_GET(YqDbEllipse, v.real = e.endParam()), YQ_SET(YqDbEllipse, e.setEndParam(v.real)), 0,
               kFieldAlways),
      }));
  // 90 is read-only and comes from the vertex count. 70 keeps only bit 1 (closed) and bit 128
  // (plinegen).
  static DxfTypeMap lwpolyline(
      "LWPOLYLINE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbPolyline(); },
      {"AcDbEntity", "AcDbPolyline"},
      withEntity({
          integer(90, 1, YQ_GET(YqDbPolyline, v.integer = e.numVerts()), nullptr, 0,
                  kFieldAlways | kFieldReadOnly),
          bits(70, 1, 1 | 128,
               YQ_GET(YqDbPolyline, v.integer = (e.isClosed() ? 1 : 0) | (e.hasPlinegen() ? 128 : 0)),
               YQ_SET(YqDbPolyline, {
                 e.setClosed(v.integer & 1);
                 e.setPlinegen(v.integer & 128);
               }),
               kFieldAlways),
          real(38, 1, YQ_GET(YqDbPolyline, v.real = e.elevation()), YQ_SET(YqDbPolyline, e.setElevation(v.real))),
          real(39, 1, YQ_GET(YqDbPolyline, v.real = e.thickness()), YQ_SET(YqDbPolyline, e.setThickness(v.real))),
          segment(10, 1, &kVertices, kFieldAlways),
          normal(210, 1, YQ_GET(YqDbPolyline, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbPolyline, e.setNormal(asVector(v.point)))),
      }));
  // Order of registration: LINE, CIRCLE, ARC, ELLIPSE, LWPOLYLINE.
  out.push_back(&line);
  out.push_back(&circle);
  out.push_back(&arc);
  out.push_back(&ellipse);
  out.push_back(&lwpolyline);
}

}  // namespace yqdxf::maps
