// Undo of one step: the step's entries are reverted newest first.
//
//   append  -> the object is marked erased: erased(true), objectErased(true),
//              unappended, objectUnAppended
//   modify  -> the recorded clone replaces the object in its stub, taking over
//              its identity (stub, owner, extension dictionary, persistent and
//              transient reactors, kept file data, modified-since-load flag as
//              recorded); modified and objectModified follow
//   erase   -> the opposite erase state, with erased/objectErased
//
// Objects are never open during a modify revert: undo refuses while any
// object is open for write, or while an object it replaces is open for read.
#include <unordered_set>

#include "YqDbDatabaseImpl.h"
#include "YqDbObjectAccess.h"
#include "YqDbSymbolTableAccess.h"
#include "YqDbSymbolTableRecord.h"

namespace {
void restoreModified(YqDbUndoEntry& e) {
  YqDbStub* s = e.stub;
  YqDbObject* current = s->object;
  YqDbObject* restored = e.snapshot.release();

  std::unique_ptr<YqDbObjectAccess::Extras> currentExtras = YqDbObjectAccess::takeExtras(current);
  std::unique_ptr<YqDbObjectAccess::Extras> extras = YqDbObjectAccess::takeExtras(restored);
  if (!extras) extras = std::make_unique<YqDbObjectAccess::Extras>();
  extras->extensionDictionary = e.extensionDictionary;
  extras->persistentReactors = std::move(e.persistentReactors);
  if (currentExtras) extras->reactors = std::move(currentExtras->reactors);
  if (!extras->empty()) YqDbObjectAccess::setExtras(restored, std::move(extras));

  YqDbObjectAccess::setStub(restored, s);
  YqDbObjectAccess::setOwner(restored, e.owner);
  YqDbObjectAccess::setFilerDataRaw(restored, current->filerData());
  uint16_t flags = YqDbObjectAccess::flags(current) & ~YqDbObjectAccess::kModifiedSinceLoad;
  if (e.modifiedSinceLoad) flags |= YqDbObjectAccess::kModifiedSinceLoad;
  YqDbObjectAccess::setFlags(restored, flags);
  s->object = restored;
  delete current;
}

// Tables are noted by stub: a table's object may itself be replaced later in
// the same step.
void noteTable(std::unordered_set<YqDbStub*>& tables, YqDbObject* obj) {
  if (YqDbSymbolTable::cast(obj)) tables.insert(YqDbObjectAccess::stub(obj));
  else if (YqDbSymbolTableRecord::cast(obj) && obj->ownerId().stub())
    tables.insert(obj->ownerId().stub());
}
}  // namespace

Yqx::ErrorStatus YqDbDatabase::Impl::undoStep() {
  if (!isMainThread()) return Yqx::eLockViolation;
  if (writeOpenCount > 0) return Yqx::eWasOpenForWrite;
  if (undo.groupDepth > 0) return Yqx::eNotApplicable;
  std::vector<YqDbUndoEntry> step = undo.popStep();
  if (step.empty()) return Yqx::eNothingToUndo;
  for (const YqDbUndoEntry& e : step) {
    if (e.kind == YqDbUndoEntry::kModify && YqDbObjectAccess::readerCount(e.stub->object) > 0) {
      undo.pushStep(std::move(step));
      return Yqx::eWasOpenForRead;
    }
  }

  lockExclusive();
  undo.undoing = true;
  std::unordered_set<YqDbStub*> tables;
  for (auto it = step.rbegin(); it != step.rend(); ++it) {
    YqDbUndoEntry& e = *it;
    YqDbStub* s = e.stub;
    if (e.kind == YqDbUndoEntry::kUcs) {
      ucs = e.ucs;
      continue;
    }
    switch (e.kind) {
      case YqDbUndoEntry::kAppend:
        if (!s->erased()) {
          s->flags |= YqDbStub::kErased;
          notifyErased(s->object, true);
        }
        notifyUnappended(s->object);
        break;
      case YqDbUndoEntry::kModify:
        restoreModified(e);
        notifyModified(s->object);
        break;
      case YqDbUndoEntry::kErase:
        if (e.erasing) s->flags &= ~YqDbStub::kErased;
        else s->flags |= YqDbStub::kErased;
        notifyErased(s->object, !e.erasing);
        break;
      case YqDbUndoEntry::kUcs:
        break;
    }
    noteTable(tables, s->object);
  }
  for (YqDbStub* t : tables)
    if (auto* table = YqDbSymbolTable::cast(t->object)) YqDbSymbolTableAccess::rebuildIndex(table);
  undo.undoing = false;
  unlockExclusive();
  return Yqx::eOk;
}
