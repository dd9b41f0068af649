#pragma once
// Reads one record's tags onto an object through its attribute table.
#include "DxfTag.h"

#include <cstdint>
#include <mutex>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "YqDbObjectId.h"

class YqDbObject;

namespace yqdxf {

class DxfReadContext;
class DxfTypeMap;
struct DxfField;
enum class DxfMapKind : uint8_t;

// What a record says besides its fields.
struct DxfRecordInfo {
  uint64_t handle = 0;       // group 5 (105); 0 when missing
  uint64_t owner = 0;        // the first 330; 0 when missing
  bool hasHandle = false;
  bool hasOwner = false;
  bool hasXdata = false;
  int paperSpace = 0;        // group 67
  uint64_t maxHandle = 0;    // the largest handle value in the record's handle tag
};

// Names the main thread's reader has resolved (raw name bytes -> record, per
// name kind), offered to the readers of worker threads, which cannot look
// names up in the database themselves. Any thread.
class DxfSharedNames {
 public:
  void put(int kind, std::string_view raw, YqDbObjectId id);
  bool get(int kind, std::string_view raw, YqDbObjectId& id) const;

 private:
  mutable std::mutex m_mutex;
  std::unordered_map<std::string_view, YqDbObjectId> m_names[5];
};

class DxfObjectReader {
 public:
  explicit DxfObjectReader(DxfReadContext& ctx);

  // The main thread's reader offers the names it resolves (those known so
  // far at once); a worker's reader (its context isWorker) takes a name from
  // there, and defers the record when the name is not there yet. Null: none.
  void shareNames(DxfSharedNames* shared);

  // Reads `tags` (tags[0] is the record's "0" tag) into `obj`: fields through
  // `map` (null: none), and for every record the handle, owner, persistent
  // reactors, extension dictionary and extended data. REQUIRES: obj is not
  // in a database yet (setters need no open). False when the context failed.
  // With fieldsOnly, only fields are read (a BLOCK record read onto the block
  // table record that its BLOCK_RECORD made).
  bool read(const DxfTypeMap* map, YqDbObject& obj, std::span<const DxfTag> tags,
            DxfRecordInfo& info, bool fieldsOnly = false);

  // A new object for a record of `type` and its table (refined by the
  // record's tags); an unmapped entity or object when no table takes it.
  static YqDbObject* create(std::string_view type, DxfMapKind kind, std::span<const DxfTag> tags,
                            DxfFormat format, const DxfTypeMap*& map);

  // Only the handle, owner and 67 of a record (for records kept without an
  // object, and to place entities before they are read).
  static void scan(DxfReadContext& ctx, std::span<const DxfTag> tags, int handleCode,
                   DxfRecordInfo& info);

 private:
  struct PendingPoint {
    const DxfField* field;
    double xyz[3];
    uint8_t mask;
  };
  bool applyField(const DxfField& f, YqDbObject& obj, const DxfTag& tag);
  // An attribute's or a definition's multi-line form: the tags after its 101
  // marker are an MTEXT's, read through the MTEXT table.
  bool readMultiLineForm(YqDbObject& obj, std::span<const DxfTag> embedded);
  YqDbObjectId nameId(const DxfField& f, const DxfTag& tag, YqDbObject& obj);

  DxfReadContext& m_ctx;
  std::vector<PendingPoint> m_points;
  std::vector<std::pair<const DxfField*, std::vector<DxfTag>>> m_segments;
  size_t m_segmentCount = 0;
  std::vector<YqDbObjectId> m_reactors;
  // Raw name bytes -> record, per name kind (names repeat in every entity).
  std::unordered_map<std::string_view, YqDbObjectId> m_names[5];
  DxfSharedNames* m_shared = nullptr;
  std::string m_xdataError;
};

}  // namespace yqdxf
