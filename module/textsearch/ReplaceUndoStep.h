#pragma once
// ReplaceUndoStep: the writes of one replacement made from a search window
// form one undo step, so one U takes them all back. (Outside a command each
// object written would be a step of its own.) Steps nest: inside a command
// the command's step holds them.
//
// Threads: main thread only.
#include "YqApDocument.h"
#include "YqDbDatabase.h"

class ReplaceUndoStep {
 public:
  ReplaceUndoStep() : m_db(curDatabase()) {
    if (m_db) m_db->startUndoGroup();
  }
  ~ReplaceUndoStep() {
    if (m_db) m_db->endUndoGroup();
  }
  ReplaceUndoStep(const ReplaceUndoStep&) = delete;
  ReplaceUndoStep& operator=(const ReplaceUndoStep&) = delete;

 private:
  YqDbDatabase* m_db;
};
