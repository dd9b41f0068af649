// Undo of one step: the step's entries are reverted newest first, and each
// revert leaves its inverse in a redo step (redo reverts that the same way,
// leaving the undo step again).
//
//   append  -> the object is marked erased: erased(true), objectErased(true),
//              unappended, objectUnAppended
//   reappend (redo of an append) -> unerased, erased(false) and
//              objectErased(false), reappended, objectReAppended
//   modify  -> the recorded clone replaces the object in its stub, taking over
//              its identity (stub, owner, extension dictionary, persistent and
//              transient reactors, kept file data, modified-since-load flag as
//              recorded); modified and objectModified follow. A block keeps
//              listing the entities living only in memory that it lists now
//              (never recorded, they are never taken back).
//   erase   -> the opposite erase state, with erased/objectErased
// Every change of an erase state calls the object's subErase first.
//
// Objects are never open during a modify revert: undo refuses while any
// object is open for write, or while an object it replaces is open for read.
#include <algorithm>
#include <unordered_set>

#include "YqDbBlockTableRecord.h"
#include "YqDbDatabaseImpl.h"
#include "YqDbObjectAccess.h"
#include "YqDbSymbolTableAccess.h"
#include "YqDbSymbolTableRecord.h"

struct YqDbUndoBlockAccess {
  // Lists at the end of restored the entities living only in memory that
  // current lists and restored does not. Lists only grow, so restored's is
  // mostly the beginning of current's (the same shared list): only what
  // lies past their common beginning is looked at.
  static void keepMemoryOnly(YqDbBlockTableRecord& restored, const YqDbBlockTableRecord& current) {
    if (!current.m_entities) return;
    const std::vector<YqDbObjectId>& now = *current.m_entities;
    const size_t nowCount = current.m_entityCount;
    const std::vector<YqDbObjectId>* then = restored.m_entities.get();
    const size_t thenCount = then ? restored.m_entityCount : 0;
    size_t common = std::min(nowCount, thenCount);
    if (then != &now) {
      size_t i = 0;
      while (i < common && (*then)[i] == now[i]) ++i;
      common = i;
    }
    std::vector<YqDbObjectId> kept;
    for (size_t i = common; i < nowCount; ++i) {
      const YqDbStub* s = now[i].stub();
      if (!s || !s->object || !s->object->isMemoryOnly()) continue;
      bool listed = false;
      for (size_t j = common; j < thenCount && !listed; ++j) listed = (*then)[j] == now[i];
      if (!listed) kept.push_back(now[i]);
    }
    if (kept.empty()) return;
    // Grown as appendYqDbEntity grows a list another copy shares.
    auto list = std::make_shared<std::vector<YqDbObjectId>>();
    if (then) list->assign(then->begin(), then->begin() + static_cast<ptrdiff_t>(thenCount));
    list->insert(list->end(), kept.begin(), kept.end());
    restored.m_entities = std::move(list);
    restored.m_entityCount = restored.m_entities->size();
  }
};

namespace {
// Puts e's recorded object in place; inverse gets the object it replaces,
// with what restoring it needs.
void restoreModified(YqDbUndoEntry& e, YqDbUndoEntry& inverse) {
  YqDbStub* s = e.stub;
  YqDbObject* current = s->object;
  YqDbObject* restored = e.snapshot.release();

  inverse.kind = YqDbUndoEntry::kModify;
  inverse.stub = s;
  inverse.owner = current->ownerId();
  inverse.modifiedSinceLoad = current->isModifiedSinceLoad();
  std::unique_ptr<YqDbObjectAccess::Extras> currentExtras = YqDbObjectAccess::takeExtras(current);
  if (currentExtras) {
    inverse.extensionDictionary = currentExtras->extensionDictionary;
    inverse.persistentReactors = currentExtras->persistentReactors;
  }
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
  auto* restoredBlock = YqDbBlockTableRecord::cast(restored);
  if (const auto* currentBlock = YqDbBlockTableRecord::cast(current); restoredBlock && currentBlock)
    YqDbUndoBlockAccess::keepMemoryOnly(*restoredBlock, *currentBlock);
  s->object = restored;
  inverse.snapshot.reset(current);
}

// Tables are noted by stub: a table's object may itself be replaced later in
// the same step.
void noteTable(std::unordered_set<YqDbStub*>& tables, YqDbObject* obj) {
  if (YqDbSymbolTable::cast(obj)) tables.insert(YqDbObjectAccess::stub(obj));
  else if (YqDbSymbolTableRecord::cast(obj) && obj->ownerId().stub())
    tables.insert(obj->ownerId().stub());
}
}  // namespace

