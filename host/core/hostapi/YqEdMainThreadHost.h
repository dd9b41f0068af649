#pragma once
// The host's side of the main-thread queue (YqEdMainThread.h): how a window
// learns that work is waiting. Not for plug-ins.
#include <functional>

class YqEdMainThreadHost {
 public:
  // Called on the posting thread after each post (the window wakes its
  // event loop, which then calls yqedRunPostedWork on the main thread).
  // Null: nobody is woken; the command line and yqedWaitOnMainThread still
  // run the work. Set it on the main thread while no worker posts.
  static void setWakeUp(std::function<void()> wakeUp);
  // Work waiting now (any thread).
  static size_t pendingCount();
};
