// Viewports and multileaders:
//
//   record       class         subclass      fields
//   -----------  ------------  ------------  ------------------------------------
//   VIEWPORT     YqDbViewport  AcDbViewport  10 centre, 40 width, 41 height,
//                                            69 number, 12 view centre (2d),
//                                            16 view direction, 17 target,
//                                            42 lens length, 45 view height,
//                                            51 twist (deg), 90 status flags,
//                                            331 layers frozen in it (one each)
//   MULTILEADER  YqDbMLeader   AcDbMLeader   [300 CONTEXT_DATA{ .. 301 }] content
//                                            and leaders, 340 style, 172
//                                            content type
//
// Multileader context (positional, up to the 301 that closes it). At its top
// level: 41 text height, 304 text, 12 text location, 290 has text, 341 block,
// 15 block position, 16 block scale, 46 block rotation; each 302 LEADER{ ..
// 303 } holds 10 the landing point, 11 dogleg direction, 40 dogleg length and
// 304 LEADER_LINE{ 10 vertices .. 305 } lines. A leader line of the host runs
// from the arrow head through the line's vertices to the landing point.
// Editing changes only the text, its location and height in place.
//
// Block content attribute values follow the context in AcDbMLeader: per
// value 330 its attribute definition, 177 index, 44 width, 302 the value.
#include "DxfMaps.h"

#include "DxfReadContext.h"
#include "DxfTagWriter.h"
#include "DxfWriteContext.h"
#include "YqDbMLeader.h"
#include "YqDbViewport.h"

#include <memory>

namespace yqdxf::maps {
namespace {

// ---- viewport frozen layers -------------------------------------------------

bool frozenMember(int code) { return code == 331; }

template <class Ctx>
std::vector<uint64_t> frozenHandles(Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<uint64_t> out;
  for (const DxfTag& t : tags) out.push_back(ctx.handle(t));
  return out;
}

// Resolves each 331 handle to an object id and keeps only those that name an object. The resulting
// list then replaces the viewport's frozen layers, in file order.
void frozenRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  std::vector<YqDbObjectId> layers;
  for (uint64_t h : frozenHandles(ctx, tags)) {
    const YqDbObjectId id = ctx.idOfHandle(h);
    if (!id.isNull()) layers.push_back(id);
  }
  static_cast<YqDbViewport&>(obj).setFrozenLayers(std::move(layers));
}

// Reports the segment as unchanged only when the file's handles and the viewport's frozen layers
// match in count and match position by position. The same layers in another order count as a
// change.
bool frozenSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const std::vector<YqDbObjectId>& layers = static_cast<const YqDbViewport&>(obj).frozenLayers();
  const std::vector<uint64_t> file = frozenHandles(ctx, tags);
  if (file.size() != layers.size()) return false;
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i] != layers[i].handle().value()) return false;
  return true;
}

// Ignores the original tags. Writes one 331 per stored frozen layer, in the viewport's order.
void frozenWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  for (YqDbObjectId id : static_cast<const YqDbViewport&>(obj).frozenLayers()) ctx.handle(331, id);
}

// Has no extent function, so the segment is bounded by frozenMember: it takes the run of 331 tags.
const DxfSegment kFrozenLayers{frozenMember, frozenRead, frozenSame, frozenWrite};

// Each field pairs a getter with a setter on the viewport and carries a default value: (0,0,1) for
// the view direction, 50 for the lens length and 0 for most of the others.
std::vector<DxfField> viewportFields() {
  using T = YqDbViewport;
  // The view centre (12) is 2D on the viewport. The getter fills z with 0, the setter drops z, and
  // the field is marked kField2d.
  return withEntity({
      point(10, 1, YQ_GET(T, v.point = e.centerPoint()), YQ_SET(T, e.setCenterPoint(v.point)), {}, kFieldAlways),
      real(40, 1, YQ_GET(T, v.real = e.width()), YQ_SET(T, e.setWidth(v.real)), 0, kFieldAlways),
      real(41, 1, YQ_GET(T, v.real = e.height()), YQ_SET(T, e.setHeight(v.real)), 0, kFieldAlways),
      integer(69, 1, YQ_GET(T, v.integer = e.number()), YQ_SET(T, e.setNumber(static_cast<int>(v.integer))), 0,
              kFieldAlways),
      point(12, 1, YQ_GET(T, v.point = YqGePoint3d(e.viewCenter().x, e.viewCenter().y, 0)),
            YQ_SET(T, e.setViewCenter(YqGePoint2d(v.point.x, v.point.y))), {}, kFieldAlways | kField2d),
      point(16, 1, YQ_GET(T, v.point = asPoint(e.viewDirection())),
            YQ_SET(T, e.setViewDirection(asVector(v.point))), YqGePoint3d(0, 0, 1), kFieldAlways),
      point(17, 1, YQ_GET(T, v.point = e.viewTarget()), YQ_SET(T, e.setViewTarget(v.point)), {}, kFieldAlways),
      real(42, 1, YQ_GET(T, v.real = e.lensLength()), YQ_SET(T, e.setLensLength(v.real)), 50.0, kFieldAlways),
      real(45, 1, YQ_GET(T, v.real = e.viewHeight()), YQ_SET(T, e.setViewHeight(v.real)), 0, kFieldAlways),
      angle(51, 1, YQ_GET(T, v.real = e.twistAngle()), YQ_SET(T, e.setTwistAngle(v.real))),
      integer(90, 1, YQ_GET(T, v.integer = e.statusFlags()), YQ_SET(T, e.setStatusFlags(static_cast<int>(v.integer))),
              0, kFieldAlways),
      segment(331, 1, &kFrozenLayers),
  });
}

