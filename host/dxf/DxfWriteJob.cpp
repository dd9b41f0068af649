/*
 * Produces the saved drawing by editing the bytes it was read from: each change is an edit
 * replacing a byte range of the kept file, and apply() splices all edits into a copy, so untouched
 * records keep their bytes. run() picks the codec, handle use and sample code line, collects
 * objects into kept records (read from this file) and new ones, then patches or removes kept
 * records, inserts new records into their sections, adds CLASS entries, updates the header and
 * applies the edits. Fresh handles come from takeHandle(); m_maxWritten, raised through every
 * write context's handle sink, decides $HANDSEED.
 */
#include "DxfWriteJob.h"

#include "DxfMaps.h"
#include "DxfObjectEmitter.h"
#include "DxfObjectPatcher.h"
#include "DxfTagReader.h"
#include "DxfTagWriter.h"
#include "DxfTypeMap.h"
#include "DxfWriteContext.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbEntity.h"
#include "YqDbSymbolTable.h"
#include "YqDbSymbolTableRecord.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"

#include <algorithm>
#include <functional>
#include <map>

namespace yqdxf {
namespace {

// missingSections puts a new section before the first existing section that comes later in this
// order.
constexpr const char* kSectionOrder[] = {"HEADER", "CLASSES", "TABLES", "BLOCKS", "ENTITIES", "OBJECTS"};

// The tags of bytes [begin, end) of a kept file.
std::vector<DxfTag> tagsAt(std::string_view bytes, uint64_t begin, uint64_t end, DxfFormat format,
                           std::string& buffer) {
  // Offsets of the returned tags are relative to `part`; a binary part gets the sentinel in front
  // so the reader accepts bytes from mid-file, which shifts every offset by the sentinel's size.
  std::string_view part = bytes.substr(begin, end - begin);
  if (format == DxfFormat::Binary) {
    buffer.assign(kDxfBinarySentinel);
    buffer.append(part);
    part = buffer;
  }
  DxfTagReader reader(part);
  std::vector<DxfTag> tags;
  DxfTag t;
  while (reader.next(t)) tags.push_back(t);
  return tags;
}

// Length of the first record of a span that holds several (POLYLINE ..
// SEQEND).
uint64_t firstRecordLength(std::string_view span, DxfFormat format) {
  std::string buffer;
  const auto tags = tagsAt(span, 0, span.size(), format, buffer);
  // The shift brings offsets back to the span: a second "0" tag at sentinel size + 120 gives a
  // first record of 120 bytes.
  const uint64_t shift = format == DxfFormat::Binary ? kDxfBinarySentinel.size() : 0;
  for (size_t i = 1; i < tags.size(); ++i)
    if (tags[i].code == 0) return tags[i].offset - shift;
  // A span with a single record is that record.
  return span.size();
}

YqString tableNameOf(const YqDbObject& record) {
  const DxfTypeMap* map = DxfTypeMap::byClass(record.isA());
  // The table name follows from the record's class (a layer record gives "LAYER"); empty when no
  // table knows the class.
  return map ? yq::fromUtf8(map->dxfName()) : YqString();
}

}  // namespace

DxfWriteJob::DxfWriteJob(YqDbDatabase& db, const DxfFilerStore& store, bool fromSkeleton,
                         std::vector<std::string>* warnings)
    : m_db(db), m_store(store), m_fromSkeleton(fromSkeleton), m_warnings(warnings) {}

DxfWriteJob::~DxfWriteJob() = default;

bool DxfWriteJob::run(std::string& out, std::string* err) {
  std::string why;
  // Caret notation is for ASCII files; binary ones hold control characters.
  const DxfFormat format = m_store.writerOptions.format;
  m_codec = DxfTextCodec::forHeader(m_store.acadver, m_store.codePage, &why, format);
  // A header that yields no codec falls back to UTF-8.
  if (!m_codec) m_codec = DxfTextCodec::utf8(format);
  // Handles are written when the file had them, the version is unknown (0) or it is 1012 or later.
  m_handles = m_store.hasHandles || m_store.version == 0 || m_store.version >= 1012;
  if (m_store.writerOptions.format == DxfFormat::Ascii) {
    DxfTagReader probe(m_store.bytes());
    DxfTag first;
    // The first group-code line of an ASCII file is the pattern for new code lines.
    if (probe.next(first)) m_codeStyle = std::string(first.codeText);
  }
  // Starting at 1 keeps 0, the null handle, from being handed out.
  m_nextHandle = std::max<uint64_t>(m_db.handseed().value(), 1);

  collect();
  // An unreadable object stops the job before any edit is made.
  if (m_status != Yqx::eOk) {
    if (err) *err = m_failure;
    return false;
  }
  // The order matters: kept records and new objects fill m_maxWritten and m_writtenClasses, which
  // classes() and header() then read.
  for (const Kept& k : m_kept) keptRecord(k);
  newObjects();
  classes();
  header();
  apply(out);
  return true;
}

uint64_t DxfWriteJob::takeHandle() {
  while (!m_db.objectIdFromHandle(YqDbHandle(m_nextHandle)).isNull()) ++m_nextHandle;
  m_maxWritten = std::max(m_maxWritten, m_nextHandle);
  return m_nextHandle++;
}

void DxfWriteJob::edit(uint64_t begin, uint64_t end, std::string text) {
  // seq keeps the call order, which apply() uses to order edits that begin at the same offset.
  m_edits.push_back({begin, end, m_seq++, std::move(text)});
}

std::string DxfWriteJob::emitText(const std::function<void(DxfWriteContext&)>& body) {
  std::string text;
  DxfTagWriter writer(text, m_store.writerOptions);
  // Each body gets its own writer and text, while both sinks point at job members, so handles and
  // classes add up over all calls.
  DxfWriteContext ctx(writer, *m_codec, m_db, m_store.version, m_codeStyle, m_warnings);
  ctx.setHandleSink(&m_maxWritten);
  ctx.setClassSink(&m_writtenClasses);
  body(ctx);
  return text;
}

void DxfWriteJob::collect() {
  for (YqDbObjectId id : m_db.objectIds()) {
    YqDbObject* obj = nullptr;
    const Yqx::ErrorStatus es = yqdbOpenObject(obj, id, YqDb::kForRead, true);
    if (es != Yqx::eOk) {
      // An object being changed cannot be written as it will be.
      if (m_status == Yqx::eOk) {
        m_status = es;
        m_failure = "object " + id.handle().toString() + " cannot be read (" + Yqx::errorName(es) + ")";
      }
      continue;
    }
    const YqDbFilerData* fd = obj->filerData();
    // An object is kept when its filer data belongs to this file (never from a skeleton);
    // otherwise it is new unless erased or implicit, so an erased new object is simply not
    // written.
    if (!m_fromSkeleton && fd && m_store.owns(fd))
      m_kept.push_back({fd, id});
    else if (!obj->isErased() && !m_store.isImplicit(id))
      m_new.push_back(id);
    obj->close();
  }
  // Kept records are then handled in file order.
  std::sort(m_kept.begin(), m_kept.end(),
            [](const Kept& a, const Kept& b) { return a.data->offset < b.data->offset; });
}

bool DxfWriteJob::isPaperSpaceBlock(YqDbObjectId btrId) const {
  YqDbBlockTableRecord* btr = nullptr;
  if (yqdbOpenObject(btr, btrId, YqDb::kForRead, true) != Yqx::eOk) return false;
  const bool paper = btr->isPaperSpace();
  btr->close();
  return paper;
}

void DxfWriteJob::keptRecord(const Kept& k) {
  YqDbObject* obj = nullptr;
  if (yqdbOpenObject(obj, k.id, YqDb::kForRead, true) != Yqx::eOk) return;
  const YqDbFilerData& fd = *k.data;
  bool erased = obj->isErased();
  // An attribute whose reference is erased is removed with it.
  if (!erased && YqDbAttribute::cast(obj)) erased = obj->ownerId().isErased();
  if (erased) {
    // An empty text deletes the range; the record's SEQEND and its block definition span go too.
    edit(fd.offset, fd.offset + fd.size, {});
    if (fd.flags & kRecordHasSeqEnd) {
      auto it = m_store.seqEnds.find(k.id);
      if (it != m_store.seqEnds.end()) edit(it->second.begin, it->second.end, {});
    }
    if (const DxfBlockSpan* b = m_store.block(k.id)) edit(b->begin, b->end, {});
    obj->close();
    return;
  }
  // An unmodified record gets no edit, so its bytes stay as read.
  if (!obj->isModifiedSinceLoad()) {
    obj->close();
    return;
  }
  const DxfTypeMap* map = DxfTypeMap::byId(fd.map);
  const std::string_view span = m_store.span(fd);
  // If the emitter declines, the empty text removes the record.
  if (fd.flags & kRecordCustomClass) {
    // A module class writes itself again in full.
    bool written = false;
    const bool paper = YqDbEntity::cast(obj) && isPaperSpaceBlock(obj->ownerId());
    std::string text = emitText([&](DxfWriteContext& ctx) {
      DxfObjectEmitter emitter(ctx, m_handles);
      written = emitter.emit(*obj, paper);
    });
    edit(fd.offset, fd.offset + fd.size, written ? std::move(text) : std::string());
    obj->close();
    return;
  }
  // For a whole sequence only the first record (the polyline) is patched here; its vertices are
  // handled by sequenceVertices.
  const uint64_t length = (fd.flags & kRecordWholeSequence)
                              ? firstRecordLength(span, m_store.writerOptions.format)
                              : span.size();
  bool ok = true;
  std::string text = emitText([&](DxfWriteContext& ctx) {
    DxfObjectPatcher patcher(ctx);
    ok = patcher.patch(map, *obj, span.substr(0, length), false);
  });
  // A failed patch leaves the record as read.
  if (ok) edit(fd.offset, fd.offset + length, std::move(text));
  if ((fd.flags & kRecordWholeSequence) && maps::isSequencePolyline(*obj)) sequenceVertices(*obj, fd, length);
  // A block table record also fills the BLOCK record of its definition.
  const DxfBlockSpan* b = m_store.block(k.id);
  // A block record whose BLOCK record lies elsewhere in the file also gets that BLOCK head patched
  // with the BLOCK table.
  if (b && b->begin != fd.offset) {
    const std::string_view head = m_store.bytes().substr(b->begin, b->headEnd - b->begin);
    const DxfTypeMap* blockMap = DxfTypeMap::byName("BLOCK", DxfMapKind::SymbolRecord);
    std::string blockText = emitText([&](DxfWriteContext& ctx) {
      DxfObjectPatcher patcher(ctx);
      ok = patcher.patch(blockMap, *obj, head, true);
    });
    if (ok) edit(b->begin, b->headEnd, std::move(blockText));
  }
  obj->close();
}

void DxfWriteJob::sequenceVertices(const YqDbObject& polyline, const YqDbFilerData& fd, uint64_t headLength) {
  const std::string_view span = m_store.span(fd);
  std::string buffer;
  // The tags after the patched head: the vertex records and the SEQEND.
  const auto rest = tagsAt(span, headLength, span.size(), m_store.writerOptions.format, buffer);
  std::string text = emitText([&](DxfWriteContext& ctx) {
    maps::patchPolylineVertices(ctx, polyline, rest, m_handles, [&]() { return takeHandle(); });
  });
  // Everything from the end of the head to the end of the span is replaced.
  edit(fd.offset + headLength, fd.offset + fd.size, std::move(text));
}

void DxfWriteJob::writeEntityWithAttributes(YqDbObjectId id, bool paperSpace, std::string& out) {
  YqDbObject* obj = nullptr;
  if (yqdbOpenObject(obj, id, YqDb::kForRead) != Yqx::eOk) return;
  const auto* ref = YqDbBlockReference::cast(obj);
  std::vector<YqDbObjectId> attributes;
  // Erased attributes are left out.
  if (ref)
    for (YqDbObjectId a : ref->attributeIds())
      if (!a.isErased()) attributes.push_back(a);
  bool written = false;
  out += emitText([&](DxfWriteContext& ctx) {
    DxfObjectEmitter emitter(ctx, m_handles);
    written = emitter.emit(*obj, paperSpace);
    // A sequence polyline is followed by its vertices and a SEQEND; its attributes, if any, are
    // not written.
    if (written && maps::isSequencePolyline(*obj)) {
      for (size_t i = 0; i < maps::polylineVertexCount(*obj); ++i)
        maps::emitPolylineVertex(ctx, *obj, i, m_handles, [&]() { return takeHandle(); });
      emitter.emitSeqEnd(*obj, takeHandle());
      return;
    }
    // A SEQEND follows only when attributes were written.
    if (!written || attributes.empty()) return;
    for (YqDbObjectId a : attributes) {
      YqDbObject* attr = nullptr;
      if (yqdbOpenObject(attr, a, YqDb::kForRead) != Yqx::eOk) continue;
      emitter.emit(*attr, paperSpace);
      attr->close();
    }
    emitter.emitSeqEnd(*obj, takeHandle());
  });
  obj->close();
}

void DxfWriteJob::newEntitiesOf(YqDbObjectId btr, const std::vector<YqDbObjectId>& ids,
                                std::string& out) {
  const bool paper = isPaperSpaceBlock(btr);
  for (YqDbObjectId id : ids) writeEntityWithAttributes(id, paper, out);
}

uint64_t DxfWriteJob::sectionInsertPoint(const char* name) {
  // New records go just before ENDSEC; UINT64_MAX means the file has no such section.
  if (const DxfSectionSpan* s = m_store.section(name)) return s->endsec;
  return UINT64_MAX;
}

void DxfWriteJob::newObjects() {
  NewObjectGroups groups = groupNewObjects();
  newTableRecords(groups);
  newBlocks(groups);
  newEntities(groups);
  newAttributes(groups);
  newOtherObjects(groups);
  missingSections();
}

DxfWriteJob::NewObjectGroups DxfWriteJob::groupNewObjects() const {
  NewObjectGroups g;
  // Lets attributes of new references be told from those added to references already in the file.
  std::unordered_map<YqDbObjectId, bool> isNew;
  for (YqDbObjectId id : m_new) isNew[id] = true;
  for (YqDbObjectId id : m_new) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForRead) != Yqx::eOk) continue;
    const YqDbObjectId owner = obj->ownerId();
    if (YqDbAttribute::cast(obj)) {
      // An attribute of a new reference is written with its reference.
      if (!isNew.count(owner)) {
        // references, owners and tables keep first-seen order, since the maps alone would not.
        if (!g.attributesOf.count(owner)) g.references.push_back(owner);
        g.attributesOf[owner].push_back(id);
      }
    } else if (YqDbEntity::cast(obj)) {
      // An entity of an erased block goes with its block.
      if (!owner.isErased() && !owner.isNull()) {
        if (!g.entitiesOf.count(owner)) g.owners.push_back(owner);
        g.entitiesOf[owner].push_back(id);
      }
    } else if (YqDbSymbolTableRecord::cast(obj)) {
      if (!g.recordsOf.count(owner)) g.tables.push_back(owner);
      g.recordsOf[owner].push_back(id);
      // New block records are also listed for the BLOCKS section.
      if (YqDbBlockTableRecord::cast(obj)) g.blocks.push_back(id);
    } else if (!YqDbSymbolTable::cast(obj)) {
      g.objects.push_back(id);
    }
    obj->close();
  }
  return g;
}

