// Points, solids, faces and images:
//
//   record   class            subclass          fields
//   -------  ---------------  ----------------  --------------------------------
//   POINT    YqDbPoint        AcDbPoint         10 position, 39 thickness,
//                                               210 normal, 50 symbol angle
//                                               (deg)
//   SOLID    YqDbSolid        AcDbTrace         10, 11, 12, 13 corners (OCS),
//   TRACE    YqDbTrace        AcDbTrace         39 thickness, 210 normal
//   3DFACE   YqDbFace         AcDbFace          10, 11, 12, 13 vertices,
//                                               70 invisible edges
//   IMAGE    YqDbRasterImage  AcDbRasterImage   10 position, 11 u, 12 v (one
//   WIPEOUT  YqDbWipeout      AcDbWipeout       pixel), 13 size in pixels (2d),
//                                               340 image definition, 280
//                                               clipped, 71 boundary type,
//                                               91 count (derived), [14]
//                                               boundary points (2d, pixels)
//
// The definition's reactor (360) and the display settings stay as read.
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfWriteContext.h"
#include "YqDbFace.h"
#include "YqDbPoint.h"
#include "YqDbRasterImage.h"
#include "YqDbSolid.h"
#include "YqDbTrace.h"
#include "YqDbWipeout.h"

namespace yqdxf::maps {
namespace {

// ---- image clip boundary ----------------------------------------------------

bool boundaryMember(int code) { return code == 14 || code == 24; }

// Builds the boundary from code 14 (x) and 24 (y) tags in file order, skipping every other code. A
// 24 before any 14 is dropped, and a 14 with no 24 after it keeps y at 0. For example, 14 1, 24 2,
// 14 3 gives (1, 2) and (3, 0).
template <class Ctx>
std::vector<YqGePoint2d> parseBoundary(const Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<YqGePoint2d> pts;
  for (const DxfTag& t : tags) {
    if (t.code == 14) pts.emplace_back(tagReal(ctx, t), 0.0);
    if (t.code == 24 && !pts.empty()) pts.back().y = tagReal(ctx, t);
  }
  return pts;
}

// Replaces only the points and passes the image's current boundary type back unchanged. If the
// image rejects the points, the only effect is a warning tied to the boundary's first tag, and the
// object keeps the boundary it held before.
void boundaryRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& e = static_cast<YqDbRasterImage&>(obj);
  if (e.setClipBoundary(e.clipBoundaryType(), parseBoundary(ctx, tags)) != Yqx::eOk)
    ctx.warn(tags.front(), "image clip boundary not read; kept as read in the file only");
}

// Reports whether the file's boundary still matches the object's. Any difference in point count,
// or in any coordinate compared exactly as doubles, counts as a change.
bool boundarySame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& e = static_cast<const YqDbRasterImage&>(obj);
  const auto pts = parseBoundary(ctx, tags);
  if (pts.size() != e.clipBoundary().size()) return false;
  for (size_t i = 0; i < pts.size(); ++i)
    if (pts[i].x != e.clipBoundary()[i].x || pts[i].y != e.clipBoundary()[i].y) return false;
  return true;
}

// Ignores the original tags and writes the whole boundary anew from the object, as one code 14
// point per vertex with z set to 0. The read-only 91 count is derived from the same vector, so it
// always matches the number of points written here.
void boundaryWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  for (const YqGePoint2d& p : static_cast<const YqDbRasterImage&>(obj).clipBoundary())
    ctx.point(14, YqGePoint3d(p.x, p.y, 0), true);
}

// Bundles the four hooks so the 14 and 24 tags are read, compared and written together as one
// unit, not field by field.
const DxfSegment kBoundary{boundaryMember, boundaryRead, boundarySame, boundaryWrite};

