#include "DxfObjectPatcher.h"

#include "DxfFieldIo.h"
#include "DxfFilerStore.h"
#include "DxfObjectReader.h"
#include "DxfReadContext.h"
#include "DxfRecordWalker.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfTextCodec.h"
#include "DxfTypeMap.h"
#include "DxfWriteContext.h"
#include "DxfXdata.h"
#include "YqDbDatabase.h"
#include "YqDbObject.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <span>
#include <cstring>
#include <string>
#include <vector>

namespace yqdxf {
namespace {

// An integer in the layout of `like`: right-aligned to its width when it has
// leading blanks, else bare.
std::string intLike(int64_t v, std::string_view like) {
  std::string digits = std::to_string(v);
  size_t lead = 0;
  while (lead < like.size() && (like[lead] == ' ' || like[lead] == '\t')) ++lead;
  if (lead == 0 || digits.size() >= like.size()) return digits;
  return std::string(like.size() - digits.size(), ' ') + digits;
}

// Equal for the field's type; component >= 0 compares one coordinate.
bool sameValue(const DxfField& f, const DxfValue& a, const DxfValue& b, int component) {
  switch (f.type) {
    case DxfFieldType::Real: return a.real == b.real;
    case DxfFieldType::Int: return a.integer == b.integer;
    case DxfFieldType::Flags: return (a.integer & f.mask) == (b.integer & f.mask);
    case DxfFieldType::Text: return a.text == b.text;
    case DxfFieldType::Point: return component >= 0 ? a.point[component] == b.point[component] : a.point == b.point;
    default: return a.id == b.id;
  }
}

}  // namespace

bool DxfObjectPatcher::patch(const DxfTypeMap* map, const YqDbObject& obj, std::string_view record,
                             bool fieldsOnly) {
  DxfTagWriter& w = m_ctx.writer();
  const DxfFormat format = m_ctx.format();
  // A binary fragment reads back only behind the sentinel.
  std::string buffer;
  if (format == DxfFormat::Binary) {
    buffer.reserve(kDxfBinarySentinel.size() + record.size());
    buffer.append(kDxfBinarySentinel);
    buffer.append(record);
    record = buffer;
  }
  DxfTagReader reader(record);
  std::vector<DxfTag> tags;
  {
    DxfTag t;
    while (reader.next(t)) tags.push_back(t);
    if (reader.failed() || tags.empty()) return false;
  }
  std::vector<Item> items;
  items.reserve(tags.size());
  {
    DxfRecordWalker walker(map);
    for (size_t i = 0; i < tags.size(); ++i) {
      const DxfTag& t = tags[i];
      const DxfTagRole role = walker.classify(t);
      const DxfField* f = walker.field();
      if (role == DxfTagRole::Field && f->type == DxfFieldType::Segment && f->segment->extent &&
          !walker.wasClaimed()) {
        const size_t n = f->segment->extent(std::span<const DxfTag>(tags).subspan(i),
                                            format == DxfFormat::Binary);
        if (n > 1) walker.claim(std::min(n, tags.size() - i) - 1);
      }
      items.push_back({t, role, f, walker.subclass(), walker.markersSeen()});
    }
  }

  // The object as the record would make it now: what the edit changed is
  // where the object differs from it.
  std::unique_ptr<YqDbObject> base(map ? map->create() : nullptr);
  if (base) {
    DxfFilerStore scratch{std::string()};
    DxfReadContext rc(m_ctx.db(), scratch, format);
    rc.setCodec(&m_ctx.codec());
    rc.setLookUpOnly(true);
    DxfObjectReader reader(rc);
    DxfRecordInfo info;
    reader.read(map, *base, tags, info, true);
  }

  static const std::vector<DxfField> kNoFields;
  const std::vector<DxfField>& fields = map ? map->fields() : kNoFields;
  std::vector<char> seen(fields.size(), 0);
  std::vector<signed char> segmentSame(fields.size(), -1);  // -1 undecided
  auto indexOf = [&](const DxfField* f) { return static_cast<size_t>(f - fields.data()); };
  for (const Item& it : items)
    if (it.role == DxfTagRole::Field) seen[indexOf(it.field)] = 1;

  // Fields missing from the record whose value is no longer the default.
  std::vector<char> flushed(map ? map->subclasses().size() + 1 : 1, 0);
  auto flushSection = [&](int section, bool markers) {
    const size_t slot = static_cast<size_t>(section + 1);
    if (!map || slot >= flushed.size() || flushed[slot]) return;
    if (markers && section < 0) return;
    flushed[slot] = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
      const DxfField& f = fields[i];
      if (seen[i] || (f.flags & (kFieldReadOnly | kFieldNoPatch | kFieldNoFlush)) || !fieldFits(m_ctx, f)) continue;
      if (markers && f.subclass != section && f.subclass >= 0) continue;
      seen[i] = 1;
      if (f.type == DxfFieldType::Segment) {
        if (!f.segment->same(m_ctx, obj, {})) writeField(m_ctx, f, obj);
        continue;
      }
      DxfValue now, then;
      if (f.get) f.get(obj, now);
      if (base && f.get) f.get(*base, then);
      if (!(base ? sameValue(f, now, then, -1) : isDefaultValue(f, now))) writeField(m_ctx, f, obj);
    }
  };