void DxfWriteJob::appendToSection(const char* name, std::string text) {
  if (text.empty()) return;
  const uint64_t at = sectionInsertPoint(name);
  if (at != UINT64_MAX)
    edit(at, at, std::move(text));
  else
    m_pendingSections[name] += text;
}

void DxfWriteJob::newTableRecords(const NewObjectGroups& g) {
  // Tables the file lacks are written whole, in the order DXF lists tables.
  std::vector<std::pair<int, std::string>> wholeTables;
  for (YqDbObjectId tableId : g.tables) {
    const auto& ids = g.recordsOf.at(tableId);
    const bool blockRecords = tableId == m_db.blockTableId();
    // R12 files have no block record table; their blocks are written through newBlocks.
    if (blockRecords && m_store.version > 0 && m_store.version < 1012) continue;  // R12: BLOCK only
    std::string text;
    for (YqDbObjectId id : ids) {
      YqDbObject* rec = nullptr;
      if (yqdbOpenObject(rec, id, YqDb::kForRead) != Yqx::eOk) continue;
      text += emitText([&](DxfWriteContext& ctx) { DxfObjectEmitter(ctx, m_handles).emit(*rec, false); });
      rec->close();
    }
    const DxfTableSpan* span = nullptr;
    // From a skeleton the file's tables are ignored, so every table is written whole.
    for (const DxfTableSpan& t : m_store.tables)
      if (!m_fromSkeleton && t.table == tableId) span = &t;
    if (span) {
      // New records go just before the table's ENDTAB.
      edit(span->endtab, span->endtab, std::move(text));
      continue;
    }
    int order = 0;
    std::string whole = wholeTable(tableId, ids, std::move(text), order);
    wholeTables.emplace_back(order, std::move(whole));
  }
  // Tables are placed in DXF order; an unknown name gets order 9, after all of them, and
  // stable_sort keeps their mutual order.
  std::stable_sort(wholeTables.begin(), wholeTables.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [order, whole] : wholeTables) appendToSection("TABLES", std::move(whole));
}

