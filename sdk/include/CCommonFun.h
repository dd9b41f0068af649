#pragma once
// Common helpers of the utility library: the current layer's lock and typed
// system variables.
#include "YqGePoint3d.h"
#include "YqString.h"

class CCommonFun {
 public:
  // Unlocks the current drawing's current layer; answers whether it was
  // locked (so the caller can lock it again).
  static bool unLockCurLayer();
  // Locks the current layer.
  static bool lockCurLayer();

  // Typed system variables; RTNORM or RTERROR (unknown name, wrong type).
  static int yqedGetVarEx(YqStringView name, int& value);
  static int yqedGetVarEx(YqStringView name, double& value);
  static int yqedGetVarEx(YqStringView name, YqString& value);
  static int yqedGetVarEx(YqStringView name, YqGePoint3d& value);
  static int yqedSetVarEx(YqStringView name, int value);
  static int yqedSetVarEx(YqStringView name, double value);
  static int yqedSetVarEx(YqStringView name, YqStringView value);
  static int yqedSetVarEx(YqStringView name, const YqGePoint3d& value);
};
