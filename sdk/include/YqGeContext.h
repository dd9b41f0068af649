#pragma once
// Process-wide geometry settings.
#include "YqGeTol.h"

struct YqGeContext {
  // The tolerance used by every comparison that is not given one.
  // Thread rule: written only on the main thread while no worker thread runs
  // geometry code; workers may read it freely otherwise.
  static YqGeTol gTol;
};
