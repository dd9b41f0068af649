#pragma once
// The picks' side of FindEntAreaPick.h: the registered targets and the list
// of entities drawn for the current area.
#include "FindEntAreaPick.h"

// The window registered for who, or null.
FindAreaTarget* findAreaTarget(FindAreaRequester who);
// Adds an entity drawn for the current area to the list (a null id is
// ignored).
void recordFindAreaObject(YqDbObjectId id);
