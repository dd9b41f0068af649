// Builders shared by the attribute tables, the AcDbEntity fields, long
// strings, and the tables of records no class models:
//
//   table              record   class                fields
//   -----------------  -------  -------------------  -----------------------
//   *UNMAPPED_ENTITY   any      YqDbUnmappedEntity   AcDbEntity fields
//   *UNMAPPED_OBJECT   any      YqDbUnmappedObject   none
//
// AcDbEntity:
//   8 layer, 6 linetype (missing = ByLayer), 62 colour index (256 ByLayer),
//   420 true colour (R2004+), 48 linetype scale, 370 line weight (R2000+),
//   440 transparency (R2004+), 60 visibility (1 invisible)
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "DxfWriteContext.h"
#include "YqDbEntity.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"
#include "YqGeMatrix3d.h"

namespace yqdxf::maps {

// A normal exactly equal to the Z axis returns the point unchanged. Any other normal goes through
// the world-to-plane matrix of that normal.
YqGePoint3d toOcs(const YqGeVector3d& normal, const YqGePoint3d& wcs) {
  if (normal == YqGeVector3d::kZAxis) return wcs;
  return YqGeMatrix3d::worldToPlane(normal) * wcs;
}

// The inverse of toOcs, using the same exact Z-axis shortcut.
YqGePoint3d toWcs(const YqGeVector3d& normal, const YqGePoint3d& ocs) {
  if (normal == YqGeVector3d::kZAxis) return ocs;
  return YqGeMatrix3d::planeToWorld(normal) * ocs;
}

// The common shape of the field builders: code is narrowed to int16_t and sub to int8_t, and only
// the default for the field's own type is filled in.
DxfField real(int code, int sub, DxfGetter get, DxfSetter set, double def, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Real;
  f.get = get;
  f.set = set;
  f.defReal = def;
  f.flags = flags;
  return f;
}

// Angles default to 0 and add kFieldDegrees to whatever flags the caller passes.
DxfField angle(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags) {
  return real(code, sub, get, set, 0, static_cast<uint16_t>(flags | kFieldDegrees));
}

DxfField integer(int code, int sub, DxfGetter get, DxfSetter set, int64_t def, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Int;
  f.get = get;
  f.set = set;
  f.defInt = def;
  f.flags = flags;
  return f;
}

// An integer field with type Flags and the given mask, defaulting to 0. LWPOLYLINE uses the mask 1
// | 128.
DxfField bits(int code, int sub, int64_t mask, DxfGetter get, DxfSetter set, uint16_t flags) {
  DxfField f = integer(code, sub, get, set, 0, flags);
  f.type = DxfFieldType::Flags;
  f.mask = mask;
  return f;
}

DxfField text(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Text;
  f.get = get;
  f.set = set;
  f.flags = flags;
  return f;
}

DxfField point(int code, int sub, DxfGetter get, DxfSetter set, YqGePoint3d def, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Point;
  f.get = get;
  f.set = set;
  f.defPoint = def;
  f.flags = flags;
  return f;
}

// Normals default to (0, 0, 1), the same vector that toOcs and toWcs treat as identity.
DxfField normal(int code, int sub, DxfGetter get, DxfSetter set) {
  return point(code, sub, get, set, YqGePoint3d(0, 0, 1));
}

DxfField handle(int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Handle;
  f.get = get;
  f.set = set;
  f.flags = flags;
  return f;
}

// A handle field retyped, for example to BlockName or LayerName.
DxfField name(DxfFieldType type, int code, int sub, DxfGetter get, DxfSetter set, uint16_t flags) {
  DxfField f = handle(code, sub, get, set, flags);
  f.type = type;
  return f;
}

// A segment field has no getter or setter; the DxfSegment's callbacks do the reading, comparing
// and writing. Each segment passed in this code is a namespace-scope constant.
DxfField segment(int code, int sub, const DxfSegment* seg, uint16_t flags) {
  DxfField f;
  f.code = static_cast<int16_t>(code);
  f.subclass = static_cast<int8_t>(sub);
  f.type = DxfFieldType::Segment;
  f.segment = seg;
  f.flags = flags;
  return f;
}

// Builds the AcDbEntity fields, all in subclass 0. The layer setter ignores a null id. The colour
// index setter accepts only 0 to 256.
std::vector<DxfField> entityFields() {
  std::vector<DxfField> f;
  f.push_back(name(DxfFieldType::LayerName, 8, 0, YQ_GET(YqDbEntity, v.id = e.layerId()),
                   YQ_SET(YqDbEntity, if (!v.id.isNull()) e.setLayer(v.id)), kFieldAlways));
  f.push_back(name(DxfFieldType::LinetypeName, 6, 0, YQ_GET(YqDbEntity, v.id = e.linetypeId()),
                   YQ_SET(YqDbEntity, e.setLinetype(v.id)), kFieldDropDefault));
  f.push_back(integer(62, 0, YQ_GET(YqDbEntity, v.integer = e.color().colorIndex()),
                      YQ_SET(YqDbEntity, if (v.integer >= 0 && v.integer <= 256) e.setColorIndex(static_cast<int>(v.integer))),
                      256, kFieldDropDefault));
  // The getter gives -1 when there is no true colour, which equals the default. The setter keeps
  // 24 bits: 0x12FF8040 becomes r 255, g 128, b 64. The old index is kept as fallback only when
  // the colour was by ACI, otherwise 0.
  DxfField trueColor = integer(
      420, 0, YQ_GET(YqDbEntity, v.integer = e.color().hasTrueColor() ? static_cast<int64_t>(e.color().rgb()) : -1),
      YQ_SET(YqDbEntity, {
        YqCmColor c = e.color();
        const auto rgb = static_cast<uint32_t>(v.integer) & 0xFFFFFFu;
        const int fallback = c.colorMethod() == YqCmColor::kByAci ? c.colorIndex() : 0;
        c.setRGB(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), fallback);
        e.setColor(c);
      }),
      -1, kFieldDropDefault);
  // minVersion gates 420, 370 and 440 to the versions given in the header.
  trueColor.minVersion = 1018;
  f.push_back(trueColor);
  f.push_back(real(48, 0, YQ_GET(YqDbEntity, v.real = e.linetypeScale()),
                   YQ_SET(YqDbEntity, e.setLinetypeScale(v.real)), 1.0, kFieldDropDefault));
  DxfField weight = integer(370, 0, YQ_GET(YqDbEntity, v.integer = e.lineWeight()),
                            YQ_SET(YqDbEntity, e.setLineWeight(static_cast<int>(v.integer))), -1, kFieldDropDefault);
  weight.minVersion = 1015;
  f.push_back(weight);
  DxfField transparency = integer(
      440, 0, YQ_GET(YqDbEntity, v.integer = e.transparency().raw()),
      YQ_SET(YqDbEntity, e.setTransparency(YqCmTransparency(static_cast<uint32_t>(v.integer)))), 0, kFieldDropDefault);
  transparency.minVersion = 1018;
  f.push_back(transparency);
  // Any nonzero 60 reads as invisible, and only invisible is written as 1.
  f.push_back(integer(60, 0, YQ_GET(YqDbEntity, v.integer = e.visibility() == YqDb::kInvisible ? 1 : 0),
                      YQ_SET(YqDbEntity, e.setVisibility(v.integer ? YqDb::kInvisible : YqDb::kVisible)), 0,
                      kFieldDropDefault));
  return f;
}