// ---- multileader context ------------------------------------------------------

size_t contextExtent(std::span<const DxfTag> rest, bool) {
  // The span starts at the opening 300 tag, so scanning begins at index 1. The extent includes the
  // closing 301. For example, with 300 at index 0 and 301 at index 9, the result is 10. If a code
  // of 1000 or above comes first, the extent stops just before it. With neither, the whole rest is
  // taken.
  for (size_t n = 1; n < rest.size(); ++n) {
    if (rest[n].code == 301) return n + 1;
    if (rest[n].code >= 1000) return n;
  }
  return rest.size();
}

// Holds what the context's top level gives, plus the tag index of the text, location and height.
// contextWrite uses those indices to replace just those tags in place. SIZE_MAX marks a tag the
// context lacked.
struct Context {
  bool hasText = false;
  YqString text;
  size_t textTag = SIZE_MAX;  // index of the top-level 304
  YqGePoint3d location;
  size_t locationTag = SIZE_MAX;  // index of the 12
  double height = 0;
  // Index of the top-level 41 tag.
  size_t heightTag = SIZE_MAX;
  uint64_t block = 0;
  YqGePoint3d blockPosition;
  YqGeScale3d blockScale;
  double blockRotation = 0;
  bool hasBlock = false;
  // One entry per LEADER_LINE: its vertices followed by the landing point of the leader that holds
  // it.
  std::vector<std::vector<YqGePoint3d>> lines;
};

template <class Ctx>
Context parseContext(const Ctx& ctx, std::span<const DxfTag> tags) {
  Context c;
  // depth counts open LEADER{ blocks. Top-level codes are read only when depth is 0 and no leader
  // line is open.
  int depth = 0;
  bool inLine = false;
  YqGePoint3d landing;
  std::vector<std::vector<YqGePoint3d>> leaderLines;
  // Picks the axis from the code's distance to base in tens. With base 12, code 12 sets x, 22 sets
  // y and 32 sets z.
  auto coord = [&](size_t i, YqGePoint3d& p, int base) {
    const double d = tagReal(ctx, tags[i]);
    const int k = (tags[i].code - base) / 10;
    (k == 0 ? p.x : k == 1 ? p.y : p.z) = d;
  };
  // Index 0 is the 300 CONTEXT_DATA{ tag itself.
  for (size_t i = 1; i < tags.size(); ++i) {
    const DxfTag& t = tags[i];
    const int code = t.code;
    // A new leader starts with no lines and a zero landing point.
    if (code == 302 && t.value == "LEADER{") {
      ++depth;
      leaderLines.clear();
      landing = YqGePoint3d();
      continue;
    }
    // Closing a leader appends its landing point to each of its lines. For example, vertices A,B
    // with landing L become A,B,L. Order does not matter, because the landing 10 may come before
    // or after the lines. The clamp keeps an unmatched 303 from driving depth below zero.
    if (code == 303) {
      for (auto& line : leaderLines) {
        line.push_back(landing);
        c.lines.push_back(std::move(line));
      }
      leaderLines.clear();
      depth = depth > 0 ? depth - 1 : 0;
      continue;
    }
    if (code == 304 && t.value == "LEADER_LINE{") {
      inLine = true;
      leaderLines.emplace_back();
      continue;
    }
    if (code == 305) {
      inLine = false;
      continue;
    }
    // Inside a line, a 10 opens a new vertex and 10/20/30 fill that vertex's coordinates. A 20 or
    // 30 that comes before any 10 is skipped. Other codes, such as 91, are ignored.
    if (inLine) {
      if (code == 10) leaderLines.back().emplace_back();
      if ((code == 10 || code == 20 || code == 30) && !leaderLines.back().empty())
        coord(i, leaderLines.back().back(), 10);
      continue;
    }
    // Between lines inside a leader, only the landing point (10/20/30) is kept. Codes such as 11
    // and 40 are passed over.
    if (depth > 0) {
      if (code == 10 || code == 20 || code == 30) coord(i, landing, 10);
      continue;
    }
    switch (code) {
      case 290: c.hasText = tagInt(ctx, t) != 0; break;
      // Only the position is kept. The text is decoded later, by read or same.
      case 304:
        c.textTag = i;
        break;
      case 12: case 22: case 32:
        coord(i, c.location, 12);
        // Only the 12's index is recorded. contextWrite looks for the 22 and 32 within the two
        // tags after it.
        if (code == 12) c.locationTag = i;
        break;
      case 41:
        c.height = tagReal(ctx, t);
        c.heightTag = i;
        break;
      case 341: {
        uint64_t h = 0;
        toHandle(t, ctx.format(), h);
        c.block = h;
        c.hasBlock = true;
        break;
      }
      case 15: case 25: case 35: coord(i, c.blockPosition, 15); break;
      // The block scale comes in as 16/26/36 but is stored in a scale, not a point, so each
      // component is set directly.
      case 16: c.blockScale.sx = tagReal(ctx, t); break;
      case 26: c.blockScale.sy = tagReal(ctx, t); break;
      case 36: c.blockScale.sz = tagReal(ctx, t); break;
      case 46: c.blockRotation = tagReal(ctx, t); break;
      default: break;
    }
  }
  return c;
}

