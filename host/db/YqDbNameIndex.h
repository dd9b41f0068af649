#pragma once
// Case-insensitive name lookup shared by symbol tables and dictionaries.
#include <unordered_map>

#include "YqDbObjectId.h"
#include "YqString.h"

// Folded name -> id.
struct YqDbNameIndex {
  std::unordered_map<YqString, YqDbObjectId> byKey;
};

// The comparison key of a name: its full Unicode case folding (ICU).
YqString yqdbNameKey(YqStringView name);
// Names equal under case folding.
bool yqdbNamesEqual(YqStringView a, YqStringView b);
