#pragma once
// An editor reactor that logs every event as "event NAME" (UTF-8), and
// attaches itself to the editor for its lifetime.
#include <string>
#include <vector>

#include "YqEditorReactor.h"

class RecordingEditorReactor : public YqEditorReactor {
 public:
  RecordingEditorReactor();
  ~RecordingEditorReactor() override;

  void commandWillStart(const YqString& cmdName) override;
  void commandEnded(const YqString& cmdName) override;
  void commandCancelled(const YqString& cmdName) override;
  void commandFailed(const YqString& cmdName) override;
  void unknownCommand(const YqString& cmdName) override;
  void pickfirstModified() override;

  std::vector<std::string> events;
};