Yqx::ErrorStatus YqDbDatabase::Impl::undoStep() { return revertStep(false); }
Yqx::ErrorStatus YqDbDatabase::Impl::redoStep() { return revertStep(true); }

Yqx::ErrorStatus YqDbDatabase::Impl::revertStep(bool redo) {
  if (!isMainThread()) return Yqx::eLockViolation;
  if (writeOpenCount > 0) return Yqx::eWasOpenForWrite;
  if (undo.groupDepth > 0) return Yqx::eNotApplicable;
  YqDbUndoStep step = redo ? undo.popRedo() : undo.popStep();
  if (step.entries.empty()) return redo ? Yqx::eNothingToRedo : Yqx::eNothingToUndo;
  for (const YqDbUndoEntry& e : step.entries) {
    if (e.kind == YqDbUndoEntry::kModify && YqDbObjectAccess::readerCount(e.stub->object) > 0) {
      if (redo)
        undo.pushRedo(std::move(step));
      else
        undo.pushStep(std::move(step));
      return Yqx::eWasOpenForRead;
    }
  }

  lockExclusive();
  undo.undoing = true;
  std::unordered_set<YqDbStub*> tables;
  // Built newest first, so that reverting it (newest first again) undoes
  // this revert in the step's own order. It leads to the state the step led
  // to: the same identity.
  YqDbUndoStep inverse;
  inverse.state = step.state;
  inverse.entries.reserve(step.entries.size());
  for (auto it = step.entries.rbegin(); it != step.entries.rend(); ++it) {
    YqDbUndoEntry& e = *it;
    YqDbStub* s = e.stub;
    YqDbUndoEntry& back = inverse.entries.emplace_back();
    back.stub = s;
    if (e.kind == YqDbUndoEntry::kUcs) {
      back.kind = YqDbUndoEntry::kUcs;
      back.ucs = ucs;
      ucs = e.ucs;
      continue;
    }
    switch (e.kind) {
      case YqDbUndoEntry::kAppend:
        if (!s->erased()) {
          YqDbObjectAccess::subErase(s->object, true);
          s->flags |= YqDbStub::kErased;
          notifyErased(s->object, true);
        }
        notifyUnappended(s->object);
        back.kind = YqDbUndoEntry::kReappend;
        break;
      case YqDbUndoEntry::kReappend:
        if (s->erased()) {
          YqDbObjectAccess::subErase(s->object, false);
          s->flags &= ~YqDbStub::kErased;
          notifyErased(s->object, false);
        }
        notifyReappended(s->object);
        back.kind = YqDbUndoEntry::kAppend;
        break;
      case YqDbUndoEntry::kModify:
        restoreModified(e, back);
        notifyModified(s->object);
        break;
      case YqDbUndoEntry::kErase:
        YqDbObjectAccess::subErase(s->object, !e.erasing);
        if (e.erasing) s->flags &= ~YqDbStub::kErased;
        else s->flags |= YqDbStub::kErased;
        notifyErased(s->object, !e.erasing);
        back.kind = YqDbUndoEntry::kErase;
        back.erasing = !e.erasing;
        break;
      case YqDbUndoEntry::kUcs:
        break;
    }
    noteTable(tables, s->object);
  }
  if (redo)
    undo.pushStep(std::move(inverse));
  else
    undo.pushRedo(std::move(inverse));
  for (YqDbStub* t : tables)
    if (auto* table = YqDbSymbolTable::cast(t->object)) YqDbSymbolTableAccess::rebuildIndex(table);
  undo.undoing = false;
  unlockExclusive();
  return Yqx::eOk;
}
