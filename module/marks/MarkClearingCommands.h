#pragma once
// The commands before which a search's marks are erased: those that write
// the drawing (so no mark is ever in the way of a save), close it or hand
// it to another program. Names compare case-sensitively, as registered.
#include "YqString.h"

bool isMarkClearingCommand(YqStringView name);