std::string DxfWriteJob::wholeTable(YqDbObjectId tableId, const std::vector<YqDbObjectId>& ids,
                                    std::string records, int& order) {
  YqDbObject* first = nullptr;
  YqString name;
  if (yqdbOpenObject(first, ids.front(), YqDb::kForRead) == Yqx::eOk) {
    name = tableNameOf(*first);
    first->close();
  }
  YqDbSymbolTable* table = nullptr;
  size_t count = ids.size();
  if (yqdbOpenObject(table, tableId, YqDb::kForRead) == Yqx::eOk) {
    // The 70 count is the table's record count when it opens; otherwise only the new records are
    // counted.
    count = table->numRecords();
    table->close();
  }
  std::string whole = emitText([&](DxfWriteContext& ctx) {
    ctx.raw(0, "TABLE");
    ctx.text(2, name);
    if (m_handles) ctx.raw(5, tableId.handle().toString());
    if (!ctx.r12()) {
      // Tables after R12 carry owner 0 and the AcDbSymbolTable marker.
      ctx.raw(330, "0");
      ctx.raw(100, "AcDbSymbolTable");
    }
    ctx.integer(70, static_cast<int64_t>(count));
  });
  whole += records;
  whole += emitText([&](DxfWriteContext& ctx) { ctx.raw(0, "ENDTAB"); });
  static constexpr std::u16string_view kTableOrder[] = {u"VPORT", u"LTYPE",    u"LAYER",
                                                        u"STYLE", u"VIEW",     u"UCS",
                                                        u"APPID", u"DIMSTYLE", u"BLOCK_RECORD"};
  order = static_cast<int>(std::size(kTableOrder));
  for (size_t k = 0; k < std::size(kTableOrder); ++k)
    if (name == kTableOrder[k]) order = static_cast<int>(k);
  return whole;
}