// The entity fields come first and the record's own fields follow, keeping the list order.
std::vector<DxfField> withEntity(std::vector<DxfField> own) {
  std::vector<DxfField> all = entityFields();
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// ---- long strings -----------------------------------------------------------

bool readChunked(DxfReadContext& ctx, std::span<const DxfTag> tags, YqString& out) {
  std::string raw;
  for (const DxfTag& t : tags) raw.append(t.value);
  DxfTag joined = tags.front();
  joined.value = raw;
  return ctx.decode(joined, out);
}

// The joined pieces match only if they decode and the result equals the current text; a failed
// decode counts as changed.
bool sameChunked(DxfWriteContext& ctx, std::span<const DxfTag> tags, const YqString& current) {
  std::string raw;
  for (const DxfTag& t : tags) raw.append(t.value);
  YqString text;
  std::string why;
  return ctx.codec().decode(raw, text, &why) && text == current;
}

// Splits encoded bytes into pieces of at most maxChars characters without cutting a unit. A unit
// is a \U+ escape with four hex digits (7 bytes), a \M+ escape (8 bytes), a UTF-8 lead byte with
// its 2 to 4 bytes, a double-byte lead byte of 0x81 or more with one more byte, or a single byte.
std::vector<std::string> splitPieces(const std::string& bytes, bool utf8, bool doubleByte,
                                     size_t maxChars) {
  auto isHex = [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
  };
  std::vector<std::string> pieces;
  std::string piece;
  size_t chars = 0;
  size_t i = 0;
  while (i < bytes.size()) {
    // One unit: an escape, a character of the encoding, or a byte.
    size_t n = 1;
    const auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\' && i + 7 <= bytes.size() && bytes[i + 1] == 'U' && bytes[i + 2] == '+' &&
        isHex(bytes[i + 3]) && isHex(bytes[i + 4]) && isHex(bytes[i + 5]) && isHex(bytes[i + 6])) {
      n = 7;
    } else if (c == '\\' && i + 8 <= bytes.size() && bytes[i + 1] == 'M' && bytes[i + 2] == '+') {
      n = 8;
    } else if (utf8 && c >= 0xC0) {
      n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    } else if (doubleByte && c >= 0x81) {
      n = 2;
    }
    // A unit cut off by the end of the input is shortened to the bytes left: a 3-byte lead with
    // one byte left gives n = 1.
    n = std::min(n, bytes.size() - i);
    // Escapes count as many characters as they have bytes. With maxChars 4, "ab\U+1234c" splits
    // into "ab", "\U+1234", "c": a unit heavier than the limit goes alone into a piece.
    const size_t weight = n >= 7 ? n : 1;  // an escape is that many characters of text
    // A full piece is flushed before it would overflow, but an empty piece is never flushed.
    if (chars + weight > maxChars && !piece.empty()) {
      pieces.push_back(std::move(piece));
      piece.clear();
      chars = 0;
    }
    piece.append(bytes, i, n);
    chars += weight;
    i += n;
  }
  // The last piece is always pushed, so even an empty input gives one empty piece, and
  // writeChunked can use back().
  pieces.push_back(std::move(piece));
  return pieces;
}

