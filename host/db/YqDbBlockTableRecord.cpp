/*
 * Holds a block's properties and the ordered ids of the entities it owns. Every setter needs the
 * record open for write. appendYqDbEntity either adds a new entity to the database or adopts one
 * already added, then appends its id. The id list is a vector shared with copies and iterators,
 * each holding its own count, so each sees only its prefix. entityIdsInDrawOrder reorders a copy
 * of that prefix through the sort table in the extension dictionary, and newIterator hands out the
 * shared vector with the current count.
 */
#include "YqDbBlockTableRecord.h"

#include "YqDbBlockTableRecordIterator.h"
#include "YqDbDatabase.h"
#include "YqDbDictionary.h"
#include "YqDbEntity.h"
#include "YqDbNameIndex.h"
#include "YqDbSortentsTable.h"

YQRX_DEFINE_MEMBERS(YqDbBlockTableRecord, YqDbSymbolTableRecord, "BLOCK_RECORD")

YqDbBlockTableRecord::YqDbBlockTableRecord() = default;
YqDbBlockTableRecord::~YqDbBlockTableRecord() = default;

Yqx::ErrorStatus YqDbBlockTableRecord::setOrigin(const YqGePoint3d& p) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_origin = p;
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockTableRecord::setComments(YqStringView text) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_comments = YqString(text);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockTableRecord::setPathName(YqStringView path) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_pathName = YqString(path);
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbBlockTableRecord::setLayoutId(YqDbObjectId layout) {
  if (!assertWriteEnabled()) return Yqx::eNotOpenForWrite;
  m_layoutId = layout;
  return Yqx::eOk;
}

bool YqDbBlockTableRecord::isModelSpace() const {
  return yqdbNamesEqual(getName(), u"*Model_Space");
}

// The name must start with *Paper_Space and continue with digits only. "*Paper_Space" and
// "*Paper_Space12" pass; "*Paper_SpaceA" fails.
bool YqDbBlockTableRecord::isPaperSpace() const {
  static constexpr YqStringView kPaper = u"*Paper_Space";
  const YqString& n = getName();
  if (n.size() < kPaper.size() || !yqdbNamesEqual(YqStringView(n).substr(0, kPaper.size()), kPaper))
    return false;
  for (size_t i = kPaper.size(); i < n.size(); ++i)
    if (n[i] < u'0' || n[i] > u'9') return false;
  return true;
}

YqDbBlockTableRecord::XrefStatus YqDbBlockTableRecord::xrefStatus() const {
  return isFromExternalReference() ? m_xrefStatus : kXrefNone;
}

bool YqDbBlockTableRecord::isAnonymous() const {
  // Flag bit 1 alone is enough. Otherwise any name starting with '*' counts, except model and
  // paper space names; for example "*U3" is anonymous.
  if (flags() & 1) return true;
  const YqString& n = getName();
  return !n.empty() && n[0] == u'*' && !isModelSpace() && !isPaperSpace();
}

Yqx::ErrorStatus YqDbBlockTableRecord::appendYqDbEntity(YqDbEntity* entity) {
  YqDbObjectId id;
  return appendYqDbEntity(id, entity);
}

Yqx::ErrorStatus YqDbBlockTableRecord::appendYqDbEntity(YqDbObjectId& id, YqDbEntity* entity,
                                                        YqDbHandle handle) {
  // Cleared first, so every error return leaves a null id.
  id = YqDbObjectId();
  if (!entity) return Yqx::eNullObjectPointer;
  YqDbDatabase* db = database();
  if (!db) return Yqx::eNotInDatabase;
  // The list changes under the exclusive lock either way: the new entity's
  // write-open holds it.
  if (!assertWriteEnabled() && !(entity->isMemoryOnly() && assertReadEnabled()))
    return Yqx::eNotOpenForWrite;
  if (entity->database()) {
    // Already added (a file reader adds first): it must be ours to take.
    if (entity->database() != db) return Yqx::eWrongDatabase;
    // A null owner is taken over; an owner that is another object is refused.
    if (!entity->ownerId().isNull() && entity->ownerId() != objectId()) return Yqx::eAlreadyInDb;
    if (!entity->isWriteEnabled()) return Yqx::eNotOpenForWrite;
    // A linear duplicate check over this record's own prefix of the list only.
    for (size_t i = 0; i < m_entityCount; ++i)
      if ((*m_entities)[i] == entity->objectId()) return Yqx::eAlreadyInDb;
    entity->setOwnerId(objectId());
    id = entity->objectId();
  } else {
    // A new entity is added with this record as its owner. The database assigns a handle when the
    // given one is null.
    Yqx::ErrorStatus es = db->addYqDbObject(id, entity, objectId(), handle);
    if (es != Yqx::eOk) return es;
  }
  // The list is shared with copies that see a shorter part of it; a copy
  // that falls behind the shared list takes its own before growing.
  if (!m_entities) {
    m_entities = std::make_shared<std::vector<YqDbObjectId>>();
  } else if (m_entities->size() != m_entityCount) {
    // For example, this record's count is 3 but the shared vector holds 4, because a copy
    // appended. The first 3 ids are copied and the new id goes after them, so the copy's fourth id
    // never shows here.
    m_entities = std::make_shared<std::vector<YqDbObjectId>>(
        m_entities->begin(), m_entities->begin() + static_cast<ptrdiff_t>(m_entityCount));
  }
  m_entities->push_back(id);
  ++m_entityCount;
  return Yqx::eOk;
}

std::vector<YqDbObjectId> YqDbBlockTableRecord::entityIds() const {
  if (!m_entities) return {};
  // Returns a copy of this record's prefix, not the shared vector.
  return std::vector<YqDbObjectId>(m_entities->begin(),
                                   m_entities->begin() + static_cast<ptrdiff_t>(m_entityCount));
}

std::vector<YqDbObjectId> YqDbBlockTableRecord::entityIdsInDrawOrder() const {
  std::vector<YqDbObjectId> ids = entityIds();
  const YqDbObjectId dictId = extensionDictionary();
  // Without an extension dictionary, or with fewer than two ids, the stored order is returned as
  // it is.
  if (dictId.isNull() || ids.size() < 2) return ids;
  YqDbObjectId tableId;
  {
    YqDbObjectPointer<YqDbDictionary> dict(dictId, YqDb::kForRead);
    if (!dict || dict->getAt(u"ACAD_SORTENTS", tableId) != Yqx::eOk) return ids;
  }
  YqDbObjectPointer<YqDbSortentsTable> table(tableId, YqDb::kForRead);
  if (table) table->sortByDrawOrder(ids);
  return ids;
}

std::unique_ptr<YqDbBlockTableRecordIterator> YqDbBlockTableRecord::newIterator(bool atBeginning,
                                                                                bool skipErased) const {
  std::unique_ptr<YqDbBlockTableRecordIterator> it(
      new YqDbBlockTableRecordIterator(m_entities, m_entityCount, skipErased));
  it->start(atBeginning);
  return it;
}