void DxfWriteJob::newBlocks(NewObjectGroups& g) {
  for (YqDbObjectId id : g.blocks) {
    YqDbObject* btr = nullptr;
    if (yqdbOpenObject(btr, id, YqDb::kForRead) != Yqx::eOk) continue;
    const auto* record = YqDbBlockTableRecord::cast(btr);
    const bool paper = record->isPaperSpace();
    // Model space and the active paper space keep their entities in ENTITIES.
    const bool inSection = record->isModelSpace() || record->getName() == u"*Paper_Space";
    std::string text = emitText([&](DxfWriteContext& ctx) {
      // The BLOCK and ENDBLK records each take a fresh handle.
      DxfObjectEmitter(ctx, m_handles).emitBlockBegin(*btr, takeHandle());
    });
    auto it = g.entitiesOf.find(id);
    // Entities of other blocks are written inside the definition and dropped from entitiesOf, so
    // newEntities skips them; model space and *Paper_Space entities are left for ENTITIES.
    if (it != g.entitiesOf.end() && !inSection) {
      newEntitiesOf(id, it->second, text);
      g.entitiesOf.erase(it);
    }
    text += emitText([&](DxfWriteContext& ctx) {
      DxfObjectEmitter(ctx, m_handles).emitBlockEnd(*btr, takeHandle(), paper);
    });
    btr->close();
    appendToSection("BLOCKS", std::move(text));
  }
}

