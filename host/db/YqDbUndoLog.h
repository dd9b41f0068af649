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
  // REQUIRES: no step open. Removes and returns the newest non-empty step.
  std::vector<YqDbUndoEntry> popStep();
  void pushStep(std::vector<YqDbUndoEntry> entries);  // puts a popped step back
  int redoStepCount() const { return static_cast<int>(m_redo.size()); }
  std::vector<YqDbUndoEntry> popRedo();
  void pushRedo(std::vector<YqDbUndoEntry> entries);
  void clear();

 private:
  std::vector<YqDbUndoEntry>& openStep();

  std::vector<std::vector<YqDbUndoEntry>> m_steps;
  std::vector<std::vector<YqDbUndoEntry>> m_redo;  // newest last
  bool m_stepOpen = false;
  std::unordered_set<YqDbStub*> m_touched;  // recorded in the open step
};
