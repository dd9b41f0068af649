// Old-style polylines (a POLYLINE record, its VERTEX records and a SEQEND):
//
//   record    class           subclass        fields
//   --------  --------------  --------------  -----------------------------
//   POLYLINE  YqDb2dPolyline  AcDb2dPolyline  66 vertices follow (always 1),
//                                             10 (0, 0, elevation), 39
//                                             thickness, 70 flags (1 closed,
//                                             2 curve-fit, 4 spline-fit, 128
//                                             plinegen), 40 41 default
//                                             widths, 75 curve type, 210
//   POLYLINE  YqDb3dPolyline  AcDb3dPolyline  66, 10 (0, 0, 0), 70 flags (8
//                                             always; 1, 4, 128), 75
//
// The flags pick the class (70 bit 8: 3d); polygon meshes (16) and polyface
// meshes (64) are kept as unmapped entities. Each VERTEX adds a vertex:
// 10 location (2d: OCS, x and y; 3d: WCS), 40 41 widths (2d; missing: the
// polyline's default widths), 42 bulge (2d), 70 vertex flags. An edit writes
// vertex i into the i-th VERTEX record, only its changed location, widths,
// bulge and flags replaced; records past the last vertex go, vertices past
// the last record get new records before the SEQEND. A new polyline is
// written whole with its VERTEX records and SEQEND.
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfTagWriter.h"
#include "DxfWriteContext.h"
#include "YqDb2dPolyline.h"
#include "YqDb3dPolyline.h"
#include "YqDbHandle.h"

