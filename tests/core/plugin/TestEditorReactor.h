#pragma once
// Prints every editor event as "[editor] EVENT NAME".
#include "YqEditorReactor.h"

class TestEditorReactor : public YqEditorReactor {
 public:
  void commandWillStart(const YqString& cmdName) override;
  void commandEnded(const YqString& cmdName) override;
  void commandCancelled(const YqString& cmdName) override;
  void commandFailed(const YqString& cmdName) override;
  void unknownCommand(const YqString& cmdName) override;
  void pickfirstModified() override;
};
