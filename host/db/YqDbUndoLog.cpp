/*
 * Records changes into undo steps and hands those steps to the revert code. Each record call
 * passes noteChange, then openStep, which starts a step with a fresh state number and drops the
 * redo steps; closeStepIfIdle ends the step. m_touched limits each step to one snapshot per
 * object, and none for objects appended in that step.
 */
#include "YqDbUndoLog.h"

#include <cassert>
#include <typeinfo>

#include "YqDbObjectAccess.h"

// A change made while recording is off marks the drawing modified until markSaved.
bool YqDbUndoLog::noteChange() {
  if (undoing) return false;  // a revert's own changes belong to the step reverted
  if (!recording) {
    m_changedUnrecorded = true;
    return false;
  }
  return true;
}

std::vector<YqDbUndoEntry>& YqDbUndoLog::openStep() {
  if (!m_stepOpen) {
    // Pre-increment gives each new step a number that no earlier step received.
    m_steps.push_back({++m_lastState, {}});
    m_stepOpen = true;
    m_redo.clear();  // a new change: what was undone cannot come back
  }
  return m_steps.back().entries;
}

void YqDbUndoLog::recordAppend(YqDbStub* stub) {
  if (!noteChange()) return;
  YqDbUndoEntry e;
  e.kind = YqDbUndoEntry::kAppend;
  e.stub = stub;
  openStep().push_back(std::move(e));
  m_touched.insert(stub);
}

void YqDbUndoLog::recordModify(YqDbStub* stub, YqDbObject* obj) {
  // Skipped when the stub was appended or already snapshotted in this step, so the snapshot holds
  // the state from before the step.
  if (!noteChange() || m_touched.count(stub)) return;
  std::unique_ptr<YqDbObject> snapshot(obj->clone());
  // A class without its own clone() would come back sliced; it must have one.
  const YqDbObject* copy = snapshot.get();
  // The clone must have exactly the object's dynamic type; otherwise no entry is recorded.
  const bool whole = copy && typeid(*copy) == typeid(*obj);
  assert(whole);
  if (!whole) return;
  YqDbUndoEntry e;
  e.kind = YqDbUndoEntry::kModify;
  e.stub = stub;
  e.snapshot = std::move(snapshot);
  e.owner = obj->ownerId();
  e.modifiedSinceLoad = obj->isModifiedSinceLoad();
  if (const YqDbObjectAccess::Extras* x = YqDbObjectAccess::extras(obj)) {
    e.extensionDictionary = x->extensionDictionary;
    e.persistentReactors = x->persistentReactors;
  }
  openStep().push_back(std::move(e));
  m_touched.insert(stub);
}

// Not deduplicated: each erase or unerase gets its own entry, and these are reverted newest first.
void YqDbUndoLog::recordErase(YqDbStub* stub, bool erasing) {
  if (!noteChange()) return;
  YqDbUndoEntry e;
  e.kind = YqDbUndoEntry::kErase;
  e.erasing = erasing;
  e.stub = stub;
  openStep().push_back(std::move(e));
}

void YqDbUndoLog::recordUcs(const YqGeUcsFrame& before) {
  if (!noteChange()) return;
  std::vector<YqDbUndoEntry>& step = openStep();
  for (const YqDbUndoEntry& e : step)
    if (e.kind == YqDbUndoEntry::kUcs) return;  // the first one holds the state before the step
  YqDbUndoEntry e;
  e.kind = YqDbUndoEntry::kUcs;
  e.ucs = before;
  step.push_back(std::move(e));
}

void YqDbUndoLog::closeStepIfIdle(int writeOpenCount) {
  if (!m_stepOpen || groupDepth > 0 || writeOpenCount > 0) return;
  m_stepOpen = false;
  m_touched.clear();
  // A step with no entries is dropped, for example a write-open that recorded nothing.
  if (m_steps.back().entries.empty()) m_steps.pop_back();
}

int YqDbUndoLog::stepCount() const {
  int n = 0;
  for (const auto& s : m_steps)
    if (!s.entries.empty()) ++n;
  return n;
}

YqDbUndoStep YqDbUndoLog::popStep() {
  while (!m_steps.empty() && m_steps.back().entries.empty()) m_steps.pop_back();
  if (m_steps.empty()) return {};
  YqDbUndoStep step = std::move(m_steps.back());
  m_steps.pop_back();
  return step;
}

void YqDbUndoLog::pushStep(YqDbUndoStep step) { m_steps.push_back(std::move(step)); }

YqDbUndoStep YqDbUndoLog::popRedo() {
  if (m_redo.empty()) return {};
  YqDbUndoStep step = std::move(m_redo.back());
  m_redo.pop_back();
  return step;
}

void YqDbUndoLog::pushRedo(YqDbUndoStep step) { m_redo.push_back(std::move(step)); }

// Example: with steps of state 3 and 5 saved at 5, undo pops 5, so the state is 3 and the drawing
// is modified. Redo pushes the inverse carrying 5, which makes it unmodified again.
uint64_t YqDbUndoLog::state() const {
  for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it)
    if (!it->entries.empty()) return it->state;
  return m_baseState;
}

void YqDbUndoLog::markSaved() {
  m_saved = state();
  m_changedUnrecorded = false;
}

void YqDbUndoLog::clear() {
  // The current identity becomes the base, so isModified gives the same answer before and after
  // clear.
  m_baseState = state();
  m_steps.clear();
  m_redo.clear();
  m_touched.clear();
  m_stepOpen = false;
}
