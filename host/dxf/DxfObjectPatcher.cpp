/*
 * Rewrites one edited object's original record by walking its tags once and replacing only the
 * values that changed. patch builds a PatchPass: read parses the record into tags, classifies each
 * against the type map's fields through DxfRecordWalker, and re-reads the same tags into a fresh
 * object; write then emits the tags in order, comparing each field's value on the edited object
 * with the re-read copy. The per-field state (seen, segment decisions, flushed sections) is filled
 * by read and consumed by write, so write runs only after read succeeds.
 */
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
  // Blanks in front of `like` mean a padded layout: with like "   5" and v 12 the result is "
  // 12". With like "5", or digits at least as wide as like, the digits go out bare.
  if (lead == 0 || digits.size() >= like.size()) return digits;
  return std::string(like.size() - digits.size(), ' ') + digits;
}

// Equal for the field's type; component >= 0 compares one coordinate.
bool sameValue(const DxfField& f, const DxfValue& a, const DxfValue& b, int component) {
  switch (f.type) {
    case DxfFieldType::Real: return a.real == b.real;
    case DxfFieldType::Int: return a.integer == b.integer;
    // Flags fields compare only the bits under the field's mask, so bits the table does not own
    // never count as a change.
    case DxfFieldType::Flags: return (a.integer & f.mask) == (b.integer & f.mask);
    case DxfFieldType::Text: return a.text == b.text;
    case DxfFieldType::Point: return component >= 0 ? a.point[component] == b.point[component] : a.point == b.point;
    default: return a.id == b.id;
  }
}

const std::vector<DxfField>& fieldsOf(const DxfTypeMap* map) {
  // A static empty list lets m_fields stay a reference even when there is no map.
  static const std::vector<DxfField> kNoFields;
  return map ? map->fields() : kNoFields;
}

// One patch of one record: its tags, each classified, the object as the
// record would make it now, and what has been written so far. Its steps are
// the rows of the table in DxfObjectPatcher.h.
class PatchPass {
 public:
  PatchPass(DxfWriteContext& ctx, const DxfTypeMap* map, const YqDbObject& obj, bool fieldsOnly)
      : m_ctx(ctx),
        m_w(ctx.writer()),
        m_format(ctx.format()),
        m_map(map),
        m_obj(obj),
        m_fieldsOnly(fieldsOnly),
        m_fields(fieldsOf(map)) {}

  // False when the record does not read back as tags.
  bool read(std::string_view record);
  void write();

 private:
  // subclass and markers record the walker's section index and whether a 100 marker had been seen
  // at this tag; write uses them to know which section is ending.
  struct Item {
    DxfTag tag;
    DxfTagRole role;
    const DxfField* field;
    int subclass;
    bool markers;
  };

  void classify();
  void readBase();
  size_t indexOf(const DxfField* f) const { return static_cast<size_t>(f - m_fields.data()); }
  bool ownerFollows(size_t i) const;

  // The rows.
  void field(const Item& it);
  void changedField(const DxfField& f, const DxfTag& tag, const DxfValue& cur, int component);
  void segment(const Item& it);
  size_t xdata(size_t i);  // the index of the run's last tag
  void missingFields(int section, bool markers);
  void extensionDictionary();

  DxfWriteContext& m_ctx;
  DxfTagWriter& m_w;
  const DxfFormat m_format;
  const DxfTypeMap* m_map;
  const YqDbObject& m_obj;
  const bool m_fieldsOnly;
  const std::vector<DxfField>& m_fields;

  std::string m_buffer;  // a binary record behind the sentinel; m_tags point into it
  std::vector<DxfTag> m_tags;
  std::vector<Item> m_items;
  std::unique_ptr<YqDbObject> m_base;  // null without a map
  std::vector<char> m_seen;               // per field: in the record, or written
  std::vector<signed char> m_segmentSame;  // per field: -1 undecided
  std::vector<char> m_flushed;            // per subclass section + 1: missing fields written
  YqDbObjectId m_xdict;
  // Set once the record is found to carry a dictionary group or one has been written, so at most
  // one is ever emitted.
  bool m_hadXdict = false;
  bool m_embeddedStarted = false;
  bool m_xdataDone = false;
  int m_section = -1;
  bool m_markers = false;
};