namespace yqdxf::maps {
namespace {

const DxfTypeMap* pickPolyline(std::span<const DxfTag> tags, bool binary);

DxfTypeMap& polyline2dMap() {
  static DxfTypeMap m(
      "POLYLINE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDb2dPolyline(); },
      {"AcDbEntity", "AcDb2dPolyline"},
      withEntity({
          integer(66, 1, YQ_GET(YqDb2dPolyline, v.integer = 1), nullptr, 0, kFieldAlways | kFieldReadOnly),
          point(10, 1, YQ_GET(YqDb2dPolyline, v.point = YqGePoint3d(0, 0, e.elevation())),
                YQ_SET(YqDb2dPolyline, e.setElevation(v.point.z)), {}, kFieldAlways),
          real(39, 1, YQ_GET(YqDb2dPolyline, v.real = e.thickness()),
               YQ_SET(YqDb2dPolyline, e.setThickness(v.real))),
          bits(70, 1, 1 | 2 | 4 | 128, YQ_GET(YqDb2dPolyline, v.integer = e.polylineFlags()),
               YQ_SET(YqDb2dPolyline, e.setPolylineFlags(static_cast<int>(v.integer & (1 | 2 | 4 | 128)))),
               kFieldAlways),
          real(40, 1, YQ_GET(YqDb2dPolyline, v.real = e.defaultStartWidth()),
               YQ_SET(YqDb2dPolyline, e.setDefaultWidths(v.real, e.defaultEndWidth()))),
          real(41, 1, YQ_GET(YqDb2dPolyline, v.real = e.defaultEndWidth()),
               YQ_SET(YqDb2dPolyline, e.setDefaultWidths(e.defaultStartWidth(), v.real))),
          integer(75, 1, YQ_GET(YqDb2dPolyline, v.integer = e.curveType()),
                  YQ_SET(YqDb2dPolyline, e.setCurveType(static_cast<int>(v.integer)))),
          normal(210, 1, YQ_GET(YqDb2dPolyline, v.point = asPoint(e.normal())),
                 YQ_SET(YqDb2dPolyline, e.setNormal(asVector(v.point)))),
      }),
      pickPolyline);
  return m;
}

DxfTypeMap& polyline3dMap() {
  static DxfTypeMap m(
      "POLYLINE", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDb3dPolyline(); },
      {"AcDbEntity", "AcDb3dPolyline"},
      withEntity({
          integer(66, 1, YQ_GET(YqDb3dPolyline, v.integer = 1), nullptr, 0, kFieldAlways | kFieldReadOnly),
          point(10, 1, YQ_GET(YqDb3dPolyline, v.point = YqGePoint3d(0, 0, 0)), nullptr, {},
                kFieldAlways | kFieldReadOnly),
          bits(70, 1, 1 | 4 | 8 | 128, YQ_GET(YqDb3dPolyline, v.integer = e.polylineFlags() | 8),
               YQ_SET(YqDb3dPolyline, e.setPolylineFlags(static_cast<int>(v.integer & (1 | 4 | 128)))),
               kFieldAlways),
          integer(75, 1, YQ_GET(YqDb3dPolyline, v.integer = e.curveType()),
                  YQ_SET(YqDb3dPolyline, e.setCurveType(static_cast<int>(v.integer)))),
      }),
      pickPolyline);
  return m;
}

const DxfTypeMap* pickPolyline(std::span<const DxfTag> tags, bool binary) {
  int64_t flags = 0;
  for (const DxfTag& t : tags) {
    if (t.code >= 1000) break;
    if (t.code == 70) {
      toInt(t, binary ? DxfFormat::Binary : DxfFormat::Ascii, flags);
      break;
    }
  }
  if (flags & (16 | 64)) return nullptr;  // meshes stay unmapped
  return (flags & 8) ? &polyline3dMap() : &polyline2dMap();
}

// One VERTEX record's values, missing ones at their defaults.
struct VertexTags {
  double x = 0, y = 0, z = 0, startWidth = 0, endWidth = 0, bulge = 0;
  int flags = 0;
};

template <class Ctx>
VertexTags parseVertex(const Ctx& ctx, std::span<const DxfTag> tags, double defStart, double defEnd) {
  VertexTags v;
  v.startWidth = defStart;
  v.endWidth = defEnd;
  for (const DxfTag& t : tags) {
    if (t.code >= 1000) break;
    switch (t.code) {
      case 10: v.x = tagReal(ctx, t); break;
      case 20: v.y = tagReal(ctx, t); break;
      case 30: v.z = tagReal(ctx, t); break;
      case 40: v.startWidth = tagReal(ctx, t); break;
      case 41: v.endWidth = tagReal(ctx, t); break;
      case 42: v.bulge = tagReal(ctx, t); break;
      case 70: v.flags = static_cast<int>(tagInt(ctx, t)); break;
      default: break;
    }
  }
  return v;
}

// The values an edited vertex writes: code -> value, for the codes it owns.
struct Wanted {
  int code;
  double value;
  double absent;  // what a missing tag means
  bool integer = false;
  int64_t ignored = 0;  // integer bits a file may lack (32, the 3d vertex bit)
};

std::vector<Wanted> wantedOf(const YqDbObject& obj, size_t i) {
  if (const auto* p2 = YqDb2dPolyline::cast(&obj)) {
    const YqDb2dPolyline::Vertex& v = p2->vertices()[i];
    return {{10, v.pt.x, 0.0},
            {20, v.pt.y, 0.0},
            {40, v.startWidth, p2->defaultStartWidth()},
            {41, v.endWidth, p2->defaultEndWidth()},
            {42, v.bulge, 0.0},
            {70, static_cast<double>(v.flags), 0.0, true}};
  }
  const YqDb3dPolyline::Vertex& v = YqDb3dPolyline::cast(&obj)->vertices()[i];
  return {{10, v.pt.x, 0.0}, {20, v.pt.y, 0.0}, {30, v.pt.z, 0.0}, {70, static_cast<double>(v.flags | 32), 0.0, true, 32}};
}

size_t vertexCount(const YqDbObject& obj) {
  if (const auto* p2 = YqDb2dPolyline::cast(&obj)) return p2->numVerts();
  if (const auto* p3 = YqDb3dPolyline::cast(&obj)) return p3->numVerts();
  return 0;
}

// One VERTEX record with its changed values replaced and values the record
// lacks added before its extended data.
void patchVertex(DxfWriteContext& ctx, std::span<const DxfTag> record, const std::vector<Wanted>& wanted) {
  std::vector<bool> seen(wanted.size(), false);
  const auto write = [&](const Wanted& w) {
    if (w.integer)
      ctx.integer(w.code, static_cast<int64_t>(w.value));
    else
      ctx.real(w.code, w.value);
  };
  bool added = false;
  const auto addMissing = [&]() {
    if (added) return;
    added = true;
    for (size_t k = 0; k < wanted.size(); ++k)
      if (!seen[k] && wanted[k].value != wanted[k].absent) write(wanted[k]);
  };
  for (const DxfTag& t : record) {
    if (t.code >= 1000) addMissing();
    size_t k = 0;
    while (k < wanted.size() && (t.code >= 1000 || wanted[k].code != t.code)) ++k;
    if (k == wanted.size() || seen[k]) {
      ctx.writer().writeTag(t);
      continue;
    }
    seen[k] = true;
    const Wanted& w = wanted[k];
    const bool same = w.integer ? (tagInt(ctx, t) & ~w.ignored) == (static_cast<int64_t>(w.value) & ~w.ignored)
                                : tagReal(ctx, t) == w.value;
    if (same)
      ctx.writer().writeTag(t);
    else
      write(w);
  }
  addMissing();
}

}  // namespace