void DxfWriteJob::newEntities(const NewObjectGroups& g) {
  for (YqDbObjectId btr : g.owners) {
    auto it = g.entitiesOf.find(btr);
    if (it == g.entitiesOf.end()) continue;  // written with its new block
    std::string text;
    newEntitiesOf(btr, it->second, text);
    const DxfBlockSpan* span = m_fromSkeleton ? nullptr : m_store.block(btr);
    // A block from the file whose entities are not in ENTITIES takes new ones before its ENDBLK;
    // all others go to ENTITIES.
    if (span && !span->entitiesInSection)
      edit(span->endblk, span->endblk, std::move(text));
    else
      appendToSection("ENTITIES", std::move(text));
  }
}

void DxfWriteJob::newAttributes(const NewObjectGroups& g) {
  for (YqDbObjectId refId : g.references) {
    YqDbObject* ref = nullptr;
    if (yqdbOpenObject(ref, refId, YqDb::kForRead) != Yqx::eOk) continue;
    const YqDbFilerData* fd = ref->filerData();
    // Only references read from this file get their new attributes here.
    if (ref->isErased() || !fd || !m_store.owns(fd)) {
      ref->close();
      continue;
    }
    const bool paper = isPaperSpaceBlock(ref->ownerId());
    std::string text;
    for (YqDbObjectId a : g.attributesOf.at(refId)) {
      YqDbObject* attr = nullptr;
      if (yqdbOpenObject(attr, a, YqDb::kForRead) != Yqx::eOk) continue;
      text += emitText([&](DxfWriteContext& ctx) { DxfObjectEmitter(ctx, m_handles).emit(*attr, paper); });
      attr->close();
    }
    auto seq = m_store.seqEnds.find(refId);
    if (seq != m_store.seqEnds.end()) {
      // With a SEQEND in the file, the attributes go just before it; otherwise they follow the
      // reference's record together with a new SEQEND.
      edit(seq->second.begin, seq->second.begin, std::move(text));
    } else {
      text += emitText([&](DxfWriteContext& ctx) {
        DxfObjectEmitter(ctx, m_handles).emitSeqEnd(*ref, takeHandle());
      });
      edit(fd->offset + fd->size, fd->offset + fd->size, std::move(text));
    }
    ref->close();
  }
}

