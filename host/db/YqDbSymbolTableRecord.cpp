/*
 * Base of every table record: it holds the name and 16-bit flags. setName keeps the owning table's
 * index correct by checking for a duplicate before the change and reporting the rename after it.
 */
#include "YqDbSymbolTableRecord.h"

#include "YqDbStub.h"
#include "YqDbSymbolTableAccess.h"

YQRX_DEFINE_ABSTRACT_MEMBERS(YqDbSymbolTableRecord, YqDbObject)

namespace {
// Null when the record has no owner stub or its owner is not a symbol table.
YqDbSymbolTable* owningTable(const YqDbObject* rec) {
  YqDbStub* s = rec->ownerId().stub();
  return s ? YqDbSymbolTable::cast(s->object) : nullptr;
}
}  // namespace

YqDbSymbolTableRecord::YqDbSymbolTableRecord() = default;
YqDbSymbolTableRecord::~YqDbSymbolTableRecord() = default;

Yqx::ErrorStatus YqDbSymbolTableRecord::getName(YqString& name) const {
  name = m_name;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSymbolTableRecord::setName(YqStringView name) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  if (name.empty()) return Yqx::eInvalidInput;
  // The owner is looked up only while the record is in a database; a record outside one is renamed
  // with no duplicate check.
  YqDbSymbolTable* table = database() ? owningTable(this) : nullptr;
  if (table && YqDbSymbolTableAccess::nameTaken(table, name, objectId())) return Yqx::eDuplicateKey;
  // The old name is kept so recordRenamed can remove its index key after m_name changes.
  YqString old = std::move(m_name);
  m_name = YqString(name);
  if (table) YqDbSymbolTableAccess::recordRenamed(table, objectId(), old);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSymbolTableRecord::setFlags(int flags) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // Values outside 16 bits are rejected: 40000 returns eOutOfRange, while -5 is stored.
  if (flags < INT16_MIN || flags > INT16_MAX) return Yqx::eOutOfRange;
  m_flags = static_cast<int16_t>(flags);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbSymbolTableRecord::setFlagBits(int bits, bool on) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  // No range check here: the combined value is cast straight to 16 bits.
  m_flags = static_cast<int16_t>(on ? (m_flags | bits) : (m_flags & ~bits));
  return Yqx::eOk;
}