bool PatchPass::read(std::string_view record) {
  // A binary fragment reads back only behind the sentinel.
  if (m_format == DxfFormat::Binary) {
    // The buffer must outlive m_tags, which point into it.
    m_buffer.reserve(kDxfBinarySentinel.size() + record.size());
    m_buffer.append(kDxfBinarySentinel);
    m_buffer.append(record);
    record = m_buffer;
  }
  DxfTagReader reader(record);
  DxfTag t;
  while (reader.next(t)) m_tags.push_back(t);
  if (reader.failed() || m_tags.empty()) return false;
  classify();
  readBase();
  m_seen.assign(m_fields.size(), 0);
  m_segmentSame.assign(m_fields.size(), -1);
  for (const Item& it : m_items)
    if (it.role == DxfTagRole::Field) m_seen[indexOf(it.field)] = 1;
  // One slot more than the subclasses, because section -1 (tags before any 100 marker) uses slot
  // 0.
  m_flushed.assign(m_map ? m_map->subclasses().size() + 1 : 1, 0);
  m_xdict = m_obj.extensionDictionary();
  for (const Item& it : m_items)
    if (it.role == DxfTagRole::Group && it.tag.code == 102 && it.tag.value == "{ACAD_XDICTIONARY") m_hadXdict = true;
  return true;
}

void PatchPass::classify() {
  m_items.reserve(m_tags.size());
  DxfRecordWalker walker(m_map);
  for (size_t i = 0; i < m_tags.size(); ++i) {
    const DxfTag& t = m_tags[i];
    const DxfTagRole role = walker.classify(t);
    const DxfField* f = walker.field();
    // A segment whose extent spans n tags makes the walker claim the next n - 1, so they are
    // classified as the same segment field rather than by their codes. The count is clamped to the
    // tags left: n = 5 with 3 tags left claims 2.
    if (role == DxfTagRole::Field && f->type == DxfFieldType::Segment && f->segment->extent &&
        !walker.wasClaimed()) {
      const size_t n = f->segment->extent(std::span<const DxfTag>(m_tags).subspan(i),
                                          m_format == DxfFormat::Binary);
      if (n > 1) walker.claim(std::min(n, m_tags.size() - i) - 1);
    }
    m_items.push_back({t, role, f, walker.subclass(), walker.markersSeen()});
  }
}

// The object as the record would make it now: what the edit changed is
// where the object differs from it.
void PatchPass::readBase() {
  // The scratch store and look-up-only mode resolve names and handles without adding anything to
  // the database. Passing fieldsOnly stops the read before extended data, reactors and dictionary,
  // and its result is not checked.
  m_base.reset(m_map ? m_map->create() : nullptr);
  if (!m_base) return;
  DxfFilerStore scratch{DxfFileBytes()};
  DxfReadContext rc(m_ctx.db(), scratch, m_format);
  rc.setCodec(&m_ctx.codec());
  rc.setLookUpOnly(true);
  DxfObjectReader reader(rc);
  DxfRecordInfo info;
  reader.read(m_map, *m_base, m_tags, info, true);
}

bool PatchPass::ownerFollows(size_t i) const {
  // The dictionary has to go in front of a later owner tag, so this decides whether to wait for
  // one.
  for (size_t k = i + 1; k < m_items.size(); ++k)
    if (m_items[k].role == DxfTagRole::Owner) return true;
  return false;
}

