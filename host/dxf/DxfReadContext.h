#pragma once
// Services for attribute tables while a file is read: value conversion with
// error reporting, handle and name resolution, warnings.
//
// The first error stops the load: fail() records it and every later call
// returns false. Warnings record repairs and go on.
#include "DxfError.h"
#include "DxfTag.h"
#include "DxfTypeMap.h"
#include "YqDbObjectId.h"
#include "YqString.h"

#include <string>
#include <unordered_map>
#include <vector>

class YqDbDatabase;
class YqDbObject;

namespace yqdxf {

class DxfFilerStore;
class DxfTextCodec;

class DxfReadContext {
 public:
  DxfReadContext(YqDbDatabase& db, DxfFilerStore& store, DxfFormat format);

  YqDbDatabase& db() const { return m_db; }
  DxfFilerStore& store() const { return m_store; }
  DxfFormat format() const { return m_format; }
  const DxfTextCodec* codec() const { return m_codec; }
  void setCodec(const DxfTextCodec* codec) { m_codec = codec; }
  // Reading a record again (to compare it with an edited object): handles
  // and names only look up, nothing is added to the database.
  void setLookUpOnly(bool on) { m_lookUpOnly = on; }
  // A worker's context: records read on another thread while the main thread
  // fills the database. It never touches the database or the store. What
  // would (a handle to resolve, a name to look up, a warning, an error)
  // marks the record deferred instead, and the main thread reads that record
  // again with its own context, in file order, as a one-thread load would.
  void setWorker() { m_worker = true; }
  bool isWorker() const { return m_worker; }
  void defer() { m_deferred = true; }
  bool deferred() const { return m_deferred; }
  // Worker: a new record, neither deferred nor failed yet.
  void startRecord() {
    m_deferred = false;
    m_failed = false;
    clearPendingNames();
  }

  // Typed values of a tag. False after recording an error naming the tag.
  bool decode(const DxfTag& tag, YqString& out);
  bool real(const DxfTag& tag, double& out);
  bool integer(const DxfTag& tag, int64_t& out);
  // A handle value; "0" and an empty value give 0. A malformed handle is
  // repaired to 0 with a warning.
  uint64_t handle(const DxfTag& tag);

  // The id of a handle (a forward reference when not read yet); null for 0.
  YqDbObjectId idOfHandle(uint64_t handle);
  // The symbol table record named `name` in the table of `type`. A missing
  // layer is made (an implicit record, with a warning); other missing names
  // give null. LinetypeName: "BYLAYER" (any case) and "" give null.
  YqDbObjectId lookupName(DxfFieldType type, YqStringView name);
  // The same lookup without making anything (for comparisons).
  static YqDbObjectId findName(YqDbDatabase& db, DxfFieldType type, YqStringView name);

  // Names of blocks not known when read (R12 blocks defined later): set
  // when the BLOCKS section is complete.
  struct PendingName {
    YqDbObjectId object;
    const DxfField* field;
    YqString name;
    DxfTag tag;
  };
  std::vector<PendingName>& pendingNames() { return m_pending; }
  // The names the record just read left pending belong to id (null: the
  // record was not added, and they go). Only those: earlier ones are bound
  // already, so a file of many forward references loads in linear time.
  void bindPendingNames(YqDbObjectId id);
  void clearPendingNames() {
    m_pending.clear();
    m_pendingBound = 0;
  }

  // Dictionary entries, entered when every object is read (entries may name
  // objects that come later). A null dictionary means "the record being
  // read"; the loader fills it in once the record has an id.
  struct PendingEntry {
    YqDbObjectId dictionary;
    YqString name;
    YqDbObjectId value;
  };
  std::vector<PendingEntry>& pendingEntries() { return m_entries; }

  bool fail(const DxfTag& tag, std::string message);
  bool fail(uint64_t offset, uint32_t line, std::string message);
  void warn(const DxfTag& tag, const std::string& message);
  void warn(const std::string& message);
  bool failed() const { return m_failed; }
  const DxfError& error() const { return m_error; }

  // Layers made up for names that no LAYER record holds.
  std::unordered_map<YqString, YqDbObjectId>& madeLayers() { return m_madeLayers; }

 private:
  YqDbDatabase& m_db;
  DxfFilerStore& m_store;
  DxfFormat m_format;
  const DxfTextCodec* m_codec = nullptr;
  std::vector<PendingName> m_pending;
  size_t m_pendingBound = 0;  // m_pending[0, m_pendingBound) have their object
  std::vector<PendingEntry> m_entries;
  std::unordered_map<YqString, YqDbObjectId> m_madeLayers;
  DxfError m_error;
  bool m_failed = false;
  bool m_lookUpOnly = false;
  bool m_worker = false;
  bool m_deferred = false;
};

}  // namespace yqdxf
