/*
 * Entry points for reading drawing files. They set an extension dictionary, keep an externally
 * referenced drawing owned by the host, resolve an xref block against it, set its status, and
 * route object allocation to a database's arena. YqDbXrefAccess writes the block record's xref
 * fields. A Scope makes an ObjectMemory's lease the current arena and restores the previous arena
 * when it ends, so scopes nest.
 */
#include "filing/YqDbFiling.h"

#include <cassert>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabase.h"
#include "YqDbDatabaseImpl.h"
#include "YqDbObjectAccess.h"

struct YqDbXrefAccess {
  static void resolve(YqDbBlockTableRecord& block, const YqDbDatabase& xref) {
    YqDbObjectPointer<YqDbBlockTableRecord> model(xref.modelSpaceId(), YqDb::kForRead);
    // If the other drawing's model space cannot be opened for read, the block is marked not
    // loadable and its list is untouched.
    if (!model) {
      block.m_xrefStatus = YqDbBlockTableRecord::kXrefNotLoadable;
      return;
    }
    // Appended past this copy's end as appendYqDbEntity does, minus the
    // ownership: the entities stay the other drawing's.
    auto& list = block.m_entities;
    // When the list holds more ids than m_entityCount, a new list of the first m_entityCount ids
    // replaces it before appending. For example, with a count of 3 and 5 ids, the list keeps 3 ids
    // plus the model's ids.
    if (!list) list = std::make_shared<std::vector<YqDbObjectId>>();
    else if (list->size() != block.m_entityCount)
      list = std::make_shared<std::vector<YqDbObjectId>>(
          list->begin(), list->begin() + static_cast<ptrdiff_t>(block.m_entityCount));
    for (YqDbObjectId id : model->entityIds()) list->push_back(id);
    // The count is raised to cover the appended ids.
    block.m_entityCount = list->size();
    block.m_xrefDatabase = &xref;
    block.m_xrefStatus = YqDbBlockTableRecord::kXrefResolved;
  }
  static void setStatus(YqDbBlockTableRecord& block, YqDbBlockTableRecord::XrefStatus status) {
    block.m_xrefStatus = status;
  }
};

namespace yqdbfiling {

void setExtensionDictionary(YqDbObject& obj, YqDbObjectId dictionary) {
  YqDbObjectAccess::ensureExtras(&obj).extensionDictionary = dictionary;
}

// The drawing is marked read-only and owned by the host. The returned reference stays valid as
// later drawings are added, because the vector holds unique_ptrs.
const YqDbDatabase& keepExternalDrawing(YqDbDatabase& host, std::unique_ptr<YqDbDatabase> xref) {
  assert(xref && xref.get() != &host);
  xref->impl()->readOnly = true;
  host.impl()->externals.push_back(std::move(xref));
  return *host.impl()->externals.back();
}

void resolveExternalReference(YqDbBlockTableRecord& block, const YqDbDatabase& xref) {
  // Requires a read-only drawing, such as one passed through keepExternalDrawing.
  assert(xref.isReadOnly());
  YqDbXrefAccess::resolve(block, xref);
}

ObjectMemory::ObjectMemory(YqDbDatabase& db) : m_lease(std::make_unique<YqDbObjectLease>(db.impl()->objects)) {}

ObjectMemory::~ObjectMemory() = default;

// use returns the arena it replaces, which the destructor reinstates.
ObjectMemory::Scope::Scope(ObjectMemory& memory) : m_previous(YqDbObjectArena::use(memory.m_lease.get())) {}

ObjectMemory::Scope::~Scope() { YqDbObjectArena::use(m_previous); }

void setExternalReferenceStatus(YqDbBlockTableRecord& block, YqDbBlockTableRecord::XrefStatus status) {
  // The resolved status is set only by resolveExternalReference.
  assert(status != YqDbBlockTableRecord::kXrefResolved);
  YqDbXrefAccess::setStatus(block, status);
}

}  // namespace yqdbfiling
