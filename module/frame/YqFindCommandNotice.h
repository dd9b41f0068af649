#pragma once
// What a command prints while the window or tool it opens is not part of
// this build: the command fails visibly instead of pretending to work.
#include "YqString.h"

// what: the resource text naming the window or tool, with its fallback.
int reportCommandUnavailable(YqStringView command, unsigned whatId, YqStringView whatFallback);
