// Objects of the OBJECTS section:
//
//   record               class           subclass        fields
//   -------------------  --------------  --------------  -----------------------
//   DICTIONARY           YqDbDictionary  AcDbDictionary  280 hard owner, 281
//                                                        merge style, [3 name +
//                                                        350/360 handle] entries
//   ACDBDICTIONARYWDFLT  YqDbDictionary  AcDbDictionary  as DICTIONARY (the
//                                                        default, 340, is kept)
//   LAYOUT               YqDbLayout      AcDbLayout      1 name, 71 tab order,
//                                                        330 block table record
//   XRECORD              YqDbXrecord     AcDbXrecord     [280 merge style, then
//                                                        every tag as data]
//   FIELD                YqDbField       AcDbField       [1 evaluator, 2 + 3..
//                                                        code], [90 + 360..]
//                                                        children, [97 + 331..]
//                                                        objects, 301 value
//   SORTENTSTABLE        YqDbSortentsTable AcDbSortentsTable 330 block, [331
//                                                        entity + 5 sort handle]
//                                                        pairs
// Dictionary entries are entered when every object is read (they may name
// objects further on).
#include "DxfMaps.h"

#include "DxfGroupCodeType.h"
#include "DxfReadContext.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "DxfWriteContext.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbField.h"
#include "YqDbLayout.h"
#include "YqDbSortentsTable.h"
#include "YqDbXrecord.h"

namespace yqdxf::maps {
namespace {

// ---- dictionary entries -------------------------------------------------------

bool entryMember(int code) { return code == 3 || code == 350 || code == 360; }

// A handle of 0 means no handle tag has been taken for this entry yet.
struct Entry {
  YqString name;
  uint64_t handle = 0;
};

// Each 3 opens an entry and decodes its name, discarding the decoder's message. The next tag with
// a nonzero handle supplies the entry's handle. Tags after that, up to the next 3, are ignored, as
// are tags before the first 3.
template <class Ctx>
std::vector<Entry> parseEntries(Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<Entry> entries;
  for (const DxfTag& t : tags) {
    if (t.code == 3) {
      entries.emplace_back();
      std::string why;
      ctx.codec()->decode(t.value, entries.back().name, &why);
    } else if (!entries.empty() && entries.back().handle == 0) {
      uint64_t h = 0;
      toHandle(t, ctx.format(), h);
      entries.back().handle = h;
    }
  }
  return entries;
}

// Entries with empty names are skipped. The rest are queued with the dictionary id left null and
// the handle resolved now. They are entered into the dictionary only after every object is read.
void entryRead(DxfReadContext& ctx, YqDbObject&, std::span<const DxfTag> tags) {
  for (Entry& e : parseEntries(ctx, tags)) {
    if (e.name.empty()) continue;
    ctx.pendingEntries().push_back({YqDbObjectId(), std::move(e.name), ctx.idOfHandle(e.handle)});
  }
}

// Write contexts hand out the codec by reference.
struct WriteCodecView {
  DxfWriteContext& ctx;
  // Exposes the two members parseEntries uses, so one template serves both the read and the write
  // context.
  const DxfTextCodec* codec() const { return &ctx.codec(); }
  DxfFormat format() const { return ctx.format(); }
};

// Applies the same filter as reading before comparing: entries with an empty name, a repeated name
// (the first one wins) or a handle that names no valid object are dropped. For example, a→1F,
// a→20, b→0 leaves only a→1F. The remainder must match the dictionary's entries in count, order,
// name and handle.
bool entrySame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& d = static_cast<const YqDbDictionary&>(obj);
  WriteCodecView view{ctx};
  std::vector<Entry> original = parseEntries(view, tags);
  // Entries that never made it into the dictionary (a name given twice, no
  // object) stay as read; compare the rest.
  std::vector<Entry> kept;
  for (Entry& e : original) {
    bool dup = false;
    for (const Entry& k : kept)
      if (k.name == e.name) dup = true;
    const YqDbObjectId id = ctx.db().objectIdFromHandle(YqDbHandle(e.handle));
    if (!dup && !e.name.empty() && id.isValid()) kept.push_back(std::move(e));
  }
  const auto& entries = d.entries();
  if (entries.size() != kept.size()) return false;
  for (size_t i = 0; i < kept.size(); ++i)
    if (entries[i].name != kept[i].name || entries[i].id.handle().value() != kept[i].handle) return false;
  return true;
}

// The hard-owner flag chooses 360 or 350, but the last 350/360 in the original tags overrides it,
// so a file's choice of code survives. Erased entries are not written.
void entryWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> original) {
  const auto& d = static_cast<const YqDbDictionary&>(obj);
  int code = d.isTreatElementsAsHard() ? 360 : 350;
  for (const DxfTag& t : original)
    if (t.code == 350 || t.code == 360) code = t.code;
  for (const YqDbDictionaryEntry& e : d.entries()) {
    if (e.id.isErased()) continue;
    ctx.text(3, e.name);
    ctx.handle(code, e.id);
  }
}