// Builds the leader's text from the context, then its block content, then its leader lines. A 304
// that does not decode ends the read early, so no block content and no leader lines are taken from
// this context.
void contextRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& m = static_cast<YqDbMLeader&>(obj);
  const Context c = parseContext(ctx, tags);
  if (c.textTag != SIZE_MAX) {
    YqString text;
    if (!ctx.decode(tags[c.textTag], text)) return;
    // Starts from the leader's current MText so that properties the context does not carry stay as
    // they were.
    std::unique_ptr<YqDbMText> mt(new YqDbMText(m.mtextConst()));
    mt->setContents(text);
    // A height of zero or less is treated as absent.
    if (c.height > 0) mt->setTextHeight(c.height);
    mt->setLocation(c.location);
    // setMText may change the content type. When the 290 flag says there is no text, the type from
    // before the call is restored.
    const auto type = m.contentType();
    m.setMText(mt.get());
    if (!c.hasText) m.setContentType(type);
  }
  if (c.hasBlock) {
    m.setBlockContentId(ctx.idOfHandle(c.block));
    m.setBlockPosition(c.blockPosition);
    m.setBlockScale(c.blockScale);
    m.setBlockRotation(c.blockRotation);
  }
  for (const auto& line : c.lines) {
    int index = 0;
    // Each line, including its landing point, is added as one leader line. The index the call
    // reports is not used.
    m.addLeaderLine(line, index);
  }
}

// Compares only what editing can change: text, location and height. A context with no 304 always
// counts as unchanged.
bool contextSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& m = static_cast<const YqDbMLeader&>(obj);
  const Context c = parseContext(ctx, tags);
  if (c.textTag != SIZE_MAX) {
    YqString text;
    if (!ctx.decode(tags[c.textTag], text) || text != m.mtextConst().contents()) return false;
    if (c.locationTag != SIZE_MAX && c.location != m.textLocation()) return false;
    // Height is compared only when the file gave a positive 41, matching contextRead, which
    // ignores other values.
    if (c.heightTag != SIZE_MAX && c.height > 0 && c.height != m.textHeight()) return false;
  }
  return true;
}

