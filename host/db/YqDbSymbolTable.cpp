/*
 * Keeps a table's record ids in the order they were added (m_records) beside a name index
 * (m_index->byKey) that maps each name key to one id, preferring a live record over an erased one
 * of the same name. add() checks the record, then has the database add it or takes over one the
 * database already holds, and updates both containers only once that succeeds. Lookups by name go
 * through the index, and only getErased lookups fall back to scanning the list. The access helpers
 * keep the index in step after renames and undo.
 */
#include "YqDbSymbolTable.h"

#include "YqDbDatabase.h"
#include "YqDbNameIndex.h"
#include "YqDbObjectAccess.h"
#include "YqDbSymbolTableAccess.h"
#include "YqDbSymbolTableRecord.h"

YQRX_DEFINE_MEMBERS(YqDbSymbolTable, YqDbObject, nullptr)

namespace {
// Null when the id has no stub, or when its object is not a symbol table record.
const YqDbSymbolTableRecord* recordOf(YqDbObjectId id) {
  YqDbStub* s = id.stub();
  return s ? YqDbSymbolTableRecord::cast(s->object) : nullptr;
}
}  // namespace

// The index is owned through a unique_ptr, so the copy constructor and the assignment copy its
// contents and copies never share one index.
YqDbSymbolTable::YqDbSymbolTable() : m_index(std::make_unique<YqDbNameIndex>()) {}

YqDbSymbolTable::~YqDbSymbolTable() = default;

YqDbSymbolTable::YqDbSymbolTable(const YqDbSymbolTable& other)
    : YqDbObject(other), m_records(other.m_records),
      m_index(std::make_unique<YqDbNameIndex>(*other.m_index)) {}

YqDbSymbolTable& YqDbSymbolTable::operator=(const YqDbSymbolTable& other) {
  if (this != &other) {
    YqDbObject::operator=(other);
    m_records = other.m_records;
    *m_index = *other.m_index;
  }
  return *this;
}

YqRxClass* YqDbSymbolTable::recordClass() const { return YqDbSymbolTableRecord::desc(); }

// id is cleared first, so it is null whenever eKeyNotFound is returned. When the index entry is
// erased and getErased is false, the result is not found and the list is never scanned.
Yqx::ErrorStatus YqDbSymbolTable::getAt(YqStringView name, YqDbObjectId& id, bool getErased) const {
  id = YqDbObjectId();
  auto it = m_index->byKey.find(yqdbNameKey(name));
  if (it != m_index->byKey.end() && (getErased || !it->second.isErased())) {
    id = it->second;
    return Yqx::eOk;
  }
  // The scan returns the first record in insertion order whose name matches, erased or not.
  if (getErased) {
    // The index favours live records; an erased one of that name may remain.
    for (YqDbObjectId r : m_records) {
      const YqDbSymbolTableRecord* rec = recordOf(r);
      if (rec && yqdbNamesEqual(rec->getName(), name)) {
        id = r;
        return Yqx::eOk;
      }
    }
  }
  return Yqx::eKeyNotFound;
}

bool YqDbSymbolTable::has(YqStringView name) const {
  YqDbObjectId id;
  return getAt(name, id) == Yqx::eOk;
}

// Linear in the number of records, and erased records count as members.
bool YqDbSymbolTable::has(YqDbObjectId id) const {
  if (id.isNull()) return false;
  for (YqDbObjectId r : m_records)
    if (r == id) return true;
  return false;
}

Yqx::ErrorStatus YqDbSymbolTable::add(YqDbSymbolTableRecord* record) {
  YqDbObjectId id;
  return add(id, record);
}

// A key held only by an erased record, or by this same record, does not block the add, and the new
// id then overwrites that index entry.
Yqx::ErrorStatus YqDbSymbolTable::add(YqDbObjectId& id, YqDbSymbolTableRecord* record,
                                      YqDbHandle handle) {
  id = YqDbObjectId();
  if (!record) return Yqx::eNullObjectPointer;
  YqDbDatabase* db = database();
  if (!db) return Yqx::eNotInDatabase;
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (!record->isKindOf(recordClass())) return Yqx::eNotThatKindOfClass;
  if (record->getName().empty()) return Yqx::eInvalidInput;
  YqString key = yqdbNameKey(record->getName());
  auto it = m_index->byKey.find(key);
  if (it != m_index->byKey.end() && !it->second.isErased() && it->second != record->objectId())
    return Yqx::eDuplicateKey;

  // A record already in a database is adopted only if that database is ours, it has no other
  // owner, it is not yet listed here and it is open for write.
  if (record->database()) {
    // Already added (a file reader adds first): it must be ours to take.
    if (record->database() != db) return Yqx::eWrongDatabase;
    if (!record->ownerId().isNull() && record->ownerId() != objectId()) return Yqx::eAlreadyInDb;
    if (has(record->objectId())) return Yqx::eAlreadyInDb;
    if (!record->isWriteEnabled()) return Yqx::eNotOpenForWrite;
    record->setOwnerId(objectId());
    id = record->objectId();
  } else {
    // On failure nothing is appended, so the list and the index stay unchanged.
    Yqx::ErrorStatus es = db->addYqDbObject(id, record, objectId(), handle);
    if (es != Yqx::eOk) return es;
  }
  m_records.push_back(id);
  m_index->byKey[std::move(key)] = id;
  return Yqx::eOk;
}

// Erase state is read from each id, and the result keeps insertion order.
std::vector<YqDbObjectId> YqDbSymbolTable::recordIds(bool includeErased) const {
  std::vector<YqDbObjectId> out;
  out.reserve(m_records.size());
  for (YqDbObjectId r : m_records)
    if (includeErased || !r.isErased()) out.push_back(r);
  return out;
}

size_t YqDbSymbolTable::numRecords(bool includeErased) const {
  if (includeErased) return m_records.size();
  size_t n = 0;
  for (YqDbObjectId r : m_records)
    if (!r.isErased()) ++n;
  return n;
}

// ---- index upkeep -----------------------------------------------------------

void YqDbSymbolTableAccess::rebuildIndex(YqDbSymbolTable* table) {
  // Trace for records [X erased "A", Y live "A"]: X is inserted first, Y's emplace fails, and X is
  // erased while Y is live, so A maps to Y.
  auto& map = table->m_index->byKey;
  map.clear();
  for (YqDbObjectId r : table->m_records) {
    const YqDbSymbolTableRecord* rec = recordOf(r);
    if (!rec) continue;
    auto [it, inserted] = map.emplace(yqdbNameKey(rec->getName()), r);
    // The first live record of a name wins over erased ones.
    if (!inserted && it->second.isErased() && !r.isErased()) it->second = r;
  }
}

// The old key is removed only if it pointed at this record. The new key does not displace a live
// record already holding that name.
void YqDbSymbolTableAccess::recordRenamed(YqDbSymbolTable* table, YqDbObjectId record,
                                          YqStringView oldName) {
  auto& map = table->m_index->byKey;
  auto it = map.find(yqdbNameKey(oldName));
  if (it != map.end() && it->second == record) map.erase(it);
  const YqDbSymbolTableRecord* rec = recordOf(record);
  if (!rec) return;
  auto [pos, inserted] = map.emplace(yqdbNameKey(rec->getName()), record);
  if (!inserted && pos->second.isErased()) pos->second = record;
}

// A name held by self does not count, so renaming a record to its own name succeeds.
bool YqDbSymbolTableAccess::nameTaken(const YqDbSymbolTable* table, YqStringView name,
                                      YqDbObjectId self) {
  YqDbObjectId id;
  return table->getAt(name, id) == Yqx::eOk && id != self;
}