const DxfSegment kEntries{entryMember, entryRead, entrySame, entryWrite};

std::vector<DxfField> dictionaryFields() {
  using T = YqDbDictionary;
  return {
      integer(280, 0, YQ_GET(T, v.integer = e.isTreatElementsAsHard() ? 1 : 0),
              YQ_SET(T, e.setTreatElementsAsHard(v.integer != 0))),
      integer(281, 0, YQ_GET(T, v.integer = e.mergeStyle()), YQ_SET(T, e.setMergeStyle(static_cast<int>(v.integer))),
              1, kFieldAlways),
      segment(3, 0, &kEntries, kFieldAlways),
  };
}

// ---- XRECORD data ---------------------------------------------------------------

bool xrecordMember(int code) { return code < 1000; }

// An optional leading 280 gives the merge style; every later tag becomes one result buffer, typed
// by its group code. Buffers are chained through tail in file order, and list holds the head. On a
// decode failure, the unchained buffer is released and false is returned.
template <class Ctx>
bool parseXrecord(const Ctx& ctx, const DxfTextCodec& codec, std::span<const DxfTag> tags, int& mergeStyle,
                  YqResBufPtr& list) {
  list.reset();
  YqResBuf* tail = nullptr;
  size_t start = 0;
  // A 280 is taken as the merge style only when it is the first tag. Any later 280 is data.
  if (!tags.empty() && tags[0].code == 280) {
    mergeStyle = static_cast<int>(tagInt(ctx, tags[0]));
    start = 1;
  }
  for (size_t i = start; i < tags.size(); ++i) {
    const DxfTag& t = tags[i];
    YqResBuf* rb = yqutNewRb(static_cast<short>(t.code));
    switch (dxfValueType(t.code)) {
      case DxfValueType::Double: rb->value = tagReal(ctx, t); break;
      case DxfValueType::Int16:
      case DxfValueType::Int32:
      case DxfValueType::Int64:
      case DxfValueType::Bool: rb->value = tagInt(ctx, t); break;
      case DxfValueType::Binary: {
        std::string bytes;
        toBytes(t, ctx.format(), bytes);
        rb->value = std::move(bytes);
        break;
      }
      default: {
        YqString s;
        std::string why;
        if (!codec.decode(t.value, s, &why)) {
          yqutRelRb(rb);
          return false;
        }
        rb->value = std::move(s);
        break;
      }
    }
    if (tail)
      tail->rbnext = rb;
    else
      list.reset(rb);
    tail = rb;
  }
  return true;
}

// Without a 280, the merge style is 1. On a decode failure, the xrecord is left untouched.
void xrecordRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& x = static_cast<YqDbXrecord&>(obj);
  int merge = 1;
  YqResBufPtr list;
  if (!parseXrecord(ctx, *ctx.codec(), tags, merge, list)) {
    ctx.warn(tags.front(), "XRECORD data does not decode; kept as read in the file only");
    return;
  }
  x.setMergeStyle(merge);
  x.setFromRbChain(list.get());
}

// The lists are equal only if they have the same length and each pair matches in type code and
// value.
bool sameList(const YqResBuf* a, const YqResBuf* b) {
  for (; a && b; a = a->rbnext, b = b->rbnext)
    if (a->restype != b->restype || a->value != b->value) return false;
  return !a && !b;
}

