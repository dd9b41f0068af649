#pragma once
// Undo steps of one database.
//
// A step is open while an explicit group is open (startUndoGroup nesting) or
// while any object is open for write; every change recorded while a step is
// open joins it. A change made with no step open (an append outside any
// write-open) forms a step of its own. An object's state is recorded once
// per step, at its first write-open (a clone), unless the object was
// appended in that step.
//
// Reverting a step (undo) makes its inverse, a redo step; redoing makes the
// undo step again. A new change clears the redo steps.
//
// The modified state: each step carries the identity of the drawing's state
// it leads to, a number no other step of the log was given; its inverse
// (undo makes a redo step, redo an undo step again) carries the same one.
// The state's identity is then that of the newest undo step (or, with none,
// the one the log started from or was cleared at). Saving notes that
// identity; the drawing is modified while its identity differs, or once a
// change was made with recording off (until the next save).
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "YqDbObjectId.h"
#include "YqGeUcs.h"

class YqDbObject;
struct YqDbStub;

struct YqDbUndoEntry {
  // kReappend: an undone append, done again by redo. kUcs: a change of the
  // database's current UCS (no stub).
  enum Kind : uint8_t { kAppend, kModify, kErase, kReappend, kUcs };
  Kind kind = kAppend;
  bool erasing = false;  // kErase: the change was an erase (true) or unerase
  bool modifiedSinceLoad = false;  // kModify: the flag before the step
  YqDbStub* stub = nullptr;
  // kModify: the state before the step and the identity data a clone lacks.
  std::unique_ptr<YqDbObject> snapshot;
  YqDbObjectId owner;
  YqDbObjectId extensionDictionary;
  std::vector<YqDbObjectId> persistentReactors;
  YqGeUcsFrame ucs;  // kUcs: the UCS before the step
};

struct YqDbUndoStep {
  uint64_t state = 0;  // the identity of the state the step leads to
  std::vector<YqDbUndoEntry> entries;
};

class YqDbUndoLog {
 public:
  bool recording = false;
  bool undoing = false;  // changes made while undoing are not recorded
  int groupDepth = 0;

  bool active() const { return recording && !undoing; }
  void recordAppend(YqDbStub* stub);
  void recordModify(YqDbStub* stub, YqDbObject* obj);
  void recordErase(YqDbStub* stub, bool erasing);
  // The UCS before a change, recorded once per step.
  void recordUcs(const YqGeUcsFrame& before);
  // Closes the open step when no group and no write-open remain.
  void closeStepIfIdle(int writeOpenCount);

  int stepCount() const;
  bool stepOpen() const { return m_stepOpen; }
  // REQUIRES: no step open. Removes and returns the newest non-empty step
  // (no entries when there is none).
  YqDbUndoStep popStep();
  void pushStep(YqDbUndoStep step);  // puts a popped step back, or a redone one
  int redoStepCount() const { return static_cast<int>(m_redo.size()); }
  YqDbUndoStep popRedo();
  void pushRedo(YqDbUndoStep step);
  // Forgets every step; the state keeps its identity.
  void clear();

  // The modified state (see above).
  bool isModified() const { return m_changedUnrecorded || state() != m_saved; }
  void markSaved();

 private:
  std::vector<YqDbUndoEntry>& openStep();
  // Notes a change about to be recorded; false when it is not to be.
  bool noteChange();
  uint64_t state() const;

  std::vector<YqDbUndoStep> m_steps;
  std::vector<YqDbUndoStep> m_redo;  // newest last
  bool m_stepOpen = false;
  std::unordered_set<YqDbStub*> m_touched;  // recorded in the open step
  uint64_t m_lastState = 0;   // the identity given last
  uint64_t m_baseState = 0;   // the identity of the state below every step
  uint64_t m_saved = 0;       // the identity noted by the last save
  bool m_changedUnrecorded = false;
};
