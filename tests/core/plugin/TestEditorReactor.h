#pragma once
// Prints every editor event as "[editor] EVENT NAME". With YQ_TEST_WATCH_FILE
// set, a command's start also says whether that file exists yet, as
// "[editor] watched file: present" or "absent".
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