bool xrecordSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& x = static_cast<const YqDbXrecord&>(obj);
  int merge = 1;
  YqResBufPtr list;
  return parseXrecord(ctx, ctx.codec(), tags, merge, list) && merge == x.mergeStyle() &&
         sameList(list.get(), x.data());
}

// Always writes the 280 first. Each buffer is written according to the kind of value it holds.
// Bytes become uppercase hex, two characters per byte; for example, bytes 0x0A,0xFF give "0AFF". A
// value of any other kind writes nothing.
void xrecordWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& x = static_cast<const YqDbXrecord&>(obj);
  static const char* kHex = "0123456789ABCDEF";
  ctx.integer(280, x.mergeStyle());
  for (const YqResBuf* rb = x.data(); rb; rb = rb->rbnext) {
    const int code = rb->restype;
    if (const auto* d = std::get_if<double>(&rb->value)) {
      ctx.real(code, *d);
    } else if (const auto* i = std::get_if<int64_t>(&rb->value)) {
      ctx.integer(code, *i);
    } else if (const auto* s = std::get_if<YqString>(&rb->value)) {
      ctx.text(code, *s);
    } else if (const auto* b = std::get_if<std::string>(&rb->value)) {
      std::string hex;
      for (unsigned char c : *b) {
        hex += kHex[c >> 4];
        hex += kHex[c & 15];
      }
      ctx.raw(code, hex);
    } else if (const auto* p = std::get_if<YqGePoint3d>(&rb->value)) {
      ctx.point(code, *p);
    }
  }
}

// Any code below 1000 is a member, so the segment takes every tag up to the extended data.
const DxfSegment kXrecord{xrecordMember, xrecordRead, xrecordSame, xrecordWrite};

// ---- FIELD ----------------------------------------------------------------------

// [1 evaluator, 2 code, 3 code continued ...]
size_t headExtent(std::span<const DxfTag> rest, bool) {
  // Counts the 1 tag plus the run of 2/3 tags after it. For example, 1,3,3,2,90 gives 4.
  size_t n = 1;
  while (n < rest.size() && (rest[n].code == 2 || rest[n].code == 3)) ++n;
  return n;
}

// The code's pieces are joined as raw bytes and decoded once, so a character whose bytes are split
// across two tags is decoded whole.
template <class Ctx>
bool parseHead(const Ctx& ctx, const DxfTextCodec& codec, std::span<const DxfTag> tags, YqString& evaluator,
               YqString& code) {
  std::string why;
  if (!codec.decode(tags.front().value, evaluator, &why)) return false;
  std::string raw;
  for (size_t i = 1; i < tags.size(); ++i) raw.append(tags[i].value);
  return codec.decode(raw, code, &why);
}

// If the text does not decode, the read fails and the field's evaluator and code stay unset.
void headRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  auto& f = static_cast<YqDbField&>(obj);
  YqString evaluator, code;
  if (!parseHead(ctx, *ctx.codec(), tags, evaluator, code)) {
    ctx.fail(tags.front(), "FIELD text does not decode");
    return;
  }
  f.setEvaluatorId(evaluator);
  f.setFieldCode(code);
}

bool headSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& f = static_cast<const YqDbField&>(obj);
  YqString evaluator, code;
  return parseHead(ctx, ctx.codec(), tags, evaluator, code) && evaluator == f.evaluatorId() &&
         code == f.getFieldCode();
}

void headWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  const auto& f = static_cast<const YqDbField&>(obj);
  ctx.text(1, f.evaluatorId());
  // The code as AutoCAD writes it (and as an MTEXT's text goes): 3 tags for
  // what does not fit, the last piece in a 2 tag.
  const std::string bytes = ctx.codec().encode(f.getFieldCode());
  const auto pieces = splitPieces(bytes, ctx.codec().isUtf8(), !ctx.codec().isUtf8() && ctx.codec().name() != "ANSI_1252");
  // Every piece but the last goes out as a 3 tag, and the last goes out as a 2 tag.
  for (size_t i = 0; i < pieces.size(); ++i) ctx.raw(i + 1 == pieces.size() ? 2 : 3, pieces[i]);
}

const DxfSegment kFieldHead{nullptr, headRead, headSame, headWrite, headExtent};

