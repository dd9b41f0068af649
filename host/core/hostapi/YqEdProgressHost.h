#pragma once
// Where the progress meter of YqEdDisplay.h goes: the window's status bar.
//
// Threads: main thread only.
#include <functional>

#include "YqString.h"

struct YqEdProgress {
  bool shown = false;  // false: the status bar as it was
  YqString label;
  int minPos = 0, maxPos = 0, pos = 0;
};

// Told every change of the meter; none: nothing is shown.
void yqedSetProgressListener(std::function<void(const YqEdProgress&)> listener);
