#pragma once
// DxfFilerStore: what a loaded DXF drawing keeps of its file, so that the
// writer can put unchanged parts back byte for byte.
//
// The store owns the file's bytes. Every object read from the file points
// (YqDbObject::filerData) at a YqDbFilerData: the byte span of its record(s)
// in those bytes. Spans live in a chunked arena (16 bytes each, stable
// addresses, never freed before the store). Besides the object spans the
// store records the file's skeleton, as offsets into the bytes:
//
//   what                          kept as
//   ----------------------------  ----------------------------------------
//   SECTION .. ENDSEC             DxfSectionSpan (name, start, body, ENDSEC)
//   HEADER variables              DxfHeaderVar (name, value tags' span)
//   CLASSES entries               their DXF record names
//   TABLE .. ENDTAB               DxfTableSpan (table object, ENDTAB offset)
//   BLOCK .. ENDBLK               DxfBlockSpan per block table record
//   SEQEND after ATTRIBs          span per block reference
//   EOF and anything after it     eofOffset()
//
// Bytes between object spans (section and table heads, ENDSEC, ENDTAB,
// ENDBLK, SEQEND, comments, the header) are the "skeleton": the writer copies
// them unless an edit touches them.
//
// Invariants:
//  1. Object spans do not overlap, lie inside bytes(), and each starts with a
//     "0" tag; the tag after a span is a "0" tag or the end of the data.
//  2. A span is referenced by at most one object of the database the store
//     belongs to.
//  3. Objects the reader made up (a layer named by entities but missing from
//     the LAYER table, the tables and spaces of a file without them) are
//     "implicit": they were not in the file and are never written.
//
// Threads: read-only after loading; the writer reads it on the thread that
// saves.
#include "DxfFileBytes.h"
#include "DxfTag.h"
#include "DxfTagWriter.h"
#include "YqDbDatabase.h"
#include "YqDbObjectId.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// The kept span of one object's record(s). Opaque to the database.
struct YqDbFilerData {
  uint64_t offset = 0;  // first byte of the record's "0" tag
  uint32_t size = 0;    // bytes up to the next record
  uint16_t map = 0;     // id of the DxfTypeMap that read the record (0: none)
  uint16_t flags = 0;   // DxfRecordFlag bits
};
static_assert(sizeof(YqDbFilerData) == 16);

namespace yqdxf {

enum DxfRecordFlag : uint16_t {
  kRecordWholeSequence = 1,  // POLYLINE .. SEQEND kept as one record
  kRecordHasSeqEnd = 2,      // a block reference followed by ATTRIBs and SEQEND
  kRecordCustomClass = 4,    // read through the class's dxfInFields
  kRecordHasXdata = 8,       // the record ends in extended data (1001 ...)
};

struct DxfSpan {
  uint64_t begin = 0;
  uint64_t end = 0;
};

struct DxfSectionSpan {
  std::string name;        // "HEADER", "ENTITIES", ...
  uint64_t begin = 0;      // the "0 SECTION" tag
  uint64_t body = 0;       // after the "2 NAME" tag
  uint64_t endsec = 0;     // the "0 ENDSEC" tag
  uint64_t end = 0;        // after the ENDSEC tag
};

struct DxfHeaderVar {
  std::string_view name;   // "$HANDSEED" (points into the kept bytes)
  uint64_t begin = 0;      // the "9" tag
  uint64_t value = 0;      // the first value tag
  uint64_t end = 0;        // after the last value tag
};

struct DxfTableSpan {
  std::string name;        // "LAYER"
  YqDbObjectId table;      // null when the table object was made up
  uint64_t begin = 0;      // the "0 TABLE" tag
  uint64_t endtab = 0;     // the "0 ENDTAB" tag
  uint64_t end = 0;        // after the ENDTAB record
};

struct DxfBlockSpan {
  uint64_t begin = 0;      // the "0 BLOCK" tag
  uint64_t headEnd = 0;    // after the BLOCK record
  uint64_t endblk = 0;     // the "0 ENDBLK" tag
  uint64_t end = 0;        // after the ENDBLK record
  // Where entities of the record live in the file: the block itself, or the
  // ENTITIES section (model space and the active paper space from R2000 on).
  bool entitiesInSection = false;
};

class DxfFilerStore final : public YqDbFilerStore {
 public:
  explicit DxfFilerStore(DxfFileBytes bytes);
  ~DxfFilerStore() override;

  std::string_view bytes() const { return m_bytes.view(); }
  std::string_view span(const YqDbFilerData& d) const {
    return m_bytes.view().substr(d.offset, d.size);
  }

  // Format of the file, used for every tag the writer makes.
  DxfWriterOptions writerOptions;
  std::string acadver;           // "$ACADVER" as read ("" without header)
  int version = 0;               // 1009 for AC1009, 0 when unknown
  std::string codePage;          // "$DWGCODEPAGE" as read
  bool hasHandles = false;       // records in the file carry group 5
  uint64_t handseedAtLoad = 0;   // the database's handseed right after loading
  uint64_t headerHandseed = 0;   // "$HANDSEED" of the file (0 if absent)
  YqGeUcsFrame ucsAtLoad;        // the database's UCS right after loading

  // Spans (arena). REQUIRES: offset + size within bytes().
  const YqDbFilerData* addRecord(uint64_t offset, uint32_t size, uint16_t map, uint16_t flags);
  // True if `d` is one of this store's spans.
  bool owns(const YqDbFilerData* d) const;
  size_t recordCount() const { return m_count; }

  // Skeleton.
  std::vector<DxfSectionSpan> sections;
  std::vector<DxfHeaderVar> headerVars;
  std::vector<std::string> classNames;  // CLASS group 1 of each CLASSES entry
  std::vector<DxfTableSpan> tables;
  std::unordered_map<YqDbObjectId, DxfBlockSpan> blocks;
  std::unordered_map<YqDbObjectId, DxfSpan> seqEnds;  // by block reference
  std::unordered_set<YqDbObjectId> implicitObjects;
  uint64_t eofOffset = 0;  // the "0 EOF" tag (bytes().size() when missing)

  const DxfSectionSpan* section(std::string_view name) const;
  const DxfHeaderVar* headerVar(std::string_view name) const;
  const DxfTableSpan* table(std::string_view name) const;
  const DxfBlockSpan* block(YqDbObjectId blockRecord) const;
  bool isImplicit(YqDbObjectId id) const { return implicitObjects.count(id) != 0; }

  // Repairs made while loading, in file order.
  std::vector<std::string> warnings;

 private:
  static constexpr size_t kChunk = 4096;
  DxfFileBytes m_bytes;
  std::vector<std::unique_ptr<YqDbFilerData[]>> m_chunks;
  std::vector<const YqDbFilerData*> m_sortedChunks;  // chunk starts, ascending
  size_t m_count = 0;
};

}  // namespace yqdxf
