// YqDbDatabase: the public face of one drawing; the work is in Impl.
#include "YqDbDatabase.h"

#include <cmath>


#include "YqDbBlockTableRecord.h"
#include "YqDbDatabaseImpl.h"
#include "YqDbDatabaseReactor.h"
#include "YqDbDictionary.h"
#include "YqDbLayerTableRecord.h"
#include "YqDbObjectAccess.h"
#include "YqDbTextStyleTableRecord.h"

// The Impl records the constructing thread as the main thread. Recording is turned on only after
// the defaults are built, and the saved mark makes isModified false for a fresh drawing.
YqDbDatabase::YqDbDatabase(bool buildDefaultDrawing) : m_impl(std::make_unique<Impl>(this)) {
  if (buildDefaultDrawing) {
    m_impl->buildDefaultDrawing();
    m_impl->undo.recording = true;
    m_impl->undo.markSaved();  // what every drawing holds is no change
  }
}

YqDbDatabase::~YqDbDatabase() {
  Impl& d = *m_impl;
  d.destroying = true;
  // Reactors say goodbye while every object still exists. The undo log is cleared before the
  // objects are deleted. Each stub's object pointer is nulled, and the filer store goes last.
  d.notifyGoodbye();
  d.undo.clear();
  d.stubs.forEach([](YqDbStub* s) {
    delete s->object;
    s->object = nullptr;
  });
  d.filerStore.reset();
}

Yqx::ErrorStatus YqDbDatabase::addYqDbObject(YqDbObjectId& id, YqDbObject* obj,
                                             YqDbObjectId ownerId, YqDbHandle handle) {
  return m_impl->addObject(id, obj, ownerId, handle);
}

Yqx::ErrorStatus YqDbDatabase::getYqDbObjectId(YqDbObjectId& id, bool createIfNotFound,
                                               YqDbHandle handle) {
  id = YqDbObjectId();
  if (handle.isNull()) return Yqx::eInvalidInput;
  // An existing stub is returned even if it has no object yet.
  if (YqDbStub* s = m_impl->handles.find(handle.value())) {
    id = YqDbObjectId(s);
    return Yqx::eOk;
  }
  // A created stub has a handle but no object. objectIdFromHandle treats it as absent until
  // addYqDbObject fills it under the same handle.
  if (!createIfNotFound) return Yqx::eKeyNotFound;
  if (m_impl->readOnly) return Yqx::eReadOnlyDatabase;
  if (!m_impl->isMainThread()) return Yqx::eLockViolation;
  m_impl->lockExclusive();
  id = YqDbObjectId(m_impl->newStub(handle));
  m_impl->unlockExclusive();
  return Yqx::eOk;
}

YqDbObjectId YqDbDatabase::objectIdFromHandle(YqDbHandle handle) const {
  YqDbStub* s = m_impl->handles.find(handle.value());
  // Stubs without an object yield a null id.
  return s && s->object ? YqDbObjectId(s) : YqDbObjectId();
}

YqDbObjectId YqDbDatabase::objectIdFromOldId(int64_t oldId) const {
  const void* p = reinterpret_cast<const void*>(static_cast<intptr_t>(oldId));
  // oldId is a stub's address as an integer. It is checked against the stub arena before any cast,
  // so an unknown value gives a null id rather than a dereference.
  if (!p || !m_impl->stubs.contains(p)) return YqDbObjectId();
  auto* s = const_cast<YqDbStub*>(static_cast<const YqDbStub*>(p));
  return s->object ? YqDbObjectId(s) : YqDbObjectId();
}

std::vector<YqDbObjectId> YqDbDatabase::objectIds() const {
  std::vector<YqDbObjectId> ids;
  ids.reserve(m_impl->added.size());
  // Ids come in the order objects were added.
  for (YqDbStub* s : m_impl->added) ids.emplace_back(s);
  return ids;
}

size_t YqDbDatabase::objectCount() const { return m_impl->added.size(); }

YqDbHandle YqDbDatabase::handseed() const { return YqDbHandle(m_impl->handseed); }

void YqDbDatabase::setHandseed(YqDbHandle next) {
  // A null handle resets the seed to 1.
  m_impl->handseed = next.isNull() ? 1 : next.value();
}

YqDbObjectId YqDbDatabase::rootId(RootObject which) const {
  // An out-of-range root gives a null id, and setRootId ignores it.
  return which >= 0 && which < kRootObjectCount ? m_impl->roots[which] : YqDbObjectId();
}

