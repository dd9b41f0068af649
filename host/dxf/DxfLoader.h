#pragma once
// Fills an empty database from a DXF file in one pass over its records.
// (DxfLoader.cpp: driver, HEADER, CLASSES, TABLES; DxfLoaderEntities.cpp:
// BLOCKS, ENTITIES; DxfLoaderObjects.cpp: OBJECTS and completion.)
//
// File structure accepted (anything else is a structural error naming the
// line or byte where it was found):
//
//   [999 comments]
//   { 0 SECTION  2 <name>  <records of the section>  0 ENDSEC }
//   0 EOF  [any bytes]
//
//   section   records                                                 step
//   --------  ------------------------------------------------------  ------------
//   HEADER    9 $NAME followed by its value tags (inside the SECTION  header
//             record)
//   CLASSES   0 CLASS                                                 classes
//   TABLES    0 TABLE <records of the table> 0 ENDTAB                 tables, table
//   BLOCKS    0 BLOCK <entities> 0 ENDBLK                             blocks, block
//   ENTITIES  entities                                                entities
//   OBJECTS   objects                                                 objects
//   other     kept whole                                              otherSection
//
// A table (table): its TABLE record, then its records up to ENDTAB:
//
//   record                          read as                           step
//   ------------------------------  --------------------------------  --------------
//   TABLE of a known name, first    the drawing's table               fileTable
//   TABLE of a known name, when     that table, read in place of the  madeUpTable
//   one was made up for records     made-up one
//   read earlier
//   TABLE of another name, or a     an unmapped object; its records   unknownTable
//   second TABLE of a name          are kept unmapped (a warning for
//                                   the second)
//   record of a known table         a record of the table             tableRecord
//   record the table does not take  an unmapped object owned by the   unmappedRecord
//   (warning), record of an         TABLE
//   unknown table
//
// Entity sequences: INSERT/MINSERT with 66=1 are followed by ATTRIB records
// and a SEQEND (the attributes belong to the reference); POLYLINE is followed
// by VERTEX records and a SEQEND, all kept as one record of one entity: a 2d
// or 3d polyline whose VERTEX records fill its vertices
// (maps::readPolylineVertex), or an unmapped entity for the meshes.
//
// Repairs (logged as warnings): records without handles get new ones, a
// duplicate handle is replaced, a layer missing from the LAYER table is made
// up, entities whose owner is unknown go to model space, records that do not
// fit their table are kept as unmapped objects.
#include "DxfError.h"
#include "DxfObjectReader.h"
#include "DxfReader.h"
#include "DxfReadContext.h"
#include "DxfRecordPump.h"
#include "DxfTextCodec.h"
#include "YqDbDatabase.h"
#include "YqDbFiling.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class YqDbBlockTableRecord;
class YqDbBlockReference;
class YqDbEntity;
class YqDbObject;
class YqDbSymbolTable;
struct YqDbFilerData;

namespace yqdxf {

class DxfFilerStore;
class DxfTypeMap;
struct DxfRunRecord;

class DxfLoader {
 public:
  // REQUIRES: db is empty (made with buildDefaultDrawing false); store holds
  // the file's bytes and outlives db.
  DxfLoader(DxfFilerStore& store, YqDbDatabase& db, const DxfReadOptions& options = {});
  ~DxfLoader();

  bool run();
  void setProgress(std::function<void(uint64_t, uint64_t)> progress) { m_pump.setProgress(std::move(progress)); }
  const DxfError& error() const { return m_ctx.error(); }

 private:
  // Sections.
  bool section();
  bool header();
  bool classes();
  bool tables();
  // The TABLE being read. `table` is open for write; null for an unknown
  // table, whose head is then an unmapped object `id`.
  struct TableRead {
    std::string name;
    YqDbSymbolTable* table = nullptr;
    YqDbObjectId id;
    const DxfTypeMap* recordMap = nullptr;  // null: records are kept unmapped
  };
  bool table();
  // Each false when the context failed.
  bool tableHead(TableRead& t);
  void madeUpTable(TableRead& t, YqDbObjectId existing, const DxfTypeMap* headMap);
  bool fileTable(TableRead& t, YqDbDatabase::RootObject root, const DxfTypeMap* headMap);
  bool unknownTable(TableRead& t);
  // `added` false when the table refuses the record (it is then kept unmapped).
  bool tableRecord(const TableRead& t, bool& added);
  bool unmappedRecord(const TableRead& t);
  bool blocks();
  bool block();
  bool entities();
  bool objects();
  bool otherSection();
  bool needRecord(const char* where);
  // The current record's type in quotes, then where it stands:
  // "\"LINE\" outside a TABLE".
  std::string misplaced(const char* where) const;
  bool endOfSection(const char* sectionName);
  bool ensureCodec();
  void scanHandles();