// With original tags, copies them verbatim except for the 304, which is always rewritten from the
// MText contents. The 41 and the 12/22/32 tags are replaced only when the height or location
// differs. Without original tags, it writes a complete new context.
void contextWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  const auto& m = static_cast<const YqDbMLeader&>(obj);
  DxfTagWriter& w = ctx.writer();
  if (!original.empty()) {
    const Context c = parseContext(ctx, original);
    for (size_t i = 0; i < original.size(); ++i) {
      const DxfTag& t = original[i];
      if (i == c.textTag) {
        ctx.text(304, m.mtextConst().contents());
      } else if (i == c.heightTag && c.height != m.textHeight()) {
        ctx.real(41, m.textHeight());
      } else if (c.locationTag != SIZE_MAX && i >= c.locationTag && i < c.locationTag + 3 &&
                 (t.code == 12 || t.code == 22 || t.code == 32) && c.location != m.textLocation()) {
        const YqGePoint3d& p = m.textLocation();
        ctx.real(t.code, t.code == 12 ? p.x : t.code == 22 ? p.y : p.z);
      } else {
        w.writeTag(t);
      }
    }
    return;
  }
  // A new multileader: the text content and its leader lines.
  const YqDbMText& mt = m.mtextConst();
  // Any content type other than MText takes the block branch.
  const bool text = m.contentType() == YqDbMLeader::kMTextContent;
  ctx.raw(300, "CONTEXT_DATA{");
  ctx.real(40, 1.0);
  ctx.point(10, text ? mt.location() : m.blockPosition());
  ctx.real(41, mt.textHeight());
  ctx.real(140, m.arrowSize());
  ctx.real(145, m.landingGap());
  ctx.integer(174, 1);
  ctx.integer(175, 1);
  ctx.integer(176, 0);
  ctx.integer(177, 0);
  ctx.integer(290, text ? 1 : 0);
  if (text) {
    ctx.text(304, mt.contents());
    ctx.point(11, asPoint(m.normal()));
    ctx.point(12, mt.location());
    ctx.point(13, asPoint(mt.direction()));
    ctx.real(42, 0.0);
    ctx.real(43, mt.width());
    ctx.real(44, 0.0);
    ctx.real(45, mt.lineSpacingFactor());
    ctx.integer(170, 1);
    ctx.integer(171, mt.lineSpacingStyle());
    ctx.integer(172, mt.attachment());
  } else {
    // 296 is 1 only when a block is set, and the block's tags follow only in that case.
    ctx.integer(296, m.blockContentId().isNull() ? 0 : 1);
    if (!m.blockContentId().isNull()) {
      ctx.handle(341, m.blockContentId());
      ctx.point(14, asPoint(m.normal()));
      ctx.point(15, m.blockPosition());
      const YqGeScale3d& s = m.blockScale();
      ctx.point(16, YqGePoint3d(s.sx, s.sy, s.sz));
      ctx.real(46, m.blockRotation());
    }
  }
  ctx.point(110, YqGePoint3d());
  ctx.point(111, YqGePoint3d(1, 0, 0));
  ctx.point(112, YqGePoint3d(0, 1, 0));
  ctx.integer(297, 0);
  // Writes each leader line as its own LEADER holding one LEADER_LINE. The last vertex becomes the
  // landing point, which inverts parseContext's appending. For example, A,B,C is written as
  // landing C with line vertices A,B. A line that cannot be read or has fewer than two vertices is
  // skipped, but i still counts it, so the 90/91 numbers can have gaps.
  for (int i = 0; i < m.numLeaderLines(); ++i) {
    std::vector<YqGePoint3d> verts;
    if (m.getLeaderLineVertices(i, verts) != Yqx::eOk || verts.size() < 2) continue;
    ctx.raw(302, "LEADER{");
    ctx.integer(290, 1);
    ctx.integer(291, m.enableDogleg() ? 1 : 0);
    ctx.point(10, verts.back());
    ctx.point(11, asPoint(m.doglegDirection()));
    ctx.integer(90, i);
    ctx.real(40, m.doglegLength());
    ctx.raw(304, "LEADER_LINE{");
    for (size_t k = 0; k + 1 < verts.size(); ++k) ctx.point(10, verts[k]);
    ctx.integer(91, i);
    ctx.raw(305, "}");
    ctx.integer(271, 0);
    ctx.raw(303, "}");
  }
  ctx.integer(272, 9);
  ctx.integer(273, 9);
  ctx.raw(301, "}");
}

// Has no member test but does have an extent function, so the segment runs from the 300 through
// its closing 301.
const DxfSegment kContext{nullptr, contextRead, contextSame, contextWrite, contextExtent};

// ---- multileader block attribute values ----------------------------------------
// Outside the context (whose 302 and 44 it claims), these codes are the values.

bool attributeMember(int code) { return code == 330 || code == 177 || code == 44 || code == 302; }

// A file record without a 177 or 44 keeps index 0 and width 1.0.
struct AttributeValue {
  uint64_t definition = 0;
  int64_t index = 0;
  double width = 1.0;
  YqString value;
};

