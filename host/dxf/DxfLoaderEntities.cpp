/*
 * Reads the BLOCKS and ENTITIES sections into the database, one record at a time from m_pump.
 * blocks() finds or creates the block table record for each BLOCK and sends the records up to
 * ENDBLK to entityRecord. entities() does the same with no fixed owner, so ownerOf picks one.
 * entitiesInRuns can first read long stretches of entities on other threads and hand them back in
 * file order. Between calls, m_seq holds an open POLYLINE…SEQEND or reference…ATTRIB…SEQEND
 * sequence, so flushSequence must run before a block or section ends. Records opened for write are
 * cached in m_openBlocks until the block ends or closeOpenBlocks runs.
 */
#include "DxfLoader.h"

#include "DxfEntityRuns.h"
#include "DxfFilerStore.h"
#include "DxfInFiler.h"
#include "DxfMaps.h"
#include "DxfRecordWalker.h"
#include "DxfTypeMap.h"
#include "LxDbEntity.h"
#include "LxDbSheet.h"
#include "LxDbSubText.h"
#include "YqDbAttribute.h"
#include "YqDbBlockReference.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbEntity.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbUnmappedEntity.h"
#include "YqDbUnmappedObject.h"

namespace yqdxf {
// ---- BLOCKS ---------------------------------------------------------------

bool DxfLoader::blocks() {
  // The codec must exist before any text is decoded. makeMissingEssentials makes sure the block
  // table exists before blocks are looked up in it.
  if (!ensureCodec()) return false;
  makeMissingEssentials();
  for (;;) {
    // Each turn reads the next record; if it cannot be read, the load stops, and the string names
    // the place for the message.
    if (!needRecord("the BLOCKS section")) return false;
    if (m_pump.is("ENDSEC")) return true;
    // At this level only BLOCK or ENDSEC may appear; anything else fails the load.
    if (!m_pump.is("BLOCK"))
      return m_ctx.fail(m_pump.head(), misplaced("outside a BLOCK"));
    if (!block()) return false;
  }
}

bool DxfLoader::block() {
  const auto tags = m_pump.tags();
  const DxfTypeMap* blockMap = DxfTypeMap::byName("BLOCK", DxfMapKind::SymbolRecord);
  DxfRecordInfo info;
  // Only the record info is gathered here, such as the owner handle used below to find an existing
  // record; no object is filled yet.
  DxfObjectReader::scan(m_ctx, tags, 5, info);
  YqString name;
  // The name is the first non-empty value of code 2 or 3, so an empty code 2 lets a later code 3
  // give it. A decoding failure ends the load.
  for (const DxfTag& t : tags) {
    if (t.code == 2 || t.code == 3) {
      if (!m_ctx.decode(t, name)) return false;
      if (!name.empty()) break;
    }
  }
  // The $-form layout names are renamed so that the block table lookup below matches *Model_Space
  // and *Paper_Space.
  if (name == u"$MODEL_SPACE") name = u"*Model_Space";
  if (name == u"$PAPER_SPACE") name = u"*Paper_Space";

  YqDbBlockTableRecord* btr = nullptr;
  // The record the BLOCK names as its owner is tried first, then a lookup by name. openBlock
  // leaves either one open for write in the cache.
  if (info.hasOwner && info.owner != 0) {
    const YqDbObjectId byHandle = m_db.objectIdFromHandle(YqDbHandle(info.owner));
    if (byHandle.isValid()) btr = openBlock(byHandle);
  }
  if (!btr && !name.empty()) {
    YqDbBlockTable* bt = nullptr;
    if (yqdbOpenObject(bt, m_db.blockTableId(), YqDb::kForRead) == Yqx::eOk) {
      YqDbObjectId id;
      if (bt->getAt(name, id) == Yqx::eOk) btr = openBlock(id);
      bt->close();
    }
  }
  if (btr) {
    if (!m_reader.read(blockMap, *btr, tags, info, true)) return false;
  } else {
    // No BLOCK_RECORD names this block (R12, or a file without tables): the
    // BLOCK makes the record.
    btr = new YqDbBlockTableRecord();
    DxfRecordInfo own;
    // A fresh info is used here because the scanned one must still supply the owner handle below.
    if (!m_reader.read(blockMap, *btr, tags, own)) {
      delete btr;
      return false;
    }
    // If neither the fields nor the tags gave a name, the record is called *U.
    if (btr->getName().empty()) btr->setName(name.empty() ? u"*U" : name);
    YqDbBlockTable* bt = nullptr;
    Yqx::ErrorStatus es = yqdbOpenObject(bt, m_db.blockTableId(), YqDb::kForWrite);
    YqDbObjectId id;
    if (es == Yqx::eOk) {
      // The record takes the handle its entities name as owner, when free.
      DxfRecordInfo asOwner;
      // The BLOCK's owner handle is offered as the new record's own handle, so entities that name
      // it as owner find this record; freeHandle gives the handle actually used.
      asOwner.hasHandle = info.hasOwner;
      asOwner.handle = info.owner;
      es = bt->add(id, btr, freeHandle(asOwner, m_pump.head()));
      bt->close();
    }
    if (es != Yqx::eOk) {
      delete btr;
      return m_ctx.fail(m_pump.head(), "block \"" + yq::toUtf8(name) + "\" cannot be added (" +
                                           Yqx::errorName(es) + ")");
    }
    // The BLOCK's bytes are kept with the record. Caching it lets ownerOf and later lookups reach
    // it while it is open.
    btr->setFilerData(keep(m_pump.begin(), m_pump.end(), blockMap, own.hasXdata ? kRecordHasXdata : 0));
    adopt(btr);
    m_openBlocks[id] = btr;
  }
  const YqDbObjectId btrId = btr->objectId();
  // The span holds file offsets: the BLOCK record, then later the ENDBLK record and the block's
  // end.
  DxfBlockSpan span;
  span.begin = m_pump.begin();
  span.headEnd = m_pump.end();
  // The first model or paper space block becomes m_modelSpace or m_paperSpace; any later one keeps
  // the earlier id.
  if (btr->isModelSpace()) {
    if (m_modelSpace.isNull()) m_modelSpace = btrId;
    span.entitiesInSection = true;
  } else if (btr->getName() == u"*Paper_Space") {
    if (m_paperSpace.isNull()) m_paperSpace = btrId;
    span.entitiesInSection = true;
  }
  const std::string where = "block \"" + yq::toUtf8(btr->getName()) + "\"";
  // Long blocks may be read in runs first. The loop then continues from where the runs left the
  // pump.
  if (!entitiesInRuns(btr, where.c_str())) return false;
  for (;;) {
    if (!needRecord(where.c_str())) return false;
    if (m_pump.is("ENDBLK")) {
      // An open POLYLINE is added before ENDBLK closes the block, so it lands in this block.
      if (!flushSequence(m_pump.head())) return false;
      span.endblk = m_pump.begin();
      span.end = m_pump.end();
      break;
    }
    // A new BLOCK or ENDSEC before ENDBLK fails the load instead of putting later records into
    // this block.
    if (m_pump.is("BLOCK") || m_pump.is("ENDSEC"))
      return m_ctx.fail(m_pump.head(), "\"0 ENDBLK\" missing in " + where);
    if (!entityRecord(btr)) return false;
  }
  m_store.blocks[btrId] = span;
  // The record leaves the cache before it is closed, and m_lastOwner is reset because it may still
  // point at this record.
  m_openBlocks.erase(btrId);
  m_lastOwner = {};
  btr->close();
  return true;
}

// Callers never close what this returns; block() or closeOpenBlocks does. It returns nullptr when
// the record cannot be opened for write.
YqDbBlockTableRecord* DxfLoader::openBlock(YqDbObjectId id) {
  auto it = m_openBlocks.find(id);
  if (it != m_openBlocks.end()) return it->second;
  YqDbBlockTableRecord* btr = nullptr;
  if (yqdbOpenObject(btr, id, YqDb::kForWrite) != Yqx::eOk) return nullptr;
  m_openBlocks.emplace(id, btr);
  return btr;
}

void DxfLoader::closeOpenBlocks() {
  for (auto& [id, btr] : m_openBlocks) btr->close();
  m_openBlocks.clear();
  // m_lastOwner caches a pointer that would dangle once the blocks are closed.
  m_lastOwner = {};
}

// ---- ENTITIES -------------------------------------------------------------

bool DxfLoader::entities() {
  if (!ensureCodec()) return false;
  makeMissingEssentials();
  // Every exit closes the cached blocks, because ownerOf leaves the owners it opens in
  // m_openBlocks.
  if (!entitiesInRuns(nullptr, "the ENTITIES section")) {
    closeOpenBlocks();
    return false;
  }
  for (;;) {
    if (!needRecord("the ENTITIES section")) {
      closeOpenBlocks();
      return false;
    }
    if (m_pump.is("ENDSEC")) break;
    if (!entityRecord(nullptr)) {
      closeOpenBlocks();
      return false;
    }
  }
  // A POLYLINE left open at ENDSEC is added before the owners close.
  const bool ok = flushSequence(m_pump.head());
  closeOpenBlocks();
  return ok;
}

bool DxfLoader::entitiesInRuns(YqDbBlockTableRecord* blockOwner, const char* where) {
  const uint64_t begin = m_pump.nextOffset();
  const size_t runBytes = m_options.runBytes;
  const std::string_view bytes = m_store.bytes();
  // Runs are used only with two or more threads, a healthy pump and at least 2 × runBytes left.
  // For example, with runBytes at 1 MB and 1.5 MB left, everything is read on this thread.
  if (m_options.threads < 2 || m_pump.failed() || bytes.size() - begin < 2 * runBytes) return true;
  // A block whose ENDBLK is near is not worth the threads (this only
  // chooses; the runs find where the block really ends).
  if (blockOwner && bytes.substr(begin, 2 * runBytes).find("ENDBLK") != std::string_view::npos) return true;
  DxfSharedNames names;
  DxfRunSetup setup;
  setup.file = &m_pump.reader();
  setup.db = &m_db;
  setup.store = &m_store;
  setup.acadver = m_store.acadver;
  setup.codePage = m_store.codePage;
  setup.classByDxfName = &m_classByDxfName;
  setup.names = &names;
  setup.inBlock = blockOwner != nullptr;
  // The reader shares the run names only for this call; Unshare unshares them on every return,
  // including a failed one.
  m_reader.shareNames(&names);
  struct Unshare {
    DxfObjectReader& reader;
    ~Unshare() { reader.shareNames(nullptr); }
  } unshare{m_reader};
  DxfEntityRuns runs(setup, begin, m_pump.nextLine(), m_options.threads, runBytes);
  while (DxfRun* run = runs.next()) {
    // Handles read on other threads count toward the pump's maximum, which finish() uses to set
    // the handle seed.
    m_pump.noteHandle(run->maxHandle);
    for (DxfRunRecord& rec : run->records) {
      m_pump.reportProgress(rec.begin);
      if (rec.entity) {
        if (!entityFromRun(rec, blockOwner)) return false;
        continue;
      }
      // Deferred: read again here, as a one-thread load reads it.
      m_pump.seek(rec.begin, rec.line);
      if (!needRecord(where) || !entityRecord(blockOwner)) return false;
    }
    if (run->last) {
      // The last run tells where its records end, and the pump resumes there.
      m_pump.seek(run->resume, run->resumeLine);
      break;
    }
  }
  return true;
}

YqDbObject* DxfLoader::createObject(std::string_view type, DxfMapKind kind, const DxfTypeMap*& map) {
  // The object is created inside the database's memory scope.
  yqdbfiling::ObjectMemory::Scope inDatabaseMemory(m_memory);
  return DxfObjectReader::create(type, kind, m_pump.tags(), m_pump.reader().format(), map);
}

YqDbObject* DxfLoader::readCustom(std::string_view type, DxfMapKind kind, DxfRecordInfo& info,
                                  const DxfTypeMap*& map) {
  // A type with its own table, or one missing from m_classByDxfName, is not custom. A nullptr
  // return also covers read failures, so callers check m_ctx.failed() to tell them apart.
  if (DxfTypeMap::byName(type, kind)) return nullptr;
  auto it = m_classByDxfName.find(std::string(type));
  if (it == m_classByDxfName.end()) return nullptr;
  // The host's own filing classes enter the class dictionary on first use.
  LxDbEntity::desc();
  LxDbSheet::desc();
  LxDbSubText::desc();
  const YqRxClass* cls = yqrx::findClass(yq::fromUtf8(it->second));
  if (!cls) return nullptr;
  YqRxObject* raw = cls->create();
  YqDbObject* obj = raw ? YqDbObject::cast(raw) : nullptr;
  // An entity record must produce an entity class; any other object is discarded.
  if (!obj || (kind == DxfMapKind::Entity && !YqDbEntity::cast(obj))) {
    delete raw;
    return nullptr;
  }
  // The entity part through the common table, the rest through the class.
  map = DxfTypeMap::byName(kind == DxfMapKind::Entity ? "*UNMAPPED_ENTITY" : "*UNMAPPED_OBJECT", kind);
  const auto tags = m_pump.tags();
  if (!m_reader.read(map, *obj, tags, info)) {
    delete obj;
    return nullptr;
  }
  // Only subclass, embedded and other tags reach the class's dxfInFields; the common part was
  // already read through the table above.
  std::vector<DxfTag> own;
  DxfRecordWalker walker(nullptr);
  for (const DxfTag& t : tags) {
    const DxfTagRole role = walker.classify(t);
    if (role == DxfTagRole::Subclass || role == DxfTagRole::Other || role == DxfTagRole::Embedded)
      own.push_back(t);
  }
  DxfInFiler filer(m_ctx, std::move(own));
  const Yqx::ErrorStatus es = obj->dxfInFields(&filer);
  if (es != Yqx::eOk || m_ctx.failed()) {
    // When the class rejects its record without failing the context, the record is left to the
    // caller's ordinary path, with a warning.
    if (!m_ctx.failed())
      m_ctx.warn(m_pump.head(), it->second + " does not read its record (" + Yqx::errorName(es) +
                                     "); kept as it is");
    delete obj;
    return nullptr;
  }
  return obj;
}

bool DxfLoader::entityRecord(YqDbBlockTableRecord* blockOwner) {
  const std::string_view type = m_pump.type();
  const auto tags = m_pump.tags();
  // While a reference's attributes are open, ATTRIB records attach to it and SEQEND stores its
  // span under the reference. Any other record warns, ends the sequence and is read as a normal
  // record below.
  if (m_seq.kind == Sequence::Attributes) {
    if (type == "ATTRIB") return addAttribute();
    if (type == "SEQEND") {
      m_store.seqEnds[m_seq.reference] = DxfSpan{m_pump.begin(), m_pump.end()};
      m_seq.kind = Sequence::None;
      return true;
    }
    m_ctx.warn(m_pump.head(), "block reference with attributes has no SEQEND");
    m_seq.kind = Sequence::None;
  } else if (m_seq.kind == Sequence::Polyline) {
    if (type == "VERTEX") {
      maps::readPolylineVertex(m_ctx, *m_seq.polyline, tags);
      // Extending m_seq.end makes the kept bytes of the polyline cover this vertex.
      m_seq.end = m_pump.end();
      return !m_ctx.failed();
    }
    if (type == "SEQEND") {
      m_seq.end = m_pump.end();
      return flushSequence(m_pump.head());
    }
    // A record other than VERTEX or SEQEND ends the polyline: it is added with its bytes up to the
    // last vertex, then this record is read normally.
    m_ctx.warn(m_pump.head(), "POLYLINE has no SEQEND");
    if (!flushSequence(m_pump.head())) return false;
  }
  if (type == "SEQEND") {
    m_ctx.warn(m_pump.head(), "SEQEND without a sequence kept as it is");
    return true;
  }

  const DxfTypeMap* map = nullptr;
  DxfRecordInfo info;
  // Custom classes are tried first and marked kRecordCustomClass.
  if (YqDbObject* custom = readCustom(type, DxfMapKind::Entity, info, map))
    return addEntity(YqDbEntity::cast(custom), map, info, blockOwner, m_pump.begin(), m_pump.end(),
                     kRecordCustomClass | (info.hasXdata ? kRecordHasXdata : 0), m_pump.head());
  if (m_ctx.failed()) return false;
  YqDbObject* obj = createObject(type, DxfMapKind::Entity, map);
  auto* ent = YqDbEntity::cast(obj);
  if (!m_reader.read(map, *ent, tags, info)) {
    delete obj;
    return false;
  }
  if (type == "POLYLINE") {
    // Kept whole with its VERTEX records and SEQEND as one entity.
    m_seq = Sequence();
    m_seq.kind = Sequence::Polyline;
    m_seq.polyline = ent;
    m_seq.map = map;
    m_seq.info = info;
    m_seq.blockOwner = blockOwner;
    m_seq.begin = m_pump.begin();
    m_seq.end = m_pump.end();
    return true;
  }
  // Attributes are expected only for block references whose tags say they follow.
  const bool withAttributes =
      YqDbBlockReference::cast(ent) && attributesFollow(tags, m_pump.reader().format());
  return addReadEntity(ent, map, info, blockOwner, m_pump.begin(), m_pump.end(), withAttributes,
                       m_pump.head());
}

bool DxfLoader::addReadEntity(YqDbEntity* ent, const DxfTypeMap* map, const DxfRecordInfo& info,
                              YqDbBlockTableRecord* blockOwner, uint64_t begin, uint64_t end,
                              bool withAttributes, const DxfTag& at) {
  uint16_t flags = info.hasXdata ? kRecordHasXdata : 0;
  if (withAttributes) flags |= kRecordHasSeqEnd;
  YqDbObjectId id;
  if (!addEntity(ent, map, info, blockOwner, begin, end, flags, at, &id)) return false;
  // The sequence starts only when the reference was really added, so ATTRIBs after a rejected
  // reference go through the ordinary entity path.
  if (withAttributes && id.isValid()) {
    m_seq = Sequence();
    m_seq.kind = Sequence::Attributes;
    m_seq.reference = id;
  }
  return true;
}

bool DxfLoader::entityFromRun(DxfRunRecord& rec, YqDbBlockTableRecord* blockOwner) {
  DxfTag at;
  at.offset = rec.begin;
  at.line = rec.line;
  // Parts of sequences are read on this thread, so only their ends are met.
  if (m_seq.kind == Sequence::Attributes) {
    m_ctx.warn(at, "block reference with attributes has no SEQEND");
    m_seq.kind = Sequence::None;
  } else if (m_seq.kind == Sequence::Polyline) {
    m_ctx.warn(at, "POLYLINE has no SEQEND");
    if (!flushSequence(at)) return false;
  }
  // The entity is taken out of rec, so rec no longer holds it.
  YqDbEntity* ent = std::exchange(rec.entity, nullptr);
  return addReadEntity(ent, rec.map, rec.info, blockOwner, rec.begin, rec.end, rec.attributesFollow, at);
}

bool DxfLoader::flushSequence(const DxfTag& at) {
  if (m_seq.kind == Sequence::Polyline) {
    YqDbEntity* ent = m_seq.polyline;
    // m_seq is cleared before addEntity, so a failed add cannot leave the polyline pending.
    m_seq.polyline = nullptr;
    m_seq.kind = Sequence::None;
    const DxfTypeMap* map = m_seq.map;
    uint16_t flags = kRecordWholeSequence | (m_seq.info.hasXdata ? kRecordHasXdata : 0);
    return addEntity(ent, map, m_seq.info, m_seq.blockOwner, m_seq.begin, m_seq.end, flags, at);
  }
  if (m_seq.kind == Sequence::Attributes) m_ctx.warn("block reference with attributes has no SEQEND");
  m_seq.kind = Sequence::None;
  return true;
}

YqDbBlockTableRecord* DxfLoader::ownerOf(const DxfRecordInfo& info) {
  if (info.hasOwner && info.owner != 0) {
    // Runs of entities name the same owner.
    if (info.owner == m_lastOwner.handle) return m_lastOwner.block;
    const YqDbObjectId id = m_db.objectIdFromHandle(YqDbHandle(info.owner));
    auto it = m_openBlocks.find(id);
    YqDbBlockTableRecord* found = it != m_openBlocks.end() ? it->second : nullptr;
    // A record not yet cached is opened for read only to check that it is a block record; an owner
    // handle naming anything else falls back to paper or model space.
    if (!found && id.isValid()) {
      YqDbObject* probe = nullptr;
      bool isBlock = false;
      if (yqdbOpenObject(probe, id, YqDb::kForRead) == Yqx::eOk) {
        isBlock = YqDbBlockTableRecord::cast(probe) != nullptr;
        probe->close();
      }
      if (isBlock) found = openBlock(id);
    }
    if (found) {
      m_lastOwner = {info.owner, found};
      return found;
    }
  }
  // Paper or model space is used, and its record is made if the file has none.
  if (info.paperSpace) {
    if (m_paperSpace.isNull()) m_paperSpace = ensureBlockRecord(u"*Paper_Space");
    return openBlock(m_paperSpace);
  }
  if (m_modelSpace.isNull()) m_modelSpace = ensureBlockRecord(u"*Model_Space");
  return openBlock(m_modelSpace);
}

bool DxfLoader::addEntity(YqDbEntity* ent, const DxfTypeMap* map, const DxfRecordInfo& info,
                          YqDbBlockTableRecord* blockOwner, uint64_t begin, uint64_t end,
                          uint16_t flags, const DxfTag& at, YqDbObjectId* added) {
  YqDbBlockTableRecord* btr = blockOwner ? blockOwner : ownerOf(info);
  // The kept byte length of a record must fit in 32 bits; a longer record fails the load.
  if (end - begin > UINT32_MAX) {
    delete ent;
    return m_ctx.fail(at, "record longer than 4 GB");
  }
  YqDbObjectId id;
  // With no owner block, es stays eNullObjectId and the entity takes the warning path below.
  Yqx::ErrorStatus es = Yqx::eNullObjectId;
  if (btr) {
    // Added with the file's handle first: only when that fails does the
    // handle need looking at (a duplicate is replaced by a new one, with its
    // warning, as freeHandle says).
    const YqDbHandle wanted = info.hasHandle && info.handle != 0 ? YqDbHandle(info.handle) : YqDbHandle();
    es = btr->appendYqDbEntity(id, ent, wanted);
    if (es != Yqx::eOk && !wanted.isNull()) {
      const YqDbHandle free = freeHandle(info, at);
      if (es == Yqx::eHandleInUse) es = btr->appendYqDbEntity(id, ent, free);
    }
  }
  if (es != Yqx::eOk) {
    // The bytes stay in the file's skeleton and are written back as read.
    m_ctx.warn(at, "entity not added (" + std::string(Yqx::errorName(es)) + "); kept as it is");
    delete ent;
    // Names waiting on this record are bound to a null id.
    m_ctx.bindPendingNames(YqDbObjectId());
    return true;
  }
  ent->setFilerData(keep(begin, end, map, flags));
  // Names read for this record now point at the new id, for resolvePendingNames to fill in later.
  m_ctx.bindPendingNames(id);
  ent->close();
  adopt(ent);
  if (added) *added = id;
  return true;
}

namespace {
// Returns false for a null layer or one that cannot be opened for write, so the caller only
// relocks a layer it actually unlocked.
bool setLayerLocked(YqDbObjectId layer, bool locked) {
  YqDbLayerTableRecord* rec = nullptr;
  if (layer.isNull() || yqdbOpenObject(rec, layer, YqDb::kForWrite) != Yqx::eOk) return false;
  rec->setIsLocked(locked);
  rec->close();
  return true;
}
}  // namespace

bool DxfLoader::addAttribute() {
  const DxfTypeMap* map = nullptr;
  YqDbObject* obj = createObject("ATTRIB", DxfMapKind::Entity, map);
  auto* attr = YqDbAttribute::cast(obj);
  DxfRecordInfo info;
  // A record that is not an ATTRIB, or that fails to read, is dropped; the load stops only if the
  // context failed.
  if (!attr || !m_reader.read(map, *obj, m_pump.tags(), info)) {
    delete obj;
    return !m_ctx.failed();
  }
  YqDbBlockReference* ref = nullptr;
  Yqx::ErrorStatus es = yqdbOpenObject(ref, m_seq.reference, YqDb::kForWrite);
  // A reference on a locked layer still gets the attributes the file gives
  // it: its layer is unlocked for the append and locked again, which leaves
  // the layer as the file has it.
  YqDbObjectId relock;
  if (es == Yqx::eOnLockedLayer) {
    YqDbObjectId layer;
    if (YqDbObjectPointer<YqDbEntity> read(m_seq.reference, YqDb::kForRead); read) layer = read->layerId();
    if (setLayerLocked(layer, false)) {
      relock = layer;
      es = yqdbOpenObject(ref, m_seq.reference, YqDb::kForWrite);
    }
  }
  YqDbObjectId id;
  if (es == Yqx::eOk) {
    // appendAttribute takes the next free handle: let that be the file's.
    const YqDbHandle wanted = freeHandle(info, m_pump.head());
    const YqDbHandle seed = m_db.handseed();
    if (!wanted.isNull() && m_db.objectIdFromHandle(wanted).isNull()) m_db.setHandseed(wanted);
    es = ref->appendAttribute(id, attr);
    if (!wanted.isNull()) m_db.setHandseed(seed);
    ref->close();
  }
  // The layer is relocked whether or not the append succeeded.
  if (!relock.isNull()) setLayerLocked(relock, true);
  if (es != Yqx::eOk) {
    m_ctx.warn(m_pump.head(), "attribute not added (" + std::string(Yqx::errorName(es)) + "); kept as it is");
    delete obj;
    return true;
  }
  attr->setFilerData(keep(m_pump.begin(), m_pump.end(), map, info.hasXdata ? kRecordHasXdata : 0));
  attr->close();
  adopt(attr);
  return true;
}

}  // namespace yqdxf