void addPolylineMaps(std::vector<DxfTypeMap*>& out) {
  out.push_back(&polyline2dMap());
  out.push_back(&polyline3dMap());
}

bool isSequencePolyline(const YqDbObject& obj) {
  return YqDb2dPolyline::cast(&obj) || YqDb3dPolyline::cast(&obj);
}

void readPolylineVertex(DxfReadContext& ctx, YqDbObject& polyline, std::span<const DxfTag> tags) {
  if (auto* p2 = YqDb2dPolyline::cast(&polyline)) {
    const VertexTags t = parseVertex(ctx, tags, p2->defaultStartWidth(), p2->defaultEndWidth());
    YqDb2dPolyline::Vertex v;
    v.pt.set(t.x, t.y);
    v.bulge = t.bulge;
    v.startWidth = t.startWidth;
    v.endWidth = t.endWidth;
    v.flags = t.flags;
    if (p2->appendVertex(v) != Yqx::eOk) {
      // Kept in memory as a plain vertex; the record itself stays as read.
      ctx.warn(tags.front(), "VERTEX with invalid widths or bulge read as a plain vertex");
      v.bulge = v.startWidth = v.endWidth = 0.0;
      p2->appendVertex(v);
    }
  } else if (auto* p3 = YqDb3dPolyline::cast(&polyline)) {
    const VertexTags t = parseVertex(ctx, tags, 0.0, 0.0);
    YqDb3dPolyline::Vertex v;
    v.pt.set(t.x, t.y, t.z);
    v.flags = t.flags & ~32;
    p3->appendVertex(v);
  }
}

void patchPolylineVertices(DxfWriteContext& ctx, const YqDbObject& polyline, std::span<const DxfTag> rest,
                           bool handles, const std::function<uint64_t()>& takeHandle) {
  // Records start at each code 0 tag.
  std::vector<std::span<const DxfTag>> records;
  for (size_t i = 0; i < rest.size();) {
    size_t j = i + 1;
    while (j < rest.size() && rest[j].code != 0) ++j;
    records.push_back(rest.subspan(i, j - i));
    i = j;
  }
  const size_t count = vertexCount(polyline);
  size_t index = 0;
  const auto addNew = [&]() {
    for (; index < count; ++index) emitPolylineVertex(ctx, polyline, index, handles, takeHandle);
  };
  for (const auto& record : records) {
    if (record.front().value == "VERTEX") {
      if (index < count) patchVertex(ctx, record, wantedOf(polyline, index++));
      continue;  // a vertex removed: its record goes
    }
    addNew();  // vertices added go before the SEQEND
    for (const DxfTag& t : record) ctx.writer().writeTag(t);
  }
  addNew();
}

void emitPolylineVertex(DxfWriteContext& ctx, const YqDbObject& polyline, size_t i, bool handles,
                        const std::function<uint64_t()>& takeHandle) {
  const auto* ent = YqDbEntity::cast(&polyline);
  const auto* p2 = YqDb2dPolyline::cast(&polyline);
  const auto* p3 = YqDb3dPolyline::cast(&polyline);
  ctx.raw(0, "VERTEX");
  if (handles) ctx.raw(5, YqDbHandle(takeHandle()).toString());
  if (!ctx.r12()) {
    ctx.handle(330, polyline.objectId());
    ctx.raw(100, "AcDbEntity");
  }
  ctx.text(8, ent->layer());
  if (!ctx.r12()) {
    ctx.raw(100, "AcDbVertex");
    ctx.raw(100, p2 ? "AcDb2dVertex" : "AcDb3dPolylineVertex");
  }
  if (p2) {
    const YqDb2dPolyline::Vertex& v = p2->vertices()[i];
    ctx.point(10, YqGePoint3d(v.pt.x, v.pt.y, p2->elevation()));
    if (v.startWidth != 0.0) ctx.real(40, v.startWidth);
    if (v.endWidth != 0.0) ctx.real(41, v.endWidth);
    if (v.bulge != 0.0) ctx.real(42, v.bulge);
    ctx.integer(70, v.flags);
  } else if (p3) {
    const YqDb3dPolyline::Vertex& v = p3->vertices()[i];
    ctx.point(10, v.pt);
    ctx.integer(70, v.flags | 32);
  }
}

size_t polylineVertexCount(const YqDbObject& polyline) { return vertexCount(polyline); }

}  // namespace yqdxf::maps