template <int kCountCode, int kIdCode>
size_t idsExtent(std::span<const DxfTag> rest, bool) {
  // Takes the count tag and the run of id tags after it. The count's value is not checked against
  // the run.
  size_t n = 1;
  while (n < rest.size() && rest[n].code == kIdCode) ++n;
  return n;
}

template <class Ctx>
std::vector<uint64_t> parseIds(const Ctx& ctx, std::span<const DxfTag> tags) {
  std::vector<uint64_t> ids;
  // Starts at 1 to skip the count tag, keeping one handle per id tag, in order.
  for (size_t i = 1; i < tags.size(); ++i) {
    uint64_t h = 0;
    toHandle(tags[i], ctx.format(), h);
    ids.push_back(h);
  }
  return ids;
}

// One template serves both id lists, with kChildren choosing the child or object list. read keeps
// every position, even where idOfHandle finds no object. same compares handles in order. write
// derives the count from the list size and follows it with one id tag each.
template <int kCountCode, int kIdCode, bool kChildren>
struct IdList {
  static const std::vector<YqDbObjectId>& of(const YqDbObject& obj) {
    const auto& f = static_cast<const YqDbField&>(obj);
    return kChildren ? f.childIds() : f.objectIds();
  }
  static void read(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
    std::vector<YqDbObjectId> ids;
    for (uint64_t h : parseIds(ctx, tags)) ids.push_back(ctx.idOfHandle(h));
    auto& f = static_cast<YqDbField&>(obj);
    if (kChildren)
      f.setChildIds(std::move(ids));
    else
      f.setObjectIds(std::move(ids));
  }
  static bool same(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
    const auto handles = parseIds(ctx, tags);
    const auto& ids = of(obj);
    if (handles.size() != ids.size()) return false;
    for (size_t i = 0; i < ids.size(); ++i)
      if (ids[i].handle().value() != handles[i]) return false;
    return true;
  }
  static void write(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
    const auto& ids = of(obj);
    ctx.integer(kCountCode, static_cast<int64_t>(ids.size()));
    for (YqDbObjectId id : ids) ctx.handle(kIdCode, id);
  }
  // Has no member test, so the extent function bounds the list.
  static inline const DxfSegment segment{nullptr, read, same, write, idsExtent<kCountCode, kIdCode>};
};

// Children are a 90 count with 360 ids; objects are a 97 count with 331 ids.
std::vector<DxfField> fieldFields() {
  using T = YqDbField;
  return {
      segment(1, 0, &kFieldHead, kFieldAlways),
      segment(90, 0, &IdList<90, 360, true>::segment, kFieldAlways),
      segment(97, 0, &IdList<97, 331, false>::segment, kFieldAlways),
      text(301, 0, YQ_GET(T, v.text = e.valueText()), YQ_SET(T, e.setValueText(v.text))),
  };
}

// ---- draw order pairs ------------------------------------------------------------

bool sortMember(int code) { return code == 331 || code == 5; }

struct SortPair {
  uint64_t entity = 0;
  uint64_t sort = 0;
};

// Pairs as listed: a 331 starts one, the 5 after it ends it.
std::vector<SortPair> parseSortPairs(DxfFormat format, std::span<const DxfTag> tags) {
  // Any tag after an open 331, not only a 5, closes the pair. A 331 with nothing after it keeps
  // sort 0, and a tag with no open pair is ignored.
  std::vector<SortPair> pairs;
  bool open = false;
  for (const DxfTag& t : tags) {
    uint64_t h = 0;
    toHandle(t, format, h);
    if (t.code == 331) {
      pairs.push_back({h, 0});
      open = true;
    } else if (open) {
      pairs.back().sort = h;
      open = false;
    }
  }
  return pairs;
}

// Pairs with a zero entity handle are dropped. The sort handle is kept as a raw handle and not
// resolved to an object.
void sortRead(DxfReadContext& ctx, YqDbObject& obj, std::span<const DxfTag> tags) {
  std::vector<YqDbSortentsTable::Entry> entries;
  for (const SortPair& p : parseSortPairs(ctx.format(), tags))
    if (p.entity != 0) entries.emplace_back(ctx.idOfHandle(p.entity), YqDbHandle(p.sort));
  static_cast<YqDbSortentsTable&>(obj).setEntries(std::move(entries));
}