  YqDbObjectId xdict = obj.extensionDictionary();
  bool hadXdict = false;
  for (const Item& it : items)
    if (it.role == DxfTagRole::Group && it.tag.code == 102 && it.tag.value == "{ACAD_XDICTIONARY") hadXdict = true;
  auto writeXdict = [&]() {
    if (fieldsOnly || hadXdict || xdict.isNull()) return;
    m_ctx.raw(102, "{ACAD_XDICTIONARY");
    m_ctx.handle(360, xdict);
    m_ctx.raw(102, "}");
    hadXdict = true;
  };

  bool embeddedStarted = false;
  bool xdataDone = false;
  int section = -1;
  bool markers = false;
  for (size_t i = 0; i < items.size(); ++i) {
    const Item& it = items[i];
    const DxfTag& tag = it.tag;
    // Leaving a subclass section: add its missing fields first.
    const bool leaving = it.role == DxfTagRole::Subclass ||
                         (it.role == DxfTagRole::Embedded && !embeddedStarted) ||
                         (it.role == DxfTagRole::Xdata && !xdataDone);
    if (leaving && (markers || it.role != DxfTagRole::Subclass)) flushSection(section, markers);
    if (it.role == DxfTagRole::Owner) writeXdict();

    switch (it.role) {
      case DxfTagRole::Subclass:
        section = it.subclass;
        markers = true;
        w.writeTag(tag);
        break;
      case DxfTagRole::Embedded:
        embeddedStarted = true;
        w.writeTag(tag);
        break;
      case DxfTagRole::Xdata: {
        if (xdataDone) break;
        xdataDone = true;
        size_t end = i;
        while (end < items.size() && items[end].role == DxfTagRole::Xdata) ++end;
        bool same = true;
        if (!fieldsOnly) {
          std::vector<DxfTag> tags;
          for (size_t k = i; k < end; ++k) tags.push_back(items[k].tag);
          YqResBufPtr original;
          std::string why;
          const DxfTag* bad = nullptr;
          YqResBufPtr current(obj.xData());
          same = readXdata(tags, format, m_ctx.codec(), original, &why, &bad) &&
                 sameXdata(original.get(), current.get());
          if (!same) writeXdata(w, m_ctx.codec(), current.get());
        }
        if (same)
          for (size_t k = i; k < end; ++k) w.writeTag(items[k].tag);
        i = end - 1;
        break;
      }
      case DxfTagRole::Field: {
        const DxfField& f = *it.field;
        if (f.flags & (kFieldReadOnly | kFieldNoPatch)) {
          w.writeTag(tag);
          break;
        }
        if (f.type == DxfFieldType::Segment) {
          const size_t fi = indexOf(&f);
          if (segmentSame[fi] < 0) {
            std::vector<DxfTag> members;
            for (const Item& m : items)
              if (m.role == DxfTagRole::Field && m.field == &f) members.push_back(m.tag);
            segmentSame[fi] = f.segment->same(m_ctx, obj, members) ? 1 : 0;
            if (!segmentSame[fi]) f.segment->write(m_ctx, obj, members);
          }
          if (segmentSame[fi]) w.writeTag(tag);
          break;
        }
        DxfValue cur;
        if (f.get) f.get(obj, cur);
        const int component = f.type == DxfFieldType::Point ? (tag.code - f.code) / 10 : -1;
        DxfValue then;
        if (base) f.get(*base, then);
        const bool same = base && sameValue(f, then, cur, component);
        std::string text;
        if (!same) {
          switch (f.type) {
            case DxfFieldType::Real:
              text = DxfTagWriter::formatDouble((f.flags & kFieldDegrees) ? radiansToDegrees(cur.real) : cur.real);
              break;
            case DxfFieldType::Point: text = DxfTagWriter::formatDouble(cur.point[component]); break;
            case DxfFieldType::Int:
            case DxfFieldType::Flags: {
              int64_t v = 0;
              m_ctx.integer(tag, v);
              const int64_t want = f.type == DxfFieldType::Flags ? (v & ~f.mask) | (cur.integer & f.mask) : cur.integer;
              text = format == DxfFormat::Ascii ? intLike(want, tag.value) : std::to_string(want);
              break;
            }
            case DxfFieldType::Text: text = m_ctx.codec().encode(cur.text); break;
            case DxfFieldType::Handle:
              text = cur.id.isNull() ? std::string("0") : cur.id.handle().toString();
              break;
            default: text = m_ctx.codec().encode(nameForField(m_ctx, f, cur.id)); break;
          }
        }
        if (same) {
          w.writeTag(tag);
        } else if ((f.flags & kFieldDropDefault) && isDefaultValue(f, cur)) {
          // Back at its default: the tag goes.
        } else if (!w.writeTag(tag.code, text, tag.codeText)) {
          w.writeTag(tag);
          m_ctx.warn("group " + std::to_string(tag.code) + " kept: new value cannot be written");
        }
        break;
      }
      default:
        w.writeTag(tag);
        break;
    }
    if (it.role == DxfTagRole::Handle && !hadXdict) {
      // The dictionary goes after the reactors group when there is one.
      bool ownerFollows = false;
      for (size_t k = i + 1; k < items.size(); ++k)
        if (items[k].role == DxfTagRole::Owner) ownerFollows = true;
      if (!ownerFollows) writeXdict();
    }
  }
  if (!xdataDone) flushSection(section, markers);
  if (!xdataDone && !fieldsOnly) {
    YqResBufPtr current(obj.xData());
    if (current) writeXdata(w, m_ctx.codec(), current.get());
  }
  return true;
}

}  // namespace yqdxf
