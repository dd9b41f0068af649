#pragma once
// Editor reactor: command and selection events of the editor. Added to the
// editor (YqEditor::addReactor); the owner removes it before deleting it.
//
// Threads: called on the main thread.
#include "YqRxObject.h"

class YqEditorReactor : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqEditorReactor)
 public:
  // cmdName is the command's global name as registered (built-in commands:
  // upper case).
  virtual void commandWillStart(const YqString& cmdName) {}
  virtual void commandEnded(const YqString& cmdName) {}
  virtual void commandCancelled(const YqString& cmdName) {}
  virtual void commandFailed(const YqString& cmdName) {}
  // A line typed at the command prompt names no command.
  virtual void unknownCommand(const YqString& cmdName) {}
  // The current document's pickfirst set changed.
  virtual void pickfirstModified() {}
};
