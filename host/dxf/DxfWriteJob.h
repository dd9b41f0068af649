#pragma once
// One write of a database over its kept file bytes (see DxfWriter.h): a list
// of edits (replace bytes [begin, end) by text; begin == end inserts), made
// from the database's state and applied in one pass over the bytes.
//
// Edits are applied in (begin, sequence) order; an edit that starts inside a
// range an earlier edit replaced is dropped (a record inside an erased
// block, an insertion into an erased block).
#include "DxfFilerStore.h"
#include "DxfTextCodec.h"
#include "YqDbObjectId.h"
#include "YqErrorStatus.h"

#include <cstdint>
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

  void collect();
  void keptRecord(const Kept& k);
  void newObjects();
  void newEntitiesOf(YqDbObjectId btr, const std::vector<YqDbObjectId>& ids, std::string& out);
  void writeEntityWithAttributes(YqDbObjectId id, bool paperSpace, std::string& out);
  std::string emitText(const std::function<void(DxfWriteContext&)>& body);
  // A handle for a record without an object (BLOCK, ENDBLK, SEQEND).
  uint64_t takeHandle();
  uint64_t sectionInsertPoint(const char* name);
  void classes();
  void header();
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
  uint32_t m_seq = 0;
  Yqx::ErrorStatus m_status = Yqx::eOk;
  std::string m_failure;
};

}  // namespace yqdxf
