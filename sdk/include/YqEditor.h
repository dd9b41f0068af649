#pragma once
// The editor: the command line's owner and host of editor reactors. One per
// process, registered in the system registry under "YqEditor".
//
// Threads: main thread only; reactors are called on the main thread. A worker
// reaches the editor through the main-thread queue (YqEdMainThread.h).
#include <memory>

#include "YqRxObject.h"

class YqEditorReactor;

class YqEditor : public YqRxObject {
  YQRX_DECLARE_MEMBERS(YqEditor)
 public:
  static YqEditor* instance();

  // Reactors are not owned; adding one twice keeps one entry.
  void addReactor(YqEditorReactor* reactor);
  void removeReactor(YqEditorReactor* reactor);
  bool hasReactor(const YqEditorReactor* reactor) const;

  // Sent by the command line and the selection calls. A reactor may add or
  // remove reactors during a notification; the change applies from the next.
  void sendCommandWillStart(const YqString& cmdName);
  void sendCommandEnded(const YqString& cmdName);
  void sendCommandCancelled(const YqString& cmdName);
  void sendCommandFailed(const YqString& cmdName);
  void sendUnknownCommand(const YqString& cmdName);
  void sendPickfirstModified();

  YqEditor();
  ~YqEditor() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