// The listed code page names switch on double-byte splitting. Every piece but the last is written
// raw under pieceCode and the last under lastCode, so a short text writes only lastCode.
void writeChunked(DxfWriteContext& ctx, const YqString& value, int pieceCode, int lastCode) {
  const std::string bytes = ctx.codec().encode(value);
  const std::string& cp = ctx.codec().name();
  const bool doubleByte = cp == "ANSI_932" || cp == "ANSI_936" || cp == "ANSI_949" ||
                          cp == "ANSI_950" || cp == "ANSI_1361" || cp == "DOS932" || cp == "BIG5" ||
                          cp == "GB2312" || cp == "KSC5601" || cp == "JOHAB";
  const auto pieces = splitPieces(bytes, ctx.codec().isUtf8(), doubleByte);
  for (size_t i = 0; i + 1 < pieces.size(); ++i) ctx.raw(pieceCode, pieces[i]);
  ctx.raw(lastCode, pieces.back());
}

// These overloads let templates such as parseGrid take either context. The read context holds its
// codec by pointer.
const DxfTextCodec& codecOf(const DxfReadContext& ctx) { return *ctx.codec(); }
const DxfTextCodec& codecOf(const DxfWriteContext& ctx) { return ctx.codec(); }

double tagReal(const DxfReadContext& ctx, const DxfTag& tag) {
  double d = 0;
  toDouble(tag, ctx.format(), d);
  return d;
}

double tagReal(const DxfWriteContext& ctx, const DxfTag& tag) {
  double d = 0;
  toDouble(tag, ctx.format(), d);
  return d;
}

int64_t tagInt(const DxfReadContext& ctx, const DxfTag& tag) {
  int64_t i = 0;
  if (!toInt(tag, ctx.format(), i)) {
    double d = 0;
    if (toDouble(tag, ctx.format(), d)) i = static_cast<int64_t>(d);
  }
  return i;
}

// The write-side twin of the read overload above, with the same fallback.
int64_t tagInt(const DxfWriteContext& ctx, const DxfTag& tag) {
  int64_t i = 0;
  if (!toInt(tag, ctx.format(), i)) {
    double d = 0;
    if (toDouble(tag, ctx.format(), d)) i = static_cast<int64_t>(d);
  }
  return i;
}

// ---- tables of records no class models ------------------------------------

void addCommonMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap unmappedEntity(
      "*UNMAPPED_ENTITY", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbUnmappedEntity(); },
      {"AcDbEntity"}, entityFields());
  static DxfTypeMap unmappedObject(
      "*UNMAPPED_OBJECT", DxfMapKind::Object, []() -> YqDbObject* { return new YqDbUnmappedObject(); }, {}, {});
  out.push_back(&unmappedEntity);
  out.push_back(&unmappedObject);
}

// Fixes the order in which the maps are registered, with the common maps first.
void addAll(std::vector<DxfTypeMap*>& out) {
  addCommonMaps(out);
  addCurveMaps(out);
  addTextMaps(out);
  addBlockRefMaps(out);
  addDimensionMaps(out);
  addHatchMaps(out);
  addMiscEntityMaps(out);
  addShapeMaps(out);
  addSplineMaps(out);
  addPolylineMaps(out);
  addSymbolTableMaps(out);
  addObjectMaps(out);
}

}  // namespace yqdxf::maps