// Each 330 starts a record. Tags before the first 330 are ignored, and a repeated 177, 44 or 302
// overwrites the current record's value. A 302 that fails to decode clears ok, but parsing goes
// on.
template <class Ctx>
std::vector<AttributeValue> parseAttributeValues(Ctx& ctx, std::span<const DxfTag> tags, bool* ok) {
  std::vector<AttributeValue> out;
  *ok = true;
  for (const DxfTag& t : tags) {
    if (t.code == 330) {
      out.emplace_back();
      out.back().definition = ctx.handle(t);
      continue;
    }
    if (out.empty()) continue;
    AttributeValue& a = out.back();
    if (t.code == 177) a.index = tagInt(ctx, t);
    if (t.code == 44) a.width = tagReal(ctx, t);
    if (t.code == 302 && !ctx.decode(t, a.value)) *ok = false;
  }
  return out;
}

// A value whose definition handle names no object is warned about and dropped. The others are set
// on the leader keyed by their definition id.
void attributesRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& m = static_cast<YqDbMLeader&>(obj);
  bool ok = true;
  for (const AttributeValue& a : parseAttributeValues(ctx, tags, &ok)) {
    const YqDbObjectId def = ctx.idOfHandle(a.definition);
    if (def.isNull()) {
      ctx.warn(tags.front(), "MULTILEADER attribute value names no attribute definition; dropped");
      continue;
    }
    m.setBlockAttributeValue(def, a.value);
  }
  if (!ok) ctx.warn(tags.front(), "MULTILEADER attribute value does not decode; kept in the file only");
}

// Compares definition handles and values in order. Index and width are not compared, because
// attributesWrite takes them back from the file.
bool attributesSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& values = static_cast<const YqDbMLeader&>(obj).blockAttributeValues();
  bool ok = true;
  const std::vector<AttributeValue> file = parseAttributeValues(ctx, tags, &ok);
  if (!ok) return true;  // never read, so never changed
  if (file.size() != values.size()) return false;
  for (size_t i = 0; i < file.size(); ++i)
    if (file[i].definition != values[i].first.handle().value() || file[i].value != values[i].second) return false;
  return true;
}

// The values in their order; index and width as the file had them for the
// same definition.
void attributesWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  // For each stored value, the last file record with the same definition supplies index and width.
  // A value with no match gets its position as index and width 1.0. For example, a second value
  // with no match is written as 177 1 and 44 1.0.
  const auto& values = static_cast<const YqDbMLeader&>(obj).blockAttributeValues();
  bool ok = true;
  const std::vector<AttributeValue> file = parseAttributeValues(ctx, original, &ok);
  for (size_t i = 0; i < values.size(); ++i) {
    const auto& [def, value] = values[i];
    AttributeValue like;
    like.index = static_cast<int64_t>(i);
    for (const AttributeValue& a : file)
      if (a.definition == def.handle().value()) like = a;
    ctx.handle(330, def);
    ctx.integer(177, like.index);
    ctx.real(44, like.width);
    ctx.text(302, value);
  }
}

// The member test claims 330, 177, 44 and 302 only where they fall outside the context segment.
const DxfSegment kAttributeValues{attributeMember, attributesRead, attributesSame, attributesWrite};

std::vector<DxfField> mleaderFields() {
  using T = YqDbMLeader;
  // The 172 setter ignores values outside 0..3, leaving the content type as it was.
  return withEntity({
      segment(300, 1, &kContext, kFieldAlways),
      handle(340, 1, YQ_GET(T, v.id = e.mleaderStyle()), YQ_SET(T, e.setMLeaderStyle(v.id))),
      integer(172, 1, YQ_GET(T, v.integer = e.contentType()),
              YQ_SET(T, if (v.integer >= 0 && v.integer <= 3) e.setContentType(static_cast<T::ContentType>(v.integer))),
              0, kFieldAlways),
      segment(330, 1, &kAttributeValues),
  });
}

}  // namespace

// The maps are function-local statics, built once on the first call. Each call appends pointers to
// the same two maps. Each factory returns a new, empty entity of the map's class.
void addMiscEntityMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap viewport("VIEWPORT", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbViewport(); },
                             {"AcDbEntity", "AcDbViewport"}, viewportFields());
  static DxfTypeMap mleader("MULTILEADER", DxfMapKind::Entity, []() -> YqDbObject* { return new YqDbMLeader(); },
                            {"AcDbEntity", "AcDbMLeader"}, mleaderFields());
  out.push_back(&viewport);
  out.push_back(&mleader);
}

}  // namespace yqdxf::maps