void DxfWriteJob::newOtherObjects(const NewObjectGroups& g) {
  std::string objectsText;
  for (YqDbObjectId id : g.objects) {
    YqDbObject* obj = nullptr;
    if (yqdbOpenObject(obj, id, YqDb::kForRead) != Yqx::eOk) continue;
    // R12 files have no OBJECTS section: the object is reported and not written.
    if (m_store.version > 0 && m_store.version < 1012) {
      if (m_warnings)
        m_warnings->push_back("a new " + yq::toUtf8(obj->isA()->name()) +
                              " cannot be written to an R12 file");
    } else {
      objectsText += emitText([&](DxfWriteContext& ctx) { DxfObjectEmitter(ctx, m_handles).emit(*obj, false); });
    }
    obj->close();
  }
  appendToSection("OBJECTS", std::move(objectsText));
}

void DxfWriteJob::missingSections() {
  for (const auto& section : m_pendingSections) {
    const std::string& name = section.first;
    const std::string& body = section.second;
    // An unknown section name gets order 6, after every known one.
    size_t order = 0;
    while (order < std::size(kSectionOrder) && name != kSectionOrder[order]) ++order;
    uint64_t at = m_store.eofOffset;
    for (const DxfSectionSpan& s : m_store.sections) {
      size_t sOrder = 0;
      while (sOrder < std::size(kSectionOrder) && s.name != kSectionOrder[sOrder]) ++sOrder;
      // The section goes before the earliest later section, or at the end of file when none
      // follows: a pending TABLES in a file with HEADER and ENTITIES goes at the start of
      // ENTITIES.
      if (sOrder > order && sOrder < std::size(kSectionOrder)) {
        at = std::min(at, s.begin);
      }
    }
    std::string text = emitText([&](DxfWriteContext& ctx) {
      ctx.raw(0, "SECTION");
      ctx.raw(2, name);
    });
    text += body;
    text += emitText([&](DxfWriteContext& ctx) { ctx.raw(0, "ENDSEC"); });
    edit(at, at, std::move(text));
  }
}