void PatchPass::write() {
  for (size_t i = 0; i < m_items.size(); ++i) {
    const Item& it = m_items[i];
    // Leaving a subclass section: add its missing fields first.
    const bool leaving = it.role == DxfTagRole::Subclass ||
                         (it.role == DxfTagRole::Embedded && !m_embeddedStarted) ||
                         (it.role == DxfTagRole::Xdata && !m_xdataDone);
    // The first 100 marker closes nothing, because fields before it belong to no section yet. A
    // later marker, the first embedded tag or the first extended-data tag each flush the section
    // being left. Without markers, section -1 flushes every unseen field.
    if (leaving && (m_markers || it.role != DxfTagRole::Subclass)) missingFields(m_section, m_markers);
    if (it.role == DxfTagRole::Owner) extensionDictionary();

    switch (it.role) {
      case DxfTagRole::Subclass:
        m_section = it.subclass;
        m_markers = true;
        m_w.writeTag(it.tag);
        break;
      case DxfTagRole::Embedded:
        m_embeddedStarted = true;
        m_w.writeTag(it.tag);
        break;
      case DxfTagRole::Xdata:
        // xdata consumes the whole run and returns its last index, so the loop's ++i resumes after
        // it.
        if (!m_xdataDone) i = xdata(i);
        break;
      case DxfTagRole::Field:
        field(it);
        break;
      default:
        m_w.writeTag(it.tag);
        break;
    }
    // The dictionary goes after the reactors group when there is one.
    if (it.role == DxfTagRole::Handle && !m_hadXdict && !ownerFollows(i)) extensionDictionary();
  }
  // A record without extended data still gets its missing fields, and, unless fieldsOnly, the
  // object's current extended data at the end.
  if (!m_xdataDone) missingFields(m_section, m_markers);
  if (!m_xdataDone && !m_fieldsOnly) {
    YqResBufPtr current(m_obj.xData());
    if (current) writeXdata(m_w, m_ctx.codec(), current.get());
  }
}

void PatchPass::field(const Item& it) {
  const DxfField& f = *it.field;
  const DxfTag& tag = it.tag;
  if (f.flags & (kFieldReadOnly | kFieldNoPatch)) {
    m_w.writeTag(tag);
    return;
  }
  if (f.type == DxfFieldType::Segment) {
    segment(it);
    return;
  }
  DxfValue cur;
  if (f.get) f.get(m_obj, cur);
  // Codes step by 10 per coordinate: with f.code 10, a tag 20 gives component 1 (y).
  const int component = f.type == DxfFieldType::Point ? (tag.code - f.code) / 10 : -1;
  DxfValue then;
  if (m_base) f.get(*m_base, then);
  // Without a re-read copy every field counts as changed and is rewritten.
  if (m_base && sameValue(f, then, cur, component))
    m_w.writeTag(tag);
  else
    changedField(f, tag, cur, component);
}

void PatchPass::changedField(const DxfField& f, const DxfTag& tag, const DxfValue& cur, int component) {
  std::string text;
  switch (f.type) {
    case DxfFieldType::Real:
      text = DxfTagWriter::formatDouble((f.flags & kFieldDegrees) ? radiansToDegrees(cur.real) : cur.real);
      break;
    case DxfFieldType::Point: text = DxfTagWriter::formatDouble(cur.point[component]); break;
    case DxfFieldType::Int:
    case DxfFieldType::Flags: {
      int64_t v = 0;
      m_ctx.integer(tag, v);
      // Flags keep the original tag's bits outside the mask: original 0b1101, mask 0b0011 and
      // current 0b0010 give 0b1100 | 0b0010 = 0b1110.
      const int64_t want = f.type == DxfFieldType::Flags ? (v & ~f.mask) | (cur.integer & f.mask) : cur.integer;
      // ASCII keeps the original column width through intLike.
      text = m_format == DxfFormat::Ascii ? intLike(want, tag.value) : std::to_string(want);
      break;
    }
    case DxfFieldType::Text: text = m_ctx.codec().encode(cur.text); break;
    case DxfFieldType::Handle:
      text = cur.id.isNull() ? std::string("0") : cur.id.handle().toString();
      break;
    // Name fields are written as the name of the referenced record, encoded like text.
    default: text = m_ctx.codec().encode(nameForField(m_ctx, f, cur.id)); break;
  }
  if ((f.flags & kFieldDropDefault) && isDefaultValue(f, cur)) {
    // Back at its default: the tag goes.
  } else if (!m_w.writeTag(tag.code, text, tag.codeText)) {
    m_w.writeTag(tag);
    m_ctx.warn("group " + std::to_string(tag.code) + " kept: new value cannot be written");
  }
}

