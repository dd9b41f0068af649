/*
 * Drives the one-pass read. run takes top-level records from the pump and hands each SECTION to
 * section, which dispatches by name to a reader that consumes records up to ENDSEC. Every object
 * read gets a span in the filer store through keep and is remembered through adopt. Skeleton
 * offsets (sections, header variables, tables) go into the store as they are met. HEADER picks the
 * text codec, and sections read without one get a default from ensureCodec. Readers return the
 * context's fail result and stop.
 */
#include "DxfLoader.h"

#include "DxfFilerStore.h"
#include "DxfTagWriter.h"
#include "DxfTypeMap.h"
#include "YqDbBlockTable.h"
#include "YqDbBlockTableRecord.h"
#include "YqDbDimStyleTable.h"
#include "YqDbEntity.h"
#include "YqDbLayerTable.h"
#include "YqDbLinetypeTable.h"
#include "YqDbRegAppTable.h"
#include "YqDbTextStyleTable.h"
#include "YqDbUCSTable.h"
#include "YqDbUnmappedObject.h"
#include "YqDbViewTable.h"
#include "YqDbViewportTable.h"

#include <charconv>
namespace yqdxf {
namespace {

struct TableRoot {
  const char* name;
  YqDbDatabase::RootObject root;
};

// Maps each table name the loader knows to its root slot in the database; a name not listed here
// is read as an unknown table.
constexpr TableRoot kTableRoots[] = {
    {"VPORT", YqDbDatabase::kViewportTable}, {"LTYPE", YqDbDatabase::kLinetypeTable},
    {"LAYER", YqDbDatabase::kLayerTable},    {"STYLE", YqDbDatabase::kTextStyleTable},
    {"VIEW", YqDbDatabase::kViewTable},      {"UCS", YqDbDatabase::kUcsTable},
    {"APPID", YqDbDatabase::kRegAppTable},   {"DIMSTYLE", YqDbDatabase::kDimStyleTable},
    {"BLOCK_RECORD", YqDbDatabase::kBlockTable},
};

int versionNumber(std::string_view acadver) {
  // "AC1015" -> 1015.
  int v = 0;
  // Needs at least six characters starting with "AC". from_chars then takes the leading digits
  // after them and leaves 0 when there are none, so "AC1015" gives 1015 and "R12" gives 0.
  if (acadver.size() >= 6 && acadver.substr(0, 2) == "AC")
    std::from_chars(acadver.data() + 2, acadver.data() + acadver.size(), v);
  return v;
}
}  // namespace

DxfLoader::DxfLoader(DxfFilerStore& store, YqDbDatabase& db, const DxfReadOptions& options)
    : m_store(store),
      m_db(db),
      m_options(options),
      m_pump(store.bytes()),
      m_ctx(db, store, m_pump.reader().format()),
      m_reader(m_ctx),
      m_memory(db) {}

DxfLoader::~DxfLoader() {
  closeOpenBlocks();
  // A POLYLINE still gathering VERTEX records was never added to the database, so the loader must
  // delete it.
  if (m_seq.kind == Sequence::Polyline) delete m_seq.polyline;
}

// ---- driver ---------------------------------------------------------------

bool DxfLoader::run() {
  const bool ascii = m_pump.reader().format() == DxfFormat::Ascii;
  m_db.setUndoRecording(false);
  if (m_store.bytes().empty()) return m_ctx.fail(0, 1, "the file is empty");
  bool first = true;
  for (;;) {
    if (!m_pump.next()) {
      if (m_pump.failed()) return m_ctx.fail(m_pump.error().offset, m_pump.error().line, m_pump.error().message);
      // If first is still true, the pump gave no record at all, so the file has no tags rather
      // than a missing EOF.
      if (first) return m_ctx.fail(m_pump.endOffset(), ascii ? 1 : 0, "the file holds no DXF tags");
      return m_ctx.fail(m_pump.endOffset(), ascii ? m_pump.endLine() : 0,
                        "the file ends without \"0 EOF\" (truncated?)");
    }
    if (first) {
      // Tags the writer makes later follow the format the pump's reader found, taken once at the
      // first record.
      m_store.writerOptions = DxfTagWriter::optionsLike(m_pump.reader());
      first = false;
    }
    if (m_pump.type().empty()) {
      // Only comments may stand before the first section.
      for (const DxfTag& t : m_pump.tags())
        if (t.code != 999)
          return m_ctx.fail(t, "expected group code 0 to start a record, found " + std::to_string(t.code));
      continue;
    }
    if (m_pump.is("EOF")) {
      // Reading stops at the EOF tag even if more bytes follow; the offset marks where the kept
      // tail begins.
      m_store.eofOffset = m_pump.begin();
      break;
    }
    if (m_pump.is("SECTION")) {
      if (!section()) return false;
      continue;
    }
    return m_ctx.fail(m_pump.head(), misplaced("outside a section"));
  }
  return finish();
}

std::string DxfLoader::misplaced(const char* where) const {
  std::string s(1, '"');
  s.append(m_pump.type()).append("\" ").append(where);
  return s;
}

bool DxfLoader::needRecord(const char* where) {
  if (!m_pump.next()) {
    if (m_pump.failed()) return m_ctx.fail(m_pump.error().offset, m_pump.error().line, m_pump.error().message);
    const bool ascii = m_pump.reader().format() == DxfFormat::Ascii;
    return m_ctx.fail(m_pump.endOffset(), ascii ? m_pump.endLine() : 0,
                      std::string("the file ends inside ") + where + " (truncated?)");
  }
  // EOF or a new SECTION inside a section means its ENDSEC was never seen, so the error names the
  // missing tag.
  if (m_pump.is("EOF") || m_pump.is("SECTION"))
    return m_ctx.fail(m_pump.head(), "\"0 ENDSEC\" missing: " + std::string(m_pump.type()) +
                                         " inside " + where);
  if (m_pump.type().empty()) return m_ctx.fail(m_pump.head(), "expected group code 0");
  return true;
}

bool DxfLoader::ensureCodec() {
  if (m_codec) return true;
  std::string why;
  // Used when no HEADER came first: the codec is chosen from an empty version and an empty code
  // page.
  m_codec = DxfTextCodec::forHeader("", "", &why, m_pump.reader().format());
  if (!m_codec) return m_ctx.fail(0, 0, why);
  m_ctx.setCodec(&*m_codec);
  return true;
}

bool DxfLoader::section() {
  const auto tags = m_pump.tags();
  if (tags.size() < 2 || tags[1].code != 2)
    return m_ctx.fail(m_pump.head(), "SECTION without a name (group 2)");
  DxfSectionSpan span;
  span.name = std::string(tags[1].value);
  span.begin = m_pump.begin();
  // A HEADER's variables sit inside the SECTION record itself, so its body starts at the third
  // tag. A section whose record holds only SECTION and its name has its body right after the
  // record.
  span.body = tags.size() > 2 ? tags[2].offset : m_pump.end();
  // HEADER, TABLES and OBJECTS may appear only once; other sections, ENTITIES and BLOCKS among
  // them, may repeat.
  for (const DxfSectionSpan& s : m_store.sections)
    if (s.name == span.name && (s.name == "HEADER" || s.name == "TABLES" || s.name == "OBJECTS"))
      return m_ctx.fail(m_pump.head(), "second " + span.name + " section");
  // Without a $HANDSEED the file's largest handle is found first, so that
  // the objects made up while reading take handles the file does not use.
  if (span.name != "HEADER" && m_store.headerHandseed == 0 && !m_handlesScanned) scanHandles();
  const size_t index = m_store.sections.size();
  m_store.sections.push_back(span);
  bool ok;
  const std::string& name = m_store.sections[index].name;
  if (name == "HEADER")
    ok = header();
  else if (name == "CLASSES")
    ok = classes();
  else if (name == "TABLES")
    ok = tables();
  else if (name == "BLOCKS")
    ok = blocks();
  else if (name == "ENTITIES")
    ok = entities();
  else if (name == "OBJECTS")
    ok = objects();
  else
    ok = otherSection();
  if (!ok) return false;
  // The span was pushed before its reader ran and is reached by index. The readers in this file
  // return true with the pump on the ENDSEC record, whose offsets close the span.
  m_store.sections[index].endsec = m_pump.begin();
  m_store.sections[index].end = m_pump.end();
  return true;
}

bool DxfLoader::otherSection() {
  // Kept whole (THUMBNAILIMAGE, ACDSDATA, ...): the writer copies its bytes.
  for (;;) {
    if (!needRecord("a section")) return false;
    if (m_pump.is("ENDSEC")) return true;
  }
}

void DxfLoader::scanHandles() {
  m_handlesScanned = true;
  // A second pump over the same bytes reads the whole file only to learn its largest handle, while
  // the main pump keeps its place.
  DxfRecordPump scan(m_store.bytes());
  while (scan.next()) {
  }
  // A damaged file fails in the real pass; the handles seen so far still count.
  if (scan.maxHandle() + 1 > m_db.handseed().value()) m_db.setHandseed(YqDbHandle(scan.maxHandle() + 1));
}

// ---- HEADER ---------------------------------------------------------------

bool DxfLoader::header() {
  const auto tags = m_pump.tags();
  std::string_view acadver, codepage;
  DxfTag acadverTag, codepageTag;
  uint64_t handseed = 0;
  DxfHeaderVar* var = nullptr;
  // Tags 0 and 1 are SECTION and its name. Each 9 tag opens a variable, and the tags up to the
  // next 9 tag are its value.
  for (size_t i = 2; i < tags.size(); ++i) {
    const DxfTag& t = tags[i];
    if (t.code == 9) {
      // The previous variable ends where this 9 tag begins. This is set before the push_back,
      // which may move the vector that var points into.
      if (var) var->end = t.offset;
      DxfHeaderVar v;
      v.name = t.value;
      v.begin = t.offset;
      // A 9 tag that is the record's last tag has its value offset at the record's end.
      v.value = i + 1 < tags.size() ? tags[i + 1].offset : m_pump.end();
      m_store.headerVars.push_back(v);
      var = &m_store.headerVars.back();
      continue;
    }
    // Tags before the first 9 tag belong to no variable and are skipped.
    if (!var) continue;
    const std::string_view name = var->name;
    if (name == "$ACADVER" && t.code == 1) {
      acadver = t.value;
      acadverTag = t;
    } else if (name == "$DWGCODEPAGE" && t.code == 3) {
      codepage = t.value;
      codepageTag = t;
    } else if (name == "$HANDSEED" && t.code == 5) {
      handseed = m_ctx.handle(t);
    } else if (name == "$TILEMODE" && t.code == 70) {
      int64_t v = 1;
      if (m_ctx.integer(t, v)) m_tilemode = static_cast<int>(v);
    } else if (name == "$CLAYER" && t.code == 8) {
      m_clayer = std::string(t.value);
    } else if (name == "$TEXTSTYLE" && t.code == 7) {
      m_textstyle = std::string(t.value);
    } else if ((name == "$UCSORG" || name == "$UCSXDIR" || name == "$UCSYDIR") && t.code >= 10 &&
               t.code <= 30 && t.code % 10 == 0) {
      double v = 0.0;
      if (m_ctx.real(t, v)) {
        // Codes 10, 20 and 30 give axis 0, 1 and 2; for example, 20 / 10 - 1 = 1 for y.
        const int axis = t.code / 10 - 1;
        if (name == "$UCSORG") m_ucs.origin[axis] = v;
        else if (name == "$UCSXDIR") m_ucs.xAxis[axis] = v;
        else m_ucs.yAxis[axis] = v;
      }
    } else if (name == "$LTSCALE" && t.code == 40) {
      double v = 1.0;
      // A value that does not parse is skipped with no message; only one the database refuses
      // gives the warning.
      if (m_ctx.real(t, v) && m_db.setLtscale(v) != Yqx::eOk)
        m_ctx.warn(t, "$LTSCALE is not a positive number; 1 is used");
    }
  }
  if (var) var->end = m_pump.end();
  if (m_ctx.failed()) return false;

  std::string why;
  m_codec = DxfTextCodec::forHeader(acadver, codepage, &why, m_pump.reader().format());
  if (!m_codec) {
    // The error names the $DWGCODEPAGE tag when one was read, and the $ACADVER tag otherwise.
    const DxfTag& at = !codepage.empty() ? codepageTag : acadverTag;
    return m_ctx.fail(at, why);
  }
  m_ctx.setCodec(&*m_codec);
  m_store.acadver = std::string(acadver);
  m_store.version = versionNumber(acadver);
  m_store.codePage = std::string(codepage);
  m_store.headerHandseed = handseed;
  m_db.setDxfVersion(std::string(acadver));
  m_db.setCodePage(std::string(codepage));
  // Objects without a handle get handles from here on, above the file's.
  if (handseed > 0) m_db.setHandseed(YqDbHandle(handseed));

  // All of HEADER's variables were inside the SECTION record, so the next record must be ENDSEC.
  if (!needRecord("the HEADER section")) return false;
  if (!m_pump.is("ENDSEC"))
    return m_ctx.fail(m_pump.head(), misplaced("inside the HEADER section"));
  return true;
}

// ---- CLASSES --------------------------------------------------------------

bool DxfLoader::classes() {
  if (!ensureCodec()) return false;
  for (;;) {
    if (!needRecord("the CLASSES section")) return false;
    if (m_pump.is("ENDSEC")) return true;
    if (!m_pump.is("CLASS")) {
      // This is not fatal: the record stays in the skeleton bytes between object spans.
      m_ctx.warn(m_pump.head(), misplaced("in CLASSES kept as it is"));
      continue;
    }
    std::string dxfName, className;
    for (const DxfTag& t : m_pump.tags()) {
      if (t.code == 1) dxfName = std::string(t.value);
      if (t.code == 2) className = std::string(t.value);
    }
    // classNames keeps every entry in file order, duplicates included, while emplace keeps the
    // first class for a repeated DXF name.
    m_store.classNames.push_back(dxfName);
    m_classByDxfName.emplace(dxfName, className);
  }
}

// ---- TABLES ---------------------------------------------------------------

YqDbObjectId DxfLoader::tableOf(std::string_view tableName, YqDbDatabase::RootObject* root) {
  for (const TableRoot& r : kTableRoots) {
    if (tableName == r.name) {
      *root = r.root;
      return m_db.rootId(r.root);
    }
  }
  *root = YqDbDatabase::kRootObjectCount;
  return {};
}

bool DxfLoader::tables() {
  if (!ensureCodec()) return false;
  for (;;) {
    if (!needRecord("the TABLES section")) return false;
    if (m_pump.is("ENDSEC")) return true;
    if (!m_pump.is("TABLE"))
      return m_ctx.fail(m_pump.head(), misplaced("outside a TABLE"));
    if (!table()) return false;
  }
}

bool DxfLoader::table() {
  TableRead t;
  // A TABLE without a group 2 has an empty name, which matches no root, so it is read as an
  // unknown table.
  for (const DxfTag& tag : m_pump.tags())
    if (tag.code == 2) {
      t.name = std::string(tag.value);
      break;
    }
  DxfTableSpan span;
  span.name = t.name;
  span.begin = m_pump.begin();
  if (!tableHead(t)) return false;
  span.table = t.id;
  // Only a table the drawing took gets a record map. For unknown or second tables recordMap stays
  // null, and every record goes to unmappedRecord.
  if (t.table) t.recordMap = DxfTypeMap::byName(t.name, DxfMapKind::SymbolRecord);

  const std::string where = "table " + t.name;
  bool ok = true;
  for (;;) {
    if (!needRecord(where.c_str())) {
      ok = false;
      break;
    }
    if (m_pump.is("ENDTAB")) {
      span.endtab = m_pump.begin();
      span.end = m_pump.end();
      break;
    }
    // A new TABLE or ENDSEC before ENDTAB ends the table with an error; EOF and SECTION are
    // already caught in needRecord.
    if (m_pump.is("TABLE") || m_pump.is("ENDSEC")) {
      ok = m_ctx.fail(m_pump.head(), "\"0 ENDTAB\" missing in " + where);
      break;
    }
    bool added = false;
    if (t.recordMap && !tableRecord(t, added)) {
      ok = false;
      break;
    }
    // Records a mapped table refused, and all records of a table without a map, become unmapped
    // objects.
    if (!added && !unmappedRecord(t)) {
      ok = false;
      break;
    }
  }
  // The table opened for write in tableHead is closed on every exit from the loop, failures
  // included, and a failed table leaves no span.
  if (t.table) t.table->close();
  if (ok) m_store.tables.push_back(span);
  return ok;
}

bool DxfLoader::tableHead(TableRead& t) {
  YqDbDatabase::RootObject root;
  const YqDbObjectId existing = tableOf(t.name, &root);
  const DxfTypeMap* headMap = DxfTypeMap::byName(t.name, DxfMapKind::SymbolTable);
  // There are three cases. A table made up earlier is replaced by the file's, a first table is
  // created, and a second one only warns, leaving t.table null so its records are kept unmapped.
  if (root != YqDbDatabase::kRootObjectCount && headMap) {
    if (!existing.isNull() && m_store.isImplicit(existing)) {
      madeUpTable(t, existing, headMap);
    } else if (existing.isNull()) {
      if (!fileTable(t, root, headMap)) return false;
    } else {
      m_ctx.warn(m_pump.head(), "second " + t.name + " table: its records are kept as they are");
    }
  }
  if (t.table) {
    t.id = t.table->objectId();
    return true;
  }
  return unknownTable(t);
}

void DxfLoader::madeUpTable(TableRead& t, YqDbObjectId existing, const DxfTypeMap* headMap) {
  // Made up for records read earlier; the file's table takes its place.
  if (yqdbOpenObject(t.table, existing, YqDb::kForWrite) != Yqx::eOk) return;
  DxfRecordInfo info;
  m_reader.read(headMap, *t.table, m_pump.tags(), info, true);
  t.table->setFilerData(keep(m_pump.begin(), m_pump.end(), headMap, 0));
  // Erased so the table no longer counts as made up and is written like any table read from the
  // file.
  m_store.implicitObjects.erase(existing);
}

bool DxfLoader::fileTable(TableRead& t, YqDbDatabase::RootObject root, const DxfTypeMap* headMap) {
  YqDbObject* obj = headMap->create();
  auto* table = YqDbSymbolTable::cast(obj);
  DxfRecordInfo info;
  if (!m_reader.read(headMap, *table, m_pump.tags(), info)) {
    delete obj;
    return false;
  }
  YqDbObjectId id;
  if (m_db.addYqDbObject(id, table, YqDbObjectId(), freeHandle(info, m_pump.head())) != Yqx::eOk) {
    delete obj;
    // If the database refuses the table, it is deleted but reading goes on. t.table stays null, so
    // tableHead keeps this TABLE as an unknown one.
    return true;
  }
  table->setFilerData(keep(m_pump.begin(), m_pump.end(), headMap, 0));
  m_db.setRootId(root, id);
  adopt(table);
  t.table = table;
  return true;
}

bool DxfLoader::unknownTable(TableRead& t) {
  // Head and records kept as unmapped objects.
  auto* obj = new YqDbUnmappedObject(u"TABLE");
  DxfRecordInfo info;
  if (!m_reader.read(DxfTypeMap::byName("*UNMAPPED_OBJECT", DxfMapKind::Object), *obj, m_pump.tags(), info)) {
    delete obj;
    return false;
  }
  YqDbObjectId id;
  // The head is added with no owner. If it is refused, t.id stays null, and this table's records
  // are then added with a null owner.
  if (m_db.addYqDbObject(id, obj, YqDbObjectId(), freeHandle(info, m_pump.head())) == Yqx::eOk) {
    // No map is passed, so the span records map id 0, while its records name the unmapped map.
    obj->setFilerData(keep(m_pump.begin(), m_pump.end(), nullptr, 0));
    obj->close();
    adopt(obj);
    t.id = id;
  } else {
    delete obj;
  }
  return true;
}

bool DxfLoader::tableRecord(const TableRead& t, bool& added) {
  const auto tags = m_pump.tags();
  // The table's record map may give a more specific map for this record's tags and the file's
  // format.
  const DxfTypeMap* map = t.recordMap->refine(tags, m_pump.reader().format() == DxfFormat::Binary);
  YqDbObject* obj = map->create();
  auto* rec = YqDbSymbolTableRecord::cast(obj);
  DxfRecordInfo info;
  if (!m_reader.read(map, *obj, tags, info)) {
    delete obj;
    return false;
  }
  YqDbObjectId id;
  const Yqx::ErrorStatus es = t.table->add(id, rec, freeHandle(info, m_pump.head()));
  // A refused record is deleted and pending names are bound to a null id. added stays false, so
  // table() keeps the record as an unmapped object.
  if (es != Yqx::eOk) {
    m_ctx.warn(m_pump.head(), std::string(m_pump.type()) + " record not added to its table (" +
                                  Yqx::errorName(es) + "); kept as it is");
    delete obj;
    m_ctx.bindPendingNames(YqDbObjectId());
    return true;
  }
  rec->setFilerData(keep(m_pump.begin(), m_pump.end(), map, info.hasXdata ? kRecordHasXdata : 0));
  m_ctx.bindPendingNames(id);
  if (auto* btr = YqDbBlockTableRecord::cast(rec)) {
    // Only the first model space and the first "*Paper_Space" record are remembered; later ones
    // are not.
    if (btr->isModelSpace() && m_modelSpace.isNull()) m_modelSpace = id;
    if (btr->getName() == u"*Paper_Space" && m_paperSpace.isNull()) m_paperSpace = id;
  }
  rec->close();
  adopt(rec);
  added = true;
  return true;
}

bool DxfLoader::unmappedRecord(const TableRead& t) {
  const DxfTypeMap* unmappedMap = DxfTypeMap::byName("*UNMAPPED_OBJECT", DxfMapKind::Object);
  auto* obj = new YqDbUnmappedObject(yq::fromUtf8(m_pump.type()));
  DxfRecordInfo info;
  if (!m_reader.read(unmappedMap, *obj, m_pump.tags(), info)) {
    delete obj;
    return false;
  }
  YqDbObjectId id;
  if (m_db.addYqDbObject(id, obj, t.id, freeHandle(info, m_pump.head())) == Yqx::eOk) {
    obj->setFilerData(keep(m_pump.begin(), m_pump.end(), unmappedMap, 0));
    obj->close();
    adopt(obj);
  } else {
    delete obj;
  }
  return true;
}

// ---- shared by the sections --------------------------------------------

YqDbHandle DxfLoader::freeHandle(const DxfRecordInfo& info, const DxfTag& at) {
  // A record without a handle, with handle 0, or with a handle another object already has, gets a
  // null handle here. The warning covers only the duplicate case.
  if (!info.hasHandle || info.handle == 0) return YqDbHandle();
  const YqDbHandle h(info.handle);
  if (m_db.objectIdFromHandle(h).isValid()) {
    m_ctx.warn(at, "duplicate handle " + h.toString() + " replaced by a new one");
    return YqDbHandle();
  }
  return h;
}

const YqDbFilerData* DxfLoader::keep(uint64_t begin, uint64_t end, const DxfTypeMap* map,
                                     uint16_t flags) {
  // The span length is narrowed to 32 bits, and a null map is recorded as id 0.
  return m_store.addRecord(begin, static_cast<uint32_t>(end - begin), map ? map->id() : 0, flags);
}

void DxfLoader::adopt(YqDbObject* obj) { m_loaded.push_back(obj); }

// Maps a root slot to a new, empty table of its class; a slot without a case here gives null.
YqDbSymbolTable* DxfLoader::newTable(YqDbDatabase::RootObject root) {
  switch (root) {
    case YqDbDatabase::kBlockTable: return new YqDbBlockTable();
    case YqDbDatabase::kLayerTable: return new YqDbLayerTable();
    case YqDbDatabase::kTextStyleTable: return new YqDbTextStyleTable();
    case YqDbDatabase::kLinetypeTable: return new YqDbLinetypeTable();
    case YqDbDatabase::kViewTable: return new YqDbViewTable();
    case YqDbDatabase::kUcsTable: return new YqDbUCSTable();
    case YqDbDatabase::kViewportTable: return new YqDbViewportTable();
    case YqDbDatabase::kRegAppTable: return new YqDbRegAppTable();
    case YqDbDatabase::kDimStyleTable: return new YqDbDimStyleTable();
    default: return nullptr;
  }
}

}  // namespace yqdxf
