#pragma once
// One write of a database over its kept file bytes (see DxfWriter.h): a list
// of edits (replace bytes [begin, end) by text; begin == end inserts), made
// from the database's state and applied in one pass over the bytes.
//
// run() makes the edits in this order, one step a row:
//
//   what                               edit                                step
//   ---------------------------------  ----------------------------------  ---------------
//   objects read from the file         erased: their bytes go; edited:     keptRecord
//                                      patched (DxfObjectPatcher)
//   old-style polylines edited         their VERTEX records patched (new   sequenceVertices
//                                      vertices: new records before the
//                                      SEQEND; records past the last
//                                      vertex dropped)
//   new symbol table records           before their table's ENDTAB; a      newTableRecords
//                                      table the file lacks is written
//                                      whole, in DXF table order (R12:
//                                      no BLOCK_RECORD)
//   new block table records            BLOCK, their entities, ENDBLK at    newBlocks
//                                      the end of BLOCKS
//   new entities of other blocks       before the block's ENDBLK, or at    newEntities
//                                      the end of ENTITIES (model space,
//                                      active paper space); an old-style
//                                      polyline with its VERTEX records
//                                      and SEQEND
//   new attributes of references       before the reference's SEQEND (one  newAttributes
//   read from the file                 is added when it has none)
//   any other new object               at the end of OBJECTS (R12: left    newOtherObjects
//                                      out, with a warning)
//   sections the file lacks            a new section before the first      missingSections
//                                      later one, or before EOF
//   module classes written             a CLASS entry each the file lacks   classes
//   $HANDSEED                          raised above every handle written   handseed
//   $UCSORG, $UCSXDIR, $UCSYDIR        replaced when the current UCS       ucs
//                                      changed (added before the HEADER's
//                                      ENDSEC when the file lacks them)
//
// New objects are grouped by destination first (groupNewObjects), each group
// in the order the objects were added; an entity of an erased block, and an
// attribute of a new reference, go with their owner.
//
// Edits are applied in (begin, sequence) order; an edit that starts inside a
// range an earlier edit replaced is dropped (a record inside an erased
// block, an insertion into an erased block).
#include "DxfFilerStore.h"
#include "DxfTextCodec.h"
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class YqDbDatabase;
class YqDbObject;
class YqRxClass;

namespace yqdxf {

class DxfWriteContext;

class DxfWriteJob {
 public:
  // REQUIRES: store is db's store (or a skeleton store for a database that
  // was not read from a file, with fromSkeleton set).
  DxfWriteJob(YqDbDatabase& db, const DxfFilerStore& store, bool fromSkeleton,
              std::vector<std::string>* warnings);
  ~DxfWriteJob();

  // False (with *err and status()) when an object cannot be read, e.g. one
  // still open for write.
  bool run(std::string& out, std::string* err);
  Yqx::ErrorStatus status() const { return m_status; }

 private:
  struct Edit {
    uint64_t begin;
    uint64_t end;
    uint32_t seq;
    std::string text;
  };
  struct Kept {
    const YqDbFilerData* data;
    YqDbObjectId id;
  };

  // New objects by destination, each list in the order the objects were added.
  struct NewObjectGroups {
    std::vector<YqDbObjectId> tables;  // tables with new records
    std::unordered_map<YqDbObjectId, std::vector<YqDbObjectId>> recordsOf;
    std::vector<YqDbObjectId> blocks;  // new block table records
    std::vector<YqDbObjectId> owners;  // block table records with new entities
    std::unordered_map<YqDbObjectId, std::vector<YqDbObjectId>> entitiesOf;
    std::vector<YqDbObjectId> references;  // references read from the file with new attributes
    std::unordered_map<YqDbObjectId, std::vector<YqDbObjectId>> attributesOf;
    std::vector<YqDbObjectId> objects;  // the other new objects
  };

  void collect();
  void keptRecord(const Kept& k);
  void newObjects();
  NewObjectGroups groupNewObjects() const;
  void newTableRecords(const NewObjectGroups& g);
  // A table the file lacks: TABLE, its records, ENDTAB; `order` is its place
  // among the tables.
  std::string wholeTable(YqDbObjectId tableId, const std::vector<YqDbObjectId>& ids, std::string records,
                         int& order);
  // Takes the entities it writes out of g.entitiesOf.
  void newBlocks(NewObjectGroups& g);
  void newEntities(const NewObjectGroups& g);
  void newAttributes(const NewObjectGroups& g);
  void newOtherObjects(const NewObjectGroups& g);
  void missingSections();
  // Text for the end of a section; kept for missingSections when the file
  // has no such section.
  void appendToSection(const char* name, std::string text);
  void newEntitiesOf(YqDbObjectId btr, const std::vector<YqDbObjectId>& ids, std::string& out);
  void writeEntityWithAttributes(YqDbObjectId id, bool paperSpace, std::string& out);
  // The VERTEX records of an edited old-style polyline, after its POLYLINE
  // record of headLength bytes.
  void sequenceVertices(const YqDbObject& polyline, const YqDbFilerData& fd, uint64_t headLength);
  std::string emitText(const std::function<void(DxfWriteContext&)>& body);
  // A handle for a record without an object (BLOCK, ENDBLK, SEQEND).
  uint64_t takeHandle();
  uint64_t sectionInsertPoint(const char* name);
  void classes();
  void header();  // handseed, then ucs
  void handseed();
  void ucs();
  void edit(uint64_t begin, uint64_t end, std::string text);
  void apply(std::string& out) const;
  bool isPaperSpaceBlock(YqDbObjectId btr) const;

  YqDbDatabase& m_db;
  const DxfFilerStore& m_store;
  bool m_fromSkeleton;
  std::vector<std::string>* m_warnings;
  std::optional<DxfTextCodec> m_codec;
  std::string m_codeStyle;
  bool m_handles = true;
  uint64_t m_nextHandle = 1;
  uint64_t m_maxWritten = 0;  // the largest handle of a record written anew

  std::vector<Kept> m_kept;
  std::vector<YqDbObjectId> m_new;
  std::vector<const YqRxClass*> m_writtenClasses;  // module classes of objects written
  std::vector<Edit> m_edits;
  std::map<std::string, std::string> m_pendingSections;  // sections the file lacks, by name
  uint32_t m_seq = 0;
  Yqx::ErrorStatus m_status = Yqx::eOk;
  std::string m_failure;
};

}  // namespace yqdxf