void PatchPass::segment(const Item& it) {
  const DxfField& f = *it.field;
  const size_t fi = indexOf(&f);
  // The decision is made once, at the segment's first member tag, over all its member tags. When
  // it differs, the new tags are written there and later members write nothing, because
  // m_segmentSame stays 0.
  if (m_segmentSame[fi] < 0) {
    std::vector<DxfTag> members;
    for (const Item& m : m_items)
      if (m.role == DxfTagRole::Field && m.field == &f) members.push_back(m.tag);
    m_segmentSame[fi] = f.segment->same(m_ctx, m_obj, members) ? 1 : 0;
    if (!m_segmentSame[fi]) f.segment->write(m_ctx, m_obj, members);
  }
  if (m_segmentSame[fi]) m_w.writeTag(it.tag);
}

size_t PatchPass::xdata(size_t i) {
  m_xdataDone = true;
  size_t end = i;
  while (end < m_items.size() && m_items[end].role == DxfTagRole::Xdata) ++end;
  bool same = true;
  if (!m_fieldsOnly) {
    std::vector<DxfTag> tags;
    for (size_t k = i; k < end; ++k) tags.push_back(m_items[k].tag);
    YqResBufPtr original;
    std::string why;
    const DxfTag* bad = nullptr;
    YqResBufPtr current(m_obj.xData());
    // A run that does not parse counts as different, so the object's extended data replaces it.
    same = readXdata(tags, m_format, m_ctx.codec(), original, &why, &bad) &&
           sameXdata(original.get(), current.get());
    if (!same) writeXdata(m_w, m_ctx.codec(), current.get());
  }
  // With fieldsOnly the run is copied as read without comparison.
  if (same)
    for (size_t k = i; k < end; ++k) m_w.writeTag(m_items[k].tag);
  return end - 1;
}

// Fields missing from the record whose value is no longer the re-read
// copy's (the default's, when the table makes no object).
void PatchPass::missingFields(int section, bool markers) {
  // Each section is flushed at most once. Fields with subclass < 0 go out with whichever section
  // flushes first.
  const size_t slot = static_cast<size_t>(section + 1);
  if (!m_map || slot >= m_flushed.size() || m_flushed[slot]) return;
  // With markers seen but no section entered yet, there is nothing to flush.
  if (markers && section < 0) return;
  m_flushed[slot] = 1;
  for (size_t i = 0; i < m_fields.size(); ++i) {
    const DxfField& f = m_fields[i];
    if (m_seen[i] || (f.flags & (kFieldReadOnly | kFieldNoPatch | kFieldNoFlush)) || !fieldFits(m_ctx, f)) continue;
    if (markers && f.subclass != section && f.subclass >= 0) continue;
    m_seen[i] = 1;
    if (f.type == DxfFieldType::Segment) {
      // A missing segment is compared against no tags and written whole when that differs.
      if (!f.segment->same(m_ctx, m_obj, {})) writeField(m_ctx, f, m_obj);
      continue;
    }
    DxfValue now, then;
    if (f.get) f.get(m_obj, now);
    if (m_base && f.get) f.get(*m_base, then);
    // Without a re-read copy, a missing field is written only when it is not at its default.
    if (!(m_base ? sameValue(f, now, then, -1) : isDefaultValue(f, now))) writeField(m_ctx, f, m_obj);
  }
}

void PatchPass::extensionDictionary() {
  // Only an object with a dictionary, in a record that had none, gets one written.
  if (m_fieldsOnly || m_hadXdict || m_xdict.isNull()) return;
  m_ctx.raw(102, "{ACAD_XDICTIONARY");
  m_ctx.handle(360, m_xdict);
  m_ctx.raw(102, "}");
  m_hadXdict = true;
}

}  // namespace

bool DxfObjectPatcher::patch(const DxfTypeMap* map, const YqDbObject& obj, std::string_view record,
                             bool fieldsOnly) {
  PatchPass pass(m_ctx, map, obj, fieldsOnly);
  if (!pass.read(record)) return false;
  pass.write();
  return true;
}

}  // namespace yqdxf