void YqDbDatabase::setRootId(RootObject which, YqDbObjectId id) {
  if (which >= 0 && which < kRootObjectCount) m_impl->roots[which] = id;
}

YqDbObjectId YqDbDatabase::layoutDictionaryId() const {
  YqDbStub* s = rootId(kNamedObjectsDictionary).stub();
  // The dictionary is read through its stub, without opening it.
  auto* nod = s ? YqDbDictionary::cast(s->object) : nullptr;
  YqDbObjectId id;
  if (nod && nod->getAt(u"ACAD_LAYOUT", id) == Yqx::eOk) return id;
  return YqDbObjectId();
}

YqDbObjectId YqDbDatabase::modelSpaceId() const {
  return m_impl->lookupRecord(kBlockTable, u"*Model_Space");
}

YqDbObjectId YqDbDatabase::paperSpaceId() const {
  YqDbObjectId cur = m_impl->currentLayoutBlock;
  // The remembered layout block wins unless it is null or erased. Otherwise the record named
  // *Paper_Space is used.
  if (!cur.isNull() && !cur.isErased()) return cur;
  return m_impl->lookupRecord(kBlockTable, u"*Paper_Space");
}

YqDbObjectId YqDbDatabase::currentSpaceId() const {
  // Model space is current when tilemode is on, or when a viewport has model space active.
  return m_impl->tilemode || m_impl->modelSpaceInViewport ? modelSpaceId() : paperSpaceId();
}

Yqx::ErrorStatus YqDbDatabase::setCurrentSpaceId(YqDbObjectId blockTableRecord) {
  if (blockTableRecord.isNull()) return Yqx::eNullObjectId;
  if (blockTableRecord.database() != this) return Yqx::eWrongDatabase;
  YqDbStub* s = blockTableRecord.stub();
  auto* btr = YqDbBlockTableRecord::cast(s->object);
  if (!btr) return Yqx::eNotThatKindOfClass;
  if (s->erased()) return Yqx::eWasErased;
  // Model space only turns tilemode on, leaving the remembered layout block alone. A layout block
  // turns tilemode off, leaves viewport model space, and becomes the remembered block. Any other
  // block is refused.
  if (btr->isModelSpace()) {
    m_impl->tilemode = true;
    return Yqx::eOk;
  }
  if (!btr->isLayout()) return Yqx::eInvalidInput;
  m_impl->tilemode = false;
  m_impl->modelSpaceInViewport = false;
  m_impl->currentLayoutBlock = blockTableRecord;
  return Yqx::eOk;
}

bool YqDbDatabase::tilemode() const { return m_impl->tilemode; }

void YqDbDatabase::setTilemode(bool on) {
  m_impl->tilemode = on;
  // Switching tilemode either way clears model space in viewport.
  m_impl->modelSpaceInViewport = false;
}

bool YqDbDatabase::modelSpaceInViewport() const {
  // The flag counts only while tilemode is off.
  return !m_impl->tilemode && m_impl->modelSpaceInViewport;
}

void YqDbDatabase::setModelSpaceInViewport(bool on) { m_impl->modelSpaceInViewport = on; }

YqDbObjectId YqDbDatabase::clayer() const { return m_impl->clayer; }

double YqDbDatabase::ltscale() const { return m_impl->ltscale; }

Yqx::ErrorStatus YqDbDatabase::setLtscale(double scale) {
  // Rejects zero, negatives, NaN (the comparison fails) and infinities.
  if (!(scale > 0.0) || !std::isfinite(scale)) return Yqx::eInvalidInput;
  m_impl->ltscale = scale;
  return Yqx::eOk;
}

const YqGeUcsFrame& YqDbDatabase::ucs() const { return m_impl->ucs; }

Yqx::ErrorStatus YqDbDatabase::setUcs(const YqGeUcsFrame& ucs) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(ucs.origin[i]) || !std::isfinite(ucs.xAxis[i]) || !std::isfinite(ucs.yAxis[i]))
      return Yqx::eInvalidInput;
  // Every input check runs before the read-only check.
  if (!ucsAxesAreValid(ucs.xAxis, ucs.yAxis)) return Yqx::eInvalidInput;
  if (m_impl->readOnly) return Yqx::eReadOnlyDatabase;
  m_impl->lockExclusive();  // the undo log changes under the lock
  // The old frame is logged before any field changes.
  m_impl->undo.recordUcs(m_impl->ucs);
  YqGeUcsFrame& kept = m_impl->ucs;
  kept.origin = ucs.origin;
  kept.xAxis = ucs.xAxis.normal(YqGeTol(0.0, 0.0));
  // The stored y axis is not copied. It is rebuilt as the input frame's z axis crossed with the
  // normalised x axis.
  kept.yAxis = ucs.zAxis().crossProduct(kept.xAxis);
  m_impl->maybeCloseUndoStep();  // a change outside any step is a step of its own
  m_impl->unlockExclusive();
  return Yqx::eOk;
}

