#pragma once
// The attribute tables, one family per file (DxfMaps*.cpp), and the helpers
// they are written with. Internal to the DXF layer.
//
// A table lists its subclass markers and, in file order, its fields:
//   real / integer / bits / text / point / handle / name / segment
//     (code, subclass index, getter, setter, default, flags)
// Getters and setters are written with YQ_GET / YQ_SET, which bind `e` to
// the object as the given class and `v` to the DxfValue.
#include "DxfTag.h"
#include "DxfTypeMap.h"
#include "YqDbObject.h"
#include "YqGePoint3d.h"
#include "YqGeVector3d.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace yqdxf {
class DxfTextCodec;
class DxfReadContext;
class DxfWriteContext;
}  // namespace yqdxf

#define YQ_GET(T, body)                                            \
  [](const YqDbObject& o_, ::yqdxf::DxfValue& v) {                 \
    const T& e = static_cast<const T&>(o_);                        \
    (void)e;                                                       \
    (void)v;                                                       \
    body;                                                          \
  }
#define YQ_SET(T, body)                                            \
  [](YqDbObject& o_, ::yqdxf::DxfValue& v) {                       \
    T& e = static_cast<T&>(o_);                                    \
    (void)e;                                                       \
    (void)v;                                                       \
    body;                                                          \
  }

namespace yqdxf::maps {

void addAll(std::vector<DxfTypeMap*>& out);
void addCommonMaps(std::vector<DxfTypeMap*>& out);
void addCurveMaps(std::vector<DxfTypeMap*>& out);
void addTextMaps(std::vector<DxfTypeMap*>& out);
void addBlockRefMaps(std::vector<DxfTypeMap*>& out);
void addDimensionMaps(std::vector<DxfTypeMap*>& out);
void addHatchMaps(std::vector<DxfTypeMap*>& out);
void addMiscEntityMaps(std::vector<DxfTypeMap*>& out);
void addShapeMaps(std::vector<DxfTypeMap*>& out);
void addSplineMaps(std::vector<DxfTypeMap*>& out);
void addPolylineMaps(std::vector<DxfTypeMap*>& out);
void addSymbolTableMaps(std::vector<DxfTypeMap*>& out);
void addObjectMaps(std::vector<DxfTypeMap*>& out);

// Old-style polylines (DxfMapsPolyline.cpp): the POLYLINE record is the
// entity's, its VERTEX records fill its vertices.
bool isSequencePolyline(const YqDbObject& obj);
// Adds the vertex of one VERTEX record's tags (does nothing for another kind).
void readPolylineVertex(DxfReadContext& ctx, YqDbObject& polyline, std::span<const DxfTag> tags);
// Writes the records after an edited POLYLINE record (`rest`: its VERTEX
// records and SEQEND, as read): vertex i in the i-th VERTEX record with its
// changed values replaced; records past the last vertex dropped, vertices
// past the last record written new before the SEQEND.
void patchPolylineVertices(DxfWriteContext& ctx, const YqDbObject& polyline, std::span<const DxfTag> rest,
                           bool handles, const std::function<uint64_t()>& takeHandle);
// The VERTEX record of vertex i of a polyline written in full.
void emitPolylineVertex(DxfWriteContext& ctx, const YqDbObject& polyline, size_t i, bool handles,
                        const std::function<uint64_t()>& takeHandle);
size_t polylineVertexCount(const YqDbObject& polyline);

// Vectors (normals, directions, axes) are point fields of a table.
inline YqGePoint3d asPoint(const YqGeVector3d& v) { return YqGePoint3d(v.x, v.y, v.z); }
inline YqGeVector3d asVector(const YqGePoint3d& p) { return YqGeVector3d(p.x, p.y, p.z); }

// A WCS member written as an OCS value of `normal` (the arbitrary axis
// algorithm, YqGeMatrix3d::planeToWorld), and back. Exact for (0, 0, 1).
YqGePoint3d toOcs(const YqGeVector3d& normal, const YqGePoint3d& wcs);
YqGePoint3d toWcs(const YqGeVector3d& normal, const YqGePoint3d& ocs);

// Field builders.
DxfField real(int code, int sub, DxfGetter get, DxfSetter set, double def = 0, uint16_t flags = 0);
DxfField angle(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags = 0);  // degrees in the file
DxfField integer(int code, int sub, DxfGetter get, DxfSetter set, int64_t def = 0, uint16_t flags = 0);
DxfField bits(int code, int sub, int64_t mask, DxfGetter get, DxfSetter set, uint16_t flags = 0);
DxfField text(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags = 0);
DxfField point(int code, int sub, DxfGetter get, DxfSetter set, YqGePoint3d def = {}, uint16_t flags = 0);
DxfField normal(int code, int sub, DxfGetter get, DxfSetter set);  // default (0, 0, 1)
DxfField handle(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags = 0);
DxfField name(DxfFieldType type, int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags = 0);
DxfField segment(int code, int sub, const DxfSegment* seg, uint16_t flags = 0);

// The AcDbEntity fields (subclass 0 of every entity table): layer,
// linetype, colour, true colour, line weight, transparency, visibility.
std::vector<DxfField> entityFields();
std::vector<DxfField> withEntity(std::vector<DxfField> own);

// Long strings in 250-character pieces: "3" tags for all but the last piece,
// then a "1" tag (MTEXT contents). Pieces never split a character of the
// file's encoding or an \U+ / \M+ escape.
bool readChunked(DxfReadContext& ctx, std::span<const DxfTag> tags, YqString& out);
bool sameChunked(DxfWriteContext& ctx, std::span<const DxfTag> tags, const YqString& current);
void writeChunked(DxfWriteContext& ctx, const YqString& value, int pieceCode = 3, int lastCode = 1);
// The encoded pieces of `bytes` (exposed for tests).
std::vector<std::string> splitPieces(const std::string& bytes, bool utf8, bool doubleByte,
                                     size_t maxChars = 250);

// Codes 10..39 (points) and 40..59 (reals) of a sub-record, as a double;
// the tag's value read in ctx's format.
const DxfTextCodec& codecOf(const DxfReadContext& ctx);
const DxfTextCodec& codecOf(const DxfWriteContext& ctx);
double tagReal(const DxfReadContext& ctx, const DxfTag& tag);
double tagReal(const DxfWriteContext& ctx, const DxfTag& tag);
int64_t tagInt(const DxfReadContext& ctx, const DxfTag& tag);
int64_t tagInt(const DxfWriteContext& ctx, const DxfTag& tag);

}  // namespace yqdxf::maps