bool sortSame(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag> tags) {
  const auto& entries = static_cast<const YqDbSortentsTable&>(obj).entries();
  std::vector<SortPair> pairs = parseSortPairs(ctx.format(), tags);
  // Drops the same pairs as sortRead before comparing entity and sort handles in order.
  std::erase_if(pairs, [](const SortPair& p) { return p.entity == 0; });
  if (pairs.size() != entries.size()) return false;
  for (size_t i = 0; i < pairs.size(); ++i)
    if (entries[i].first.handle().value() != pairs[i].entity || entries[i].second.value() != pairs[i].sort)
      return false;
  return true;
}

// Erased entities are not written. The sort handle is written as raw handle text under code 5.
void sortWrite(DxfWriteContext& ctx, const YqDbObject& obj, std::span<const DxfTag>) {
  for (const auto& [entity, sort] : static_cast<const YqDbSortentsTable&>(obj).entries()) {
    if (entity.isErased()) continue;
    ctx.handle(331, entity);
    ctx.raw(5, sort.toString());
  }
}

const DxfSegment kSortPairs{sortMember, sortRead, sortSame, sortWrite};

std::vector<DxfField> sortentsFields() {
  using T = YqDbSortentsTable;
  return {
      handle(330, 0, YQ_GET(T, v.id = e.blockId()), YQ_SET(T, e.setBlockId(v.id)), kFieldAlways),
      segment(331, 0, &kSortPairs, kFieldAlways),
  };
}

std::vector<DxfField> layoutFields() {
  using T = YqDbLayout;
  return {
      text(1, 1, YQ_GET(T, v.text = e.layoutName()), YQ_SET(T, e.setLayoutName(v.text)), kFieldAlways),
      integer(71, 1, YQ_GET(T, v.integer = e.tabOrder()), YQ_SET(T, e.setTabOrder(static_cast<int>(v.integer))), 0,
              kFieldAlways),
      handle(330, 1, YQ_GET(T, v.id = e.getBlockTableRecordId()), YQ_SET(T, e.setBlockTableRecordId(v.id)),
             kFieldAlways),
  };
}

}  // namespace

// DICTIONARY and ACDBDICTIONARYWDFLT share a class and a field list. An XRECORD is one segment
// starting at 280. Each map is a static built once, and each call appends the same six pointers in
// this order.
void addObjectMaps(std::vector<DxfTypeMap*>& out) {
  static DxfTypeMap dictionary("DICTIONARY", DxfMapKind::Object,
                               []() -> YqDbObject* { return new YqDbDictionary(); }, {"AcDbDictionary"},
                               dictionaryFields());
  static DxfTypeMap dictionaryWithDefault("ACDBDICTIONARYWDFLT", DxfMapKind::Object,
                                          []() -> YqDbObject* { return new YqDbDictionary(); },
                                          {"AcDbDictionary"}, dictionaryFields());
  static DxfTypeMap layout("LAYOUT", DxfMapKind::Object, []() -> YqDbObject* { return new YqDbLayout(); },
                           {"AcDbPlotSettings", "AcDbLayout"}, layoutFields());
  static DxfTypeMap xrecord("XRECORD", DxfMapKind::Object, []() -> YqDbObject* { return new YqDbXrecord(); },
                            {"AcDbXrecord"}, {segment(280, 0, &kXrecord, kFieldAlways)});
  static DxfTypeMap field("FIELD", DxfMapKind::Object, []() -> YqDbObject* { return new YqDbField(); },
                          {"AcDbField"}, fieldFields());
  out.push_back(&dictionary);
  out.push_back(&dictionaryWithDefault);
  out.push_back(&layout);
  out.push_back(&xrecord);
  static DxfTypeMap sortents("SORTENTSTABLE", DxfMapKind::Object,
                             []() -> YqDbObject* { return new YqDbSortentsTable(); },
                             {"AcDbSortentsTable"}, sortentsFields());
  out.push_back(&field);
  out.push_back(&sortents);
}

}  // namespace yqdxf::maps