void DxfWriteJob::classes() {
  // A CLASS entry for each module class written that the file lacks.
  if (m_store.version > 0 && m_store.version < 1012) return;
  std::string text;
  for (const YqRxClass* cls : m_writtenClasses) {
    const std::string dxfName = yq::toUtf8(cls->dxfName());
    // Classes the file already lists are skipped.
    if (std::find(m_store.classNames.begin(), m_store.classNames.end(), dxfName) != m_store.classNames.end())
      continue;
    bool isEntity = false;
    // 281 is 1 when YqDbEntity is among the class's ancestors.
    for (const YqRxClass* c = cls; c; c = c->myParent()) isEntity = isEntity || c == YqDbEntity::desc();
    text += emitText([&](DxfWriteContext& ctx) {
      ctx.raw(0, "CLASS");
      ctx.raw(1, dxfName);
      ctx.text(2, cls->name());
      ctx.text(3, cls->appName().empty() ? YqString(u"ObjectDBX Classes") : cls->appName());
      ctx.integer(90, cls->proxyFlags());
      // Group 91 is written only for 1018 and later, or an unknown version.
      if (m_store.version == 0 || m_store.version >= 1018) ctx.integer(91, 0);
      ctx.integer(280, 0);
      ctx.integer(281, isEntity ? 1 : 0);
    });
  }
  if (text.empty()) return;
  if (const DxfSectionSpan* s = m_store.section("CLASSES")) {
    edit(s->endsec, s->endsec, std::move(text));
    return;
  }
  // No CLASSES section: one after HEADER (or at the start).
  uint64_t at = 0;
  // The new section goes after HEADER, else before the first section, else at offset 0.
  if (const DxfSectionSpan* h = m_store.section("HEADER")) at = h->end;
  else if (!m_store.sections.empty()) at = m_store.sections.front().begin;
  std::string whole = emitText([&](DxfWriteContext& ctx) {
    ctx.raw(0, "SECTION");
    ctx.raw(2, "CLASSES");
  });
  whole += text;
  whole += emitText([&](DxfWriteContext& ctx) { ctx.raw(0, "ENDSEC"); });
  edit(at, at, std::move(whole));
}

