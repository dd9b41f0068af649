#pragma once
// System variables through result buffers. Names compare without case.
// yqedGetVar fills result (restype YqRbShort, YqRbReal, YqRbStr or
// YqRb3dPoint, and the value); both answer RTNORM, or RTERROR for an unknown
// name, a value of the wrong type or a read-only variable (ERRNO is set).
//
// Threads: main thread only.
#include "YqResBuf.h"
#include "YqString.h"

int yqedGetVar(YqStringView name, YqResBuf* result);
int yqedSetVar(YqStringView name, const YqResBuf* value);
