// The status bar's progress meter: kept here, shown by the window's listener.
#include "YqEdDisplay.h"
#include "YqEdProgressHost.h"
#include "YqEdResult.h"

namespace {
// Holds the last meter state and the listener told of each change; tell does nothing while no
// listener is set.
struct Meter {
  YqEdProgress state;
  std::function<void(const YqEdProgress&)> listener;
};
Meter& meter() {
  static Meter* const m = new Meter;  // lives for the process
  return *m;
}
void tell() {
  if (meter().listener) meter().listener(meter().state);
}
}  // namespace

void yqedSetProgressListener(std::function<void(const YqEdProgress&)> listener) {
  meter().listener = std::move(listener);
}

int yqedSetStatusBarProgressMeter(YqStringView label, int minPos, int maxPos) {
  // An empty or reversed range is refused. A valid range shows the meter at minPos.
  if (maxPos <= minPos) return RTERROR;
  meter().state = {true, YqString(label), minPos, maxPos, minPos};
  tell();
  return RTNORM;
}

int yqedSetStatusBarProgressMeterPos(int pos) {
  YqEdProgress& s = meter().state;
  if (!s.shown) return RTERROR;
  // For example, with a range of 0..100, 150 becomes 100 and -5 becomes 0.
  s.pos = pos < s.minPos ? s.minPos : pos > s.maxPos ? s.maxPos : pos;
  tell();
  return RTNORM;
}

void yqedRestoreStatusBar() {
  // With no meter shown nothing is told, so a repeated restore notifies only once.
  if (!meter().state.shown) return;
  meter().state = YqEdProgress();
  tell();
}