  // Records.
  struct Sequence;
  bool entityRecord(YqDbBlockTableRecord* blockOwner);
  // The records of the ENTITIES section (blockOwner null) or of a block
  // read on several threads (DxfEntityRuns) up to where the one-thread
  // reading goes on; true at once when the options or the size leave it to
  // one thread. `where` as needRecord takes it.
  bool entitiesInRuns(YqDbBlockTableRecord* blockOwner, const char* where);
  // A record a worker read: added as entityRecord adds it.
  bool entityFromRun(DxfRunRecord& rec, YqDbBlockTableRecord* blockOwner);
  // `at`: the tag warnings and errors name.
  bool flushSequence(const DxfTag& at);
  bool addReadEntity(YqDbEntity* ent, const DxfTypeMap* map, const DxfRecordInfo& info,
                     YqDbBlockTableRecord* blockOwner, uint64_t begin, uint64_t end,
                     bool withAttributes, const DxfTag& at);
  // Owns ent: added, or deleted (a warning, or false when the load fails).
  // `added` is set to its id when added.
  bool addEntity(YqDbEntity* ent, const DxfTypeMap* map, const DxfRecordInfo& info,
                 YqDbBlockTableRecord* blockOwner, uint64_t begin, uint64_t end, uint16_t flags,
                 const DxfTag& at, YqDbObjectId* added = nullptr);
  bool addAttribute();
  YqDbBlockTableRecord* ownerOf(const DxfRecordInfo& info);
  YqDbBlockTableRecord* openBlock(YqDbObjectId id);
  void closeOpenBlocks();
  bool objectRecord();
  YqDbObject* createObject(std::string_view type, DxfMapKind kind, const DxfTypeMap*& map);
  // An object of a class named in CLASSES that reads itself (dxfInFields);
  // null when there is none, or it fails on the record (then kept unmapped).
  YqDbObject* readCustom(std::string_view type, DxfMapKind kind, DxfRecordInfo& info,
                         const DxfTypeMap*& map);
  const YqDbFilerData* keep(uint64_t begin, uint64_t end, const DxfTypeMap* map, uint16_t flags);
  void adopt(YqDbObject* obj);
  YqDbObjectId tableOf(std::string_view tableName, YqDbDatabase::RootObject* root);
  YqDbHandle freeHandle(const DxfRecordInfo& info, const DxfTag& at);

  static YqDbSymbolTable* newTable(YqDbDatabase::RootObject root);

  // Completion.
  bool finish();
  void resolvePendingNames();
  void fillDictionaries();
  void makeMissingEssentials();
  YqDbObjectId ensureTable(YqDbDatabase::RootObject root);
  YqDbObjectId ensureBlockRecord(YqStringView name);

  DxfFilerStore& m_store;
  YqDbDatabase& m_db;
  DxfReadOptions m_options;
  DxfRecordPump m_pump;  // before m_ctx: the context takes the pump's format
  DxfReadContext m_ctx;
  DxfObjectReader m_reader;
  std::optional<DxfTextCodec> m_codec;
  yqdbfiling::ObjectMemory m_memory;  // where createObject's objects live

  // Header values, applied when the drawing is complete.
  std::string m_clayer;
  std::string m_textstyle;
  const DxfTag* m_codePageTag = nullptr;
  int m_tilemode = 1;
  YqGeUcsFrame m_ucs;  // $UCSORG, $UCSXDIR, $UCSYDIR

  std::unordered_map<std::string, std::string> m_classByDxfName;  // CLASSES: 1 -> 2
  std::unordered_map<YqDbObjectId, YqDbBlockTableRecord*> m_openBlocks;
  // The owner ownerOf found last by handle, while it stays in m_openBlocks.
  struct {
    uint64_t handle = 0;
    YqDbBlockTableRecord* block = nullptr;
  } m_lastOwner;
  std::vector<YqDbObject*> m_loaded;  // every object read, to clear its modified mark
  YqDbObjectId m_modelSpace;
  YqDbObjectId m_paperSpace;
  bool m_handlesScanned = false;

  // The INSERT whose ATTRIBs are being read, or the POLYLINE whose VERTEX
  // records are being gathered.
  struct Sequence {
    enum Kind { None, Attributes, Polyline } kind = None;
    YqDbObjectId reference;       // Attributes
    YqDbEntity* polyline = nullptr;  // Polyline: not added yet
    const DxfTypeMap* map = nullptr;   // Polyline: its table (or the unmapped one)
    DxfRecordInfo info;
    YqDbBlockTableRecord* blockOwner = nullptr;
    uint64_t begin = 0;
    uint64_t end = 0;
  } m_seq;
};

}  // namespace yqdxf