Yqx::ErrorStatus YqDbDatabase::setClayer(YqDbObjectId layer) {
  if (layer.isNull()) return Yqx::eNullObjectId;
  if (layer.database() != this) return Yqx::eWrongDatabase;
  YqDbStub* s = layer.stub();
  // A forward reference (file being read) is taken as it is.
  if (s->object && !YqDbLayerTableRecord::cast(s->object)) return Yqx::eNotThatKindOfClass;
  m_impl->clayer = layer;
  return Yqx::eOk;
}

YqDbObjectId YqDbDatabase::textstyle() const { return m_impl->textstyle; }

Yqx::ErrorStatus YqDbDatabase::setTextstyle(YqDbObjectId style) {
  if (style.isNull()) return Yqx::eNullObjectId;
  if (style.database() != this) return Yqx::eWrongDatabase;
  YqDbStub* s = style.stub();
  // Same rules as setClayer: an unfilled stub is accepted, and an object of another class is not.
  if (s->object && !YqDbTextStyleTableRecord::cast(s->object)) return Yqx::eNotThatKindOfClass;
  m_impl->textstyle = style;
  return Yqx::eOk;
}

const std::string& YqDbDatabase::dxfVersion() const { return m_impl->dxfVersion; }
void YqDbDatabase::setDxfVersion(std::string v) { m_impl->dxfVersion = std::move(v); }
const std::string& YqDbDatabase::codePage() const { return m_impl->codePage; }
void YqDbDatabase::setCodePage(std::string cp) { m_impl->codePage = std::move(cp); }
const YqString& YqDbDatabase::fileName() const { return m_impl->fileName; }
void YqDbDatabase::setFileName(YqString name) { m_impl->fileName = std::move(name); }

void YqDbDatabase::addReactor(YqDbDatabaseReactor* reactor) {
  if (!reactor) return;
  // Duplicates and null are ignored. The list holds plain pointers and never deletes them.
  for (YqDbDatabaseReactor* r : m_impl->reactors)
    if (r == reactor) return;
  m_impl->reactors.push_back(reactor);
}

void YqDbDatabase::removeReactor(YqDbDatabaseReactor* reactor) {
  auto& v = m_impl->reactors;
  for (auto it = v.begin(); it != v.end(); ++it) {
    // Only the first match is removed. A pointer not in the list is ignored.
    if (*it == reactor) {
      v.erase(it);
      return;
    }
  }
}

// Groups nest. endUndoGroup at depth 0 does nothing.
void YqDbDatabase::startUndoGroup() { ++m_impl->undo.groupDepth; }

void YqDbDatabase::endUndoGroup() {
  if (m_impl->undo.groupDepth == 0) return;
  --m_impl->undo.groupDepth;
  // After each end, the undo log is asked to close the step, passing the count of objects still
  // open for write.
  m_impl->maybeCloseUndoStep();
}

Yqx::ErrorStatus YqDbDatabase::undo() { return m_impl->undoStep(); }
Yqx::ErrorStatus YqDbDatabase::redo() { return m_impl->redoStep(); }
int YqDbDatabase::redoStepCount() const { return m_impl->undo.redoStepCount(); }

int YqDbDatabase::undoStepCount() const { return m_impl->undo.stepCount(); }

void YqDbDatabase::clearUndo() { m_impl->undo.clear(); }

void YqDbDatabase::setUndoRecording(bool on) { m_impl->undo.recording = on; }

bool YqDbDatabase::undoRecording() const { return m_impl->undo.recording; }

bool YqDbDatabase::isModified() const { return m_impl->undo.isModified(); }

void YqDbDatabase::markSaved() { m_impl->undo.markSaved(); }

bool YqDbDatabase::isReadOnly() const { return m_impl->readOnly; }

std::shared_mutex& YqDbDatabase::rwLock() const { return m_impl->rwLock; }

bool YqDbDatabase::isMainThread() const { return m_impl->isMainThread(); }

void YqDbDatabase::setFilerStore(std::unique_ptr<YqDbFilerStore> store) {
  m_impl->filerStore = std::move(store);
}

YqDbFilerStore* YqDbDatabase::filerStore() const { return m_impl->filerStore.get(); }