// The fields of a SOLID or TRACE.
std::vector<DxfField> quadFields() {
  // SOLID and TRACE build their fields through this one function. Each call returns a fresh
  // vector, and every getter and setter goes through YqDbSolid.
  std::vector<DxfField> f;
  f.push_back(real(39, 1, YQ_GET(YqDbSolid, v.real = e.thickness()), YQ_SET(YqDbSolid, e.setThickness(v.real))));
  // Corner i uses code 10 + i. The object holds corners in WCS: the getter converts them to OCS
  // about the entity's normal, and the setter converts back with toWcs. The setter uses the normal
  // the entity holds at the moment it runs, so a corner read before a changed 210 is converted
  // about the old normal.
  f.push_back(point(10, 1, YQ_GET(YqDbSolid, YqGePoint3d p; e.getPointAt(0, p); v.point = toOcs(e.normal(), p)),
                    YQ_SET(YqDbSolid, e.setPointAt(0, toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs));
  f.push_back(point(11, 1, YQ_GET(YqDbSolid, YqGePoint3d p; e.getPointAt(1, p); v.point = toOcs(e.normal(), p)),
                    YQ_SET(YqDbSolid, e.setPointAt(1, toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs));
  f.push_back(point(12, 1, YQ_GET(YqDbSolid, YqGePoint3d p; e.getPointAt(2, p); v.point = toOcs(e.normal(), p)),
                    YQ_SET(YqDbSolid, e.setPointAt(2, toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs));
  f.push_back(point(13, 1, YQ_GET(YqDbSolid, YqGePoint3d p; e.getPointAt(3, p); v.point = toOcs(e.normal(), p)),
                    YQ_SET(YqDbSolid, e.setPointAt(3, toWcs(e.normal(), v.point))), {}, kFieldAlways | kFieldOcs));
  f.push_back(normal(210, 1, YQ_GET(YqDbSolid, v.point = asPoint(e.normal())),
                     YQ_SET(YqDbSolid, e.setNormal(asVector(v.point)))));
  return withEntity(std::move(f));
}

// The fields of an IMAGE or WIPEOUT.
std::vector<DxfField> imageFields() {
  std::vector<DxfField> f;
  // Position, u and v are set together through setOrientation. Each setter rereads the other two
  // vectors from the object, so only its own vector changes.
  f.push_back(point(10, 1, YQ_GET(YqDbRasterImage, v.point = e.position()),
                    YQ_SET(YqDbRasterImage, e.setOrientation(v.point, e.uVector(), e.vVector())), {}, kFieldAlways));
  f.push_back(point(11, 1, YQ_GET(YqDbRasterImage, v.point = asPoint(e.uVector())),
                    YQ_SET(YqDbRasterImage, e.setOrientation(e.position(), asVector(v.point), e.vVector())),
                    {}, kFieldAlways));
  f.push_back(point(12, 1, YQ_GET(YqDbRasterImage, v.point = asPoint(e.vVector())),
                    YQ_SET(YqDbRasterImage, e.setOrientation(e.position(), e.uVector(), asVector(v.point))),
                    {}, kFieldAlways));
  // The size is stored in 2d; on write it gets z 0, and on read the setter keeps only x and y.
  f.push_back(point(13, 1, YQ_GET(YqDbRasterImage, v.point = YqGePoint3d(e.imageSize().x, e.imageSize().y, 0)),
                    YQ_SET(YqDbRasterImage, e.setImageSize(YqGeVector2d(v.point.x, v.point.y))), {},
                    kFieldAlways | kField2d));
  f.push_back(handle(340, 1, YQ_GET(YqDbRasterImage, v.id = e.imageDefId()),
                     YQ_SET(YqDbRasterImage, e.setImageDefId(v.id))));
  f.push_back(integer(280, 1, YQ_GET(YqDbRasterImage, v.integer = e.isClipped() ? 1 : 0),
                      YQ_SET(YqDbRasterImage, e.setClipped(v.integer != 0))));
  // A new boundary type is applied by setting the boundary again with the points the image already
  // holds. The value after the setter here is 1, where the other fields pass 0.
  f.push_back(integer(71, 1, YQ_GET(YqDbRasterImage, v.integer = e.clipBoundaryType()),
                      YQ_SET(YqDbRasterImage, e.setClipBoundary(static_cast<int>(v.integer), e.clipBoundary())),
                      1, kFieldAlways));
  // The count has no setter: on write it is derived from the current boundary size, and on read it
  // is not applied.
  f.push_back(integer(91, 1, YQ_GET(YqDbRasterImage, v.integer = static_cast<int64_t>(e.clipBoundary().size())),
                      nullptr, 0, kFieldAlways | kFieldReadOnly));
  // Attaches the boundary segment at code 14, so that code is handled by kBoundary's hooks rather
  // than as a single field.
  f.push_back(segment(14, 1, &kBoundary, kFieldAlways));
  return withEntity(std::move(f));
}

}  // namespace

// Every map is a function-local static, built on the first call and returned by address. Calling
// this again appends the same six pointers again.
void addShapeMaps(std::vector<DxfTypeMap*>& out) {
  // Code 50 goes through angle() rather than real(), while the object keeps the value as its ECS
  // rotation.
  static DxfTypeMap point(
      "POINT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbPoint(); }, {"AcDbEntity", "AcDbPoint"},
      withEntity({
          maps::point(10, 1, YQ_GET(YqDbPoint, v.point = e.position()), YQ_SET(YqDbPoint, e.setPosition(v.point)),
                      {}, kFieldAlways),
          real(39, 1, YQ_GET(YqDbPoint, v.real = e.thickness()), YQ_SET(YqDbPoint, e.setThickness(v.real))),
          normal(210, 1, YQ_GET(YqDbPoint, v.point = asPoint(e.normal())),
                 YQ_SET(YqDbPoint, e.setNormal(asVector(v.point)))),
          angle(50, 1, YQ_GET(YqDbPoint, v.real = e.ecsRotation()), YQ_SET(YqDbPoint, e.setEcsRotation(v.real))),
      }));
  static DxfTypeMap solid(
      "SOLID", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbSolid(); }, {"AcDbEntity", "AcDbTrace"},
      quadFields());
  static DxfTypeMap trace(
      "TRACE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbTrace(); }, {"AcDbEntity", "AcDbTrace"},
      quadFields());
  // Unlike SOLID and TRACE, the vertices are passed through with no OCS conversion. The setter for
  // code 70 keeps only the low four bits of the value it reads.
  static DxfTypeMap face(
      "3DFACE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbFace(); }, {"AcDbEntity", "AcDbFace"},
      withEntity({
          maps::point(10, 1, YQ_GET(YqDbFace, e.getVertexAt(0, v.point)), YQ_SET(YqDbFace, e.setVertexAt(0, v.point)),
                      {}, kFieldAlways),
          maps::point(11, 1, YQ_GET(YqDbFace, e.getVertexAt(1, v.point)), YQ_SET(YqDbFace, e.setVertexAt(1, v.point)),
                      {}, kFieldAlways),
          maps::point(12, 1, YQ_GET(YqDbFace, e.getVertexAt(2, v.point)), YQ_SET(YqDbFace, e.setVertexAt(2, v.point)),
                      {}, kFieldAlways),
          maps::point(13, 1, YQ_GET(YqDbFace, e.getVertexAt(3, v.point)), YQ_SET(YqDbFace, e.setVertexAt(3, v.point)),
                      {}, kFieldAlways),
          integer(70, 1, YQ_GET(YqDbFace, v.integer = e.invisibleEdges()),
                  YQ_SET(YqDbFace, e.setInvisibleEdges(static_cast<int>(v.integer & 15)))),
      }));
  // IMAGE and WIPEOUT share imageFields, whose getters and setters all work through
  // YqDbRasterImage.
  static DxfTypeMap image(
      "IMAGE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbRasterImage(); },
      {"AcDbEntity", "AcDbRasterImage"}, imageFields());
  static DxfTypeMap wipeout(
      "WIPEOUT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbWipeout(); },
      {"AcDbEntity", "AcDbWipeout"}, imageFields());
  out.push_back(&point);
  out.push_back(&solid);
  out.push_back(&trace);
  out.push_back(&face);
  out.push_back(&image);
  out.push_back(&wipeout);
}

}  // namespace yqdxf::maps