void DxfWriteJob::header() {
  handseed();
  ucs();
}

void DxfWriteJob::ucs() {
  // Written only when changed, so an unedited file keeps its bytes.
  const YqGeUcsFrame& ucs = m_db.ucs();
  // An unchanged UCS makes no edit.
  if (ucs == m_store.ucsAtLoad) return;
  const DxfSectionSpan* section = m_store.section("HEADER");
  if (!section) {
    if (m_warnings) m_warnings->push_back("the current UCS is not written: the file has no HEADER section");
    return;
  }
  // The axes are written as points by adding them to the origin point.
  const std::pair<const char*, YqGePoint3d> vars[] = {
      {"$UCSORG", ucs.origin},
      {"$UCSXDIR", YqGePoint3d() + ucs.xAxis},
      {"$UCSYDIR", YqGePoint3d() + ucs.yAxis},
  };
  for (const auto& entry : vars) {
    const char* name = entry.first;
    const YqGePoint3d p = entry.second;
    const DxfHeaderVar* var = m_store.headerVar(name);
    std::string text = emitText([&](DxfWriteContext& ctx) {
      // An existing variable has only its value replaced; a missing one is added with its name
      // before ENDSEC.
      if (!var) ctx.raw(9, name);
      ctx.point(10, p);
    });
    if (var) edit(var->value, var->end, std::move(text));
    else edit(section->endsec, section->endsec, std::move(text));
  }
}

void DxfWriteJob::handseed() {
  // $HANDSEED stays above every handle written. Handles of objects that
  // were not written (marks) do not count, so such objects change nothing.
  if (m_maxWritten == 0) return;
  // A file seed already above every handle written is kept.
  if (!m_fromSkeleton && m_store.headerHandseed > m_maxWritten) return;
  // Highest written 0x2F and database seed 0x20 give 0x30.
  const uint64_t seed = std::max<uint64_t>(m_maxWritten + 1, m_db.handseed().value());
  const DxfHeaderVar* var = m_store.headerVar("$HANDSEED");
  if (!var) return;
  std::string buffer;
  const auto tags = tagsAt(m_store.bytes(), var->value, var->end, m_store.writerOptions.format, buffer);
  if (tags.empty()) return;
  std::string text;
  DxfTagWriter writer(text, m_store.writerOptions);
  // The new value reuses the old tag's code line, so its layout stays the same.
  writer.writeTag(5, YqDbHandle(seed).toString(), tags.front().codeText);
  edit(var->value, var->end, std::move(text));
}

void DxfWriteJob::apply(std::string& out) const {
  std::vector<const Edit*> order;
  order.reserve(m_edits.size());
  for (const Edit& e : m_edits) order.push_back(&e);
  // Edits sort by start, then by call order, so two inserts at one offset appear in the order they
  // were made.
  std::sort(order.begin(), order.end(), [](const Edit* a, const Edit* b) {
    return a->begin != b->begin ? a->begin < b->begin : a->seq < b->seq;
  });
  const std::string_view bytes = m_store.bytes();
  out.clear();
  out.reserve(bytes.size() + 1024);
  uint64_t cursor = 0;
  for (const Edit* e : order) {
    // An edit that starts inside a range already replaced is dropped.
    if (e->begin < cursor) continue;  // inside a range already replaced
    out.append(bytes.substr(cursor, e->begin - cursor));
    out.append(e->text);
    cursor = e->end;
  }
  // The rest of the file after the last edit.
  out.append(bytes.substr(cursor));
}

}  // namespace yqdxf
